#include "platform/system_desktop.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QVariantMap>

#include <fcntl.h>
#include <unistd.h>

#include "platform/file_system.h"
#include "platform/names.h"

namespace brindle::platform {

namespace {

// A desktop service that hangs must not freeze the window for long.
constexpr int kDBusTimeoutMs = 5000;

// Sends a call and tells whether the service answered without an error.
bool callSucceeds(const QDBusMessage& call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kDBusTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

int32_t openUrlResult(const QUrl& url)
{
    return QDesktopServices::openUrl(url) ? kShellOk : kShellNoAssociation;
}

}  // namespace

QString fileUrlText(const QString& path)
{
    // From the path's own bytes: the library would encode a byte that is not
    // UTF-8 as the replacement character, which names no file.
    QByteArray native;
    if (!encodeName(path, native))
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    return QStringLiteral("file://") + QString::fromLatin1(native.toPercentEncoding("/"));
}

QDBusMessage fileManagerCall(const QString& method, const QString& path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), method);
    call << QStringList{fileUrlText(path)} << QString();  // items, startup id
    return call;
}

int32_t shellPathFailure(const QString& path, bool needRead)
{
    if (!pathTaken(path)) {
        const QString folder = QFileInfo(path).absolutePath();
        return pathTaken(folder) ? kShellFileNotFound : kShellPathNotFound;
    }
    QByteArray native;
    if (needRead && (!encodeName(path, native) || ::access(native.constData(), R_OK) != 0))
        return kShellAccessDenied;
    return kShellOk;
}

int32_t SystemDesktop::openFile(const QString& path)
{
    const int32_t failure = shellPathFailure(path, true);
    if (!shellSucceeded(failure))
        return failure;
    return openUrlResult(QUrl::fromEncoded(fileUrlText(path).toLatin1(), QUrl::StrictMode));
}

int32_t SystemDesktop::openWithChooser(const QString& path)
{
    const int32_t failure = shellPathFailure(path, true);
    if (!shellSucceeded(failure))
        return failure;
    // The desktop portal asks the user for the program when told to "ask"; it
    // takes the file as an open descriptor, so the name needs no quoting.
    QByteArray native;
    const int fd = encodeName(path, native) ? ::open(native.constData(), O_PATH | O_CLOEXEC) : -1;
    if (fd < 0)
        return kShellAccessDenied;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.OpenURI"), QStringLiteral("OpenFile"));
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(fd))
         << QVariantMap{{QStringLiteral("ask"), true}};
    const bool ok = callSucceeds(call);
    ::close(fd);
    return ok ? kShellOk : kShellNoAssociation;
}

int32_t SystemDesktop::showInFileManager(const QString& path)
{
    const int32_t failure = shellPathFailure(path, false);
    if (!shellSucceeded(failure))
        return failure;
    if (callSucceeds(fileManagerCall(QStringLiteral("ShowItems"), path)))
        return kShellOk;
    // No file manager answers on the bus: open the folder instead.
    return openUrlResult(QUrl::fromEncoded(fileUrlText(QFileInfo(path).absolutePath()).toLatin1(), QUrl::StrictMode));
}

int32_t SystemDesktop::showProperties(const QString& path)
{
    const int32_t failure = shellPathFailure(path, false);
    if (!shellSucceeded(failure))
        return failure;
    return callSucceeds(fileManagerCall(QStringLiteral("ShowItemProperties"), path)) ? kShellOk
                                                                                     : kShellNoAssociation;
}

int32_t SystemDesktop::openLink(const QUrl& link) { return openUrlResult(link); }

QString SystemDesktop::browseForFolder(const QString&) { return QString(); }

}  // namespace brindle::platform

#pragma once
// DesktopServices doubles, each installed while it lives: one records every
// request with its path or link and answers with the results a test sets; one
// fails every request with an error.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "app/error.h"
#include "platform/desktop_services.h"

namespace brindle::test {

class RecordingDesktop final : public platform::DesktopServices {
public:
    struct Call {
        QString what;  // "open", "chooser", "show", "properties", "link", "browse"
        QString path;  // the path, the link's encoded text, or the browse start folder
        bool operator==(const Call&) const = default;
    };

    RecordingDesktop() { platform::setDesktopServices(this); }
    ~RecordingDesktop() override { platform::setDesktopServices(nullptr); }

    int32_t openFile(const QString& path) override { return record("open", path, openResult); }
    int32_t openWithChooser(const QString& path) override { return record("chooser", path, chooserResult); }
    int32_t showInFileManager(const QString& path) override { return record("show", path, showResult); }
    int32_t showProperties(const QString& path) override { return record("properties", path, propertiesResult); }
    int32_t openLink(const QUrl& link) override
    {
        return record("link", QString::fromLatin1(link.toEncoded()), linkResult);
    }
    QString browseForFolder(const QString& startFolder) override
    {
        record("browse", startFolder, 0);
        return browseAnswer;
    }

    QList<Call> calls;
    int32_t openResult = platform::kShellOk;
    int32_t chooserResult = platform::kShellOk;
    int32_t showResult = platform::kShellOk;
    int32_t propertiesResult = platform::kShellOk;
    int32_t linkResult = platform::kShellOk;
    QString browseAnswer;

private:
    int32_t record(const char* what, const QString& path, int32_t result)
    {
        calls.append({QString::fromLatin1(what), path});
        return result;
    }
};

// A desktop whose every request fails with an error, so that the report a
// failing row command leaves can be read.
class FailingDesktop final : public platform::DesktopServices {
public:
    FailingDesktop() { platform::setDesktopServices(this); }
    ~FailingDesktop() override { platform::setDesktopServices(nullptr); }
    int32_t openFile(const QString&) override { fail(); }
    int32_t openWithChooser(const QString&) override { fail(); }
    int32_t showInFileManager(const QString&) override { fail(); }
    int32_t showProperties(const QString&) override { fail(); }
    int32_t openLink(const QUrl&) override { fail(); }
    QString browseForFolder(const QString&) override { fail(); }

private:
    [[noreturn]] static void fail() { raiseError(kErrInternal, QStringLiteral("The desktop is gone")); }
};

}  // namespace brindle::test

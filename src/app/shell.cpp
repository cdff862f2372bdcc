#include "app/shell.h"

#include <QUrl>

#include "app/drives.h"
#include "app/error.h"
#include "app/prompts.h"
#include "platform/desktop_services.h"

namespace brindle {

using platform::desktopServices;
using platform::shellSucceeded;

namespace {

// Encodes every character but the unreserved ones, UTF-8 for the rest.
QString encodedField(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

void ExecuteFile(const QString& pPath)
{
    errGuard("mMain.ExecuteFile(pPath)", [&] { return errValues(pPath); }, [&] {
        if (!FileManager(pPath))
            return;
        int32_t result = desktopServices().openFile(pPath);
        if (result == platform::kShellNoAssociation)
            result = desktopServices().openWithChooser(pPath);
        if (!shellSucceeded(result))
            ShellErrorMessage(result);
    });
}

void OpenInExplorerList(const QString& pPath)
{
    errGuard("mMain.OpenInExplorerList(pPath)", [&] { return errValues(pPath); }, [&] {
        if (!FileManager(pPath))
            return;
        const int32_t result = desktopServices().showInFileManager(pPath);
        if (!shellSucceeded(result))
            ShellErrorMessage(result);
    });
}

void ShowFileProperties(const QString& aFile)
{
    errGuard("mFileProperties.ShowFileProperties(aFile)", [&] { return errValues(aFile); }, [&] {
        // Checked like the other row commands, so that an empty or vanished
        // path is explained rather than silently ignored.
        if (!FileManager(aFile))
            return;
        const int32_t result = desktopServices().showProperties(aFile);
        if (!shellSucceeded(result))
            ShellErrorMessage(result);
    });
}

QString shellErrorText(int32_t code)
{
    switch (code) {
    case 0: return QStringLiteral("The operating system is out of memory or resources.");
    case 2: return QStringLiteral("The specified file was not found.");
    case 3: return QStringLiteral("The specified path was not found.");
    case 5: return QStringLiteral("The operating system denied access to the specified file.");
    case 8: return QStringLiteral("There was not enough memory to complete the operation.");
    case 11: return QStringLiteral("The .exe file is invalid (non-Win32 .exe or error in .exe image).");
    case 26: return QStringLiteral("A sharing violation occurred.");
    case 27: return QStringLiteral("The file name association is incomplete or invalid.");
    case 31:
        return QStringLiteral("There is no application associated with the given file name extension. "
                              "This error will also be returned if you attempt to print a file that is "
                              "not printable.");
    default: return QString();
    }
}

void ShellErrorMessage(int32_t lngReturn)
{
    errGuard("mMain.ShellErrorMessage(lngReturn)", [&] { return errValues(lngReturn); }, [&] {
        const QString text = shellErrorText(lngReturn);
        if (!text.isEmpty())
            prompts().message(text, MsgIcon::Exclamation, MsgButtons::Ok);
    });
}

QString mailLink(const QString& Address, const QString& Subject, const QString& Body, const QString& CC,
                 const QString& bcc, const QString& Attachement)
{
    QString query;
    if (!Subject.isEmpty())
        query += QStringLiteral("&Subject=") + encodedField(Subject);
    if (!Body.isEmpty())
        query += QStringLiteral("&Body=") + encodedField(Body + QStringLiteral("\r\n"));
    if (!CC.isEmpty())
        query += QStringLiteral("&CC=") + encodedField(CC);
    if (!bcc.isEmpty())
        query += QStringLiteral("&BCC=") + encodedField(bcc);
    if (!Attachement.isEmpty())
        query += QStringLiteral("&Attacth=") + encodedField(QLatin1Char('"') + Attachement + QLatin1Char('"'));
    if (!query.isEmpty())
        query[0] = QLatin1Char('?');
    // "@" separates the address's parts and "," several addresses; nothing
    // else of it may act as a delimiter.
    const QString to = QString::fromLatin1(QUrl::toPercentEncoding(Address, "@,"));
    return QStringLiteral("mailto:") + to + query;
}

bool SendMail(const QString& Address, const QString& Subject, const QString& Body, const QString& CC,
              const QString& bcc, const QString& Attachement)
{
    return errGuard("mMain.SendMail(Address,Subject,Body,CC,bcc,Attachement)",
                    [&] { return errValues(Address, Subject, Body, CC, bcc, Attachement); }, [&] {
        const QString link = mailLink(Address, Subject, Body, CC, bcc, Attachement);
        const QUrl url = QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
        if (!url.isValid())
            raiseError(ERR_INVALID_CALL, QStringLiteral("Invalid mail link"));
        return shellSucceeded(desktopServices().openLink(url));
    });
}

QString BrowseForDisk(const QString& startFolder)
{
    return errGuard("mMain.BrowseForDisk", [&] { return desktopServices().browseForFolder(startFolder); });
}

}  // namespace brindle

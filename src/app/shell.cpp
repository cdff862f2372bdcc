/*
 * Hands files and mail to the desktop through platform::desktopServices(). Each file action checks
 * its path first and turns a failed result code into a message box through shellErrorText and
 * showShellError. mailLink only builds the mailto text; sendMail parses it strictly and opens it,
 * raising an error when it does not parse. Each entry point opens an ErrorScope that names itself
 * and its arguments for error reports.
 */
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
    // With no characters excluded, everything outside letters, digits and "-._~" becomes %XX of
    // its UTF-8 bytes. The result is therefore ASCII and fromLatin1 keeps it exactly: "a b&c"
    // gives "a%20b%26c".
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

}  // namespace

void openFileWithProgram(const QString& path)
{
    const ErrorScope scope("mMain.ExecuteFile(pPath)", [&] { return errValues(path); });
    if (!checkPathForShell(path))
        return;
    int32_t result = desktopServices().openFile(path);
    // Only the no-association code falls back to the chooser, and from then on the chooser's
    // result is the one judged and explained.
    if (result == platform::kShellNoAssociation)
        result = desktopServices().openWithChooser(path);
    if (!shellSucceeded(result))
        showShellError(result);
}

void revealInFileManager(const QString& path)
{
    const ErrorScope scope("mMain.OpenInExplorerList(pPath)", [&] { return errValues(path); });
    if (!checkPathForShell(path))
        return;
    const int32_t result = desktopServices().showInFileManager(path);
    if (!shellSucceeded(result))
        showShellError(result);
}

void showFileProperties(const QString& path)
{
    const ErrorScope scope("mFileProperties.ShowFileProperties(aFile)", [&] { return errValues(path); });
    // Checked like the other row commands, so that an empty or vanished
    // path is explained rather than silently ignored.
    if (!checkPathForShell(path))
        return;
    const int32_t result = desktopServices().showProperties(path);
    if (!shellSucceeded(result))
        showShellError(result);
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
    // Any code not listed here gets no text, so showShellError stays silent for it.
    default: return QString();
    }
}

void showShellError(int32_t code)
{
    const ErrorScope scope("mMain.ShellErrorMessage(lngReturn)", [&] { return errValues(code); });
    const QString text = shellErrorText(code);
    if (!text.isEmpty())
        prompts().message(text, MsgIcon::Exclamation, MsgButtons::Ok);
}

QString mailLink(const QString& address, const QString& subject, const QString& body, const QString& cc,
                 const QString& bcc, const QString& attachment)
{
    // Each present field is appended with a leading "&", and the first "&" then becomes "?".
    // Subject "Hi" and body "x" give "?Subject=Hi&Body=x%0D%0A"; with every field empty there is
    // no query at all.
    QString query;
    if (!subject.isEmpty())
        query += QStringLiteral("&Subject=") + encodedField(subject);
    if (!body.isEmpty())
        query += QStringLiteral("&Body=") + encodedField(body + QStringLiteral("\r\n"));
    if (!cc.isEmpty())
        query += QStringLiteral("&CC=") + encodedField(cc);
    if (!bcc.isEmpty())
        query += QStringLiteral("&BCC=") + encodedField(bcc);
    // The attachment is wrapped in quotes before encoding, so the quotes travel as %22.
    if (!attachment.isEmpty())
        query += QStringLiteral("&Attacth=") + encodedField(QLatin1Char('"') + attachment + QLatin1Char('"'));
    if (!query.isEmpty())
        query[0] = QLatin1Char('?');
    // "@" separates the address's parts and "," several addresses; nothing
    // else of it may act as a delimiter.
    const QString to = QString::fromLatin1(QUrl::toPercentEncoding(address, "@,"));
    return QStringLiteral("mailto:") + to + query;
}

bool sendMail(const QString& address, const QString& subject, const QString& body, const QString& cc,
              const QString& bcc, const QString& attachment)
{
    const ErrorScope scope("mMain.SendMail(Address,Subject,Body,CC,bcc,Attachement)",
                           [&] { return errValues(address, subject, body, cc, bcc, attachment); });
    const QString link = mailLink(address, subject, body, cc, bcc, attachment);
    // After encoding the link is pure ASCII, so toLatin1 loses nothing. StrictMode rejects what
    // the lenient parser would have repaired.
    const QUrl url = QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
    if (!url.isValid())
        raiseError(kErrInvalidCall, QStringLiteral("Invalid mail link"));
    // Only the desktop's result decides the return value; no message is shown here.
    return shellSucceeded(desktopServices().openLink(url));
}

QString browseForTargetFolder(const QString& startFolder)
{
    const ErrorScope scope("mMain.BrowseForDisk");
    // The start folder goes to the desktop unchanged, and the desktop's answer comes back as is.
    return desktopServices().browseForFolder(startFolder);
}

}  // namespace brindle

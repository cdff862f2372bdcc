#pragma once
// Handing files, folders and mail to the desktop: open a file with its program
// (falling back to the "Open with" chooser), show it in the file manager, show
// its properties, explain a failed request, start a mail message, and let the
// user pick a folder. The desktop itself is reached through
// platform::desktopServices().

#include <QString>

#include <cstdint>

namespace brindle {

// openFileWithProgram, revealInFileManager and showFileProperties first pass the path
// through the drive check checkPathForShell (app/drives.h), which explains a
// refused path in its own message box; they then do nothing else.

// Opens the file with its program; when none is associated, offers the
// "Open with" chooser. A failure is explained by showShellError.
void openFileWithProgram(const QString& path);
// Shows the file manager at the item's folder with the item selected.
void revealInFileManager(const QString& path);
// The desktop's properties window of a file.
void showFileProperties(const QString& path);

// The text for a failure code, "" for a code without one.
QString shellErrorText(int32_t code);
// Shows that text with the exclamation icon; nothing for a code without one.
void showShellError(int32_t code);

// The "mailto:" link for the fields: the address, then Subject, Body (which
// always ends with one line break), CC, BCC and Attacth in that order, each
// value percent-encoded in UTF-8 so that no character of it can change the
// link's structure.
QString mailLink(const QString& address, const QString& subject, const QString& body, const QString& cc,
                 const QString& bcc, const QString& attachment);
// Opens that link with the desktop's mail program; false when none took it
// (nothing is shown: the callers decide).
bool sendMail(const QString& address, const QString& subject, const QString& body = QString(),
              const QString& cc = QString(), const QString& bcc = QString(),
              const QString& attachment = QString());

// The folder browse dialog, started at the source folder field's text when
// gBrowseTarget is 0, else at the output folder field's text. Returns the
// chosen path as the desktop gives it (the root ends with the separator, a
// folder does not), "" when cancelled.
QString browseForTargetFolder(const QString& sourceFolderText, const QString& outputFolderText);

}  // namespace brindle

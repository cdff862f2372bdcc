#pragma once
// Handing files, folders and mail to the desktop: open a file with its program
// (falling back to the "Open with" chooser), show it in the file manager, show
// its properties, explain a failed request, start a mail message, and let the
// user pick a folder. The desktop itself is reached through
// platform::desktopServices().

#include <QString>

#include <cstdint>

namespace brindle {

// ExecuteFile, OpenInExplorerList and ShowFileProperties first pass the path
// through the drive check FileManager (app/drives.h), which explains a
// refused path in its own message box; they then do nothing else.

// Opens the file with its program; when none is associated, offers the
// "Open with" chooser. A failure is explained by ShellErrorMessage.
void ExecuteFile(const QString& pPath);
// Shows the file manager at the item's folder with the item selected.
void OpenInExplorerList(const QString& pPath);
// The desktop's properties window of a file.
void ShowFileProperties(const QString& aFile);

// The text for a failure code, "" for a code without one.
QString shellErrorText(int32_t code);
// Shows that text with the exclamation icon; nothing for a code without one.
void ShellErrorMessage(int32_t lngReturn);

// The "mailto:" link for the fields: the address, then Subject, Body (which
// always ends with one line break), CC, BCC and Attacth in that order, each
// value percent-encoded in UTF-8 so that no character of it can change the
// link's structure.
QString mailLink(const QString& Address, const QString& Subject, const QString& Body, const QString& CC,
                 const QString& bcc, const QString& Attachement);
// Opens that link with the desktop's mail program; false when none took it
// (nothing is shown: the callers decide).
bool SendMail(const QString& Address, const QString& Subject, const QString& Body = QString(),
              const QString& CC = QString(), const QString& bcc = QString(),
              const QString& Attachement = QString());

// The folder browse dialog, started at `startFolder`: the text of the field
// the user browses for (the source or the output folder). Returns the chosen
// path as the desktop gives it (the root ends with the separator, a folder
// does not), "" when cancelled.
QString BrowseForDisk(const QString& startFolder);

}  // namespace brindle

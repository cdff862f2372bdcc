#pragma once
// The program's web page and support mail address. Both are settings
// (section "Settings", keys "WebPageAddress" and "SupportMailAddress"), so a
// distributor can point them elsewhere; a value that is missing or unusable
// gives the built-in one, so a damaged store never leaves the About box or
// the error window with a dead link.

#include <QString>

namespace brindle {

inline const QString kDefaultWebPageAddress = QStringLiteral("https://brindle.example");
inline const QString kDefaultSupportMailAddress = QStringLiteral("support@brindle.example");

// An http or https address; anything else (another scheme, a bare path)
// would hand the desktop something other than a web page.
QString webPageAddress();
// An address of the form name@host, without blanks, control characters or
// the characters that would end it inside a mail link ("?", "&", "<", ">").
QString supportMailAddress();

// The running program's major and minor version ("3.0"), as the About box
// and the mail subjects show it (the revision is left out).
QString majorMinorVersion();
// The subject of a mail to support from the About box ("Brindle v3.0") and
// from the error window ("Brindle v3.0 Error report").
QString aboutMailSubject();
QString errorReportMailSubject();

// Whether a stored value is usable as such.
bool isUsableWebPageAddress(const QString& address);
bool isUsableMailAddress(const QString& address);

}  // namespace brindle

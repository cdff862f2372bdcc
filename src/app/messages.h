#pragma once
// The program's message table: every fixed English text that several parts
// show or write. lngEng() fills it once, first thing at start-up; the users
// read the entries directly. Before lngEng() runs every entry is empty.

#include <QString>

namespace brindle {

// Where users send error reports, and the program's web page.
inline const QString SupportMailAddress = QStringLiteral("support@brindle.example");
inline const QString WebPageAddress = QStringLiteral("https://brindle.example");

// Size units of the error report and the scan's file-type text.
inline QString lngFile;
inline QString lngBytes;
inline QString lngKB;
inline QString lngMB;
inline QString lngGB;

// About box.
inline QString lngProgramName;
inline QString lngVersion;
inline QString lngRightsReserved;
inline QString lngWebsite;
inline QString lngTechSupport;
inline QString lngOK;

// Error window.
inline QString lngProgramError;
inline QString lngErrorSorry;
inline QString lngErrorIntro;
inline QString lngErrorA1;
inline QString lngErrorA2;
inline QString lngErrorA3;
inline QString lngErrorA4;
inline QString lngOr;
inline QString lngErrorB1;
inline QString lngErrorB2;
inline QString lngErrorB3;
inline QString lngErrorC1;
inline QString lngErrorC2;
inline QString lngErrorC3;
inline QString lngErrorC4;

// Start-up, error report file, drive and path checks.
inline QString lngOSNotSupported;
inline QString lngSendReportFile;
inline QString lngDriveNotPresent;
inline QString lngNoDisk;
inline QString lngFileNotFound;

// Assigns every entry its text.
void lngEng();

}  // namespace brindle

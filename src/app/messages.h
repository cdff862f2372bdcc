#pragma once
// The program's message table: every fixed English text that several parts
// show or write. loadEnglishMessages() fills it once, first thing at start-up; the users
// read the entries directly. Before loadEnglishMessages() runs every entry is empty.

#include <QString>

namespace brindle {

// Size units of the error report and the scan's file-type text.
inline QString msgFile;
inline QString msgBytes;
inline QString msgKB;
inline QString msgMB;
inline QString msgGB;
// Units past GB, so that a size of 1000 GB or more still names its unit.
inline QString msgTB;
inline QString msgPB;
inline QString msgEB;

// About box.
inline QString msgProgramName;
inline QString msgVersion;
inline QString msgRightsReserved;
inline QString msgWebsite;
inline QString msgTechSupport;
inline QString msgOk;

// Error window.
inline QString msgProgramError;
inline QString msgErrorSorry;
inline QString msgErrorIntro;
inline QString msgSendToStep1;
inline QString msgSendToStep2;
inline QString msgSendToStep3;
inline QString msgSendToStep4;
inline QString msgOr;
inline QString msgMailLinkStep1;
inline QString msgMailLinkStep2;
inline QString msgMailLinkStep3;
inline QString msgMailClientStep1;
inline QString msgMailClientStep2;
inline QString msgMailClientStep3;
inline QString msgMailClientStep4;

// Start-up, error report file, drive and path checks.
inline QString msgOsNotSupported;
inline QString msgSendReportFile;
inline QString msgDriveNotPresent;
inline QString msgNoDisk;
inline QString msgFileNotFound;

// Assigns every entry its text; the support address comes from the settings
// (app/program_links.h).
void loadEnglishMessages();

}  // namespace brindle

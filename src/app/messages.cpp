/*
 * Fills every entry of the message table with its English text. The support address is read once
 * first and built into the steps and the report-file line that name it. All entries are plain
 * assignments, so calling this again restores every text and picks up a changed address.
 */
#include "app/messages.h"

#include "app/error.h"
#include "app/program_links.h"

namespace brindle {

void loadEnglishMessages()
{
    const ErrorScope scope("mLanguageGobals.lngEng");
    // Read once before the assignments: the entries that include it keep the value from this call
    // until the next one.
    const QString support = supportMailAddress();
    msgFile = QStringLiteral("File");
    msgBytes = QStringLiteral("bytes");
    msgKB = QStringLiteral("KB");
    msgMB = QStringLiteral("MB");
    msgGB = QStringLiteral("GB");
    msgTB = QStringLiteral("TB");
    msgPB = QStringLiteral("PB");
    msgEB = QStringLiteral("EB");

    msgProgramName = QStringLiteral("Brindle");
    msgVersion = QStringLiteral("Version ");
    msgRightsReserved = QStringLiteral("All rights reserved by the makers of Brindle.");
    msgWebsite = QStringLiteral("Website:");
    msgTechSupport = QStringLiteral("Technical support:");
    msgOk = QStringLiteral("OK");

    msgProgramError = QStringLiteral("Program Error");
    msgErrorSorry = QStringLiteral("Sorry, an error has occurred. Try to restart the program.");
    // Several error-window texts name the report file ErrorReport.txt literally, so a change of
    // that file name has to be repeated in each of them.
    msgErrorIntro = QStringLiteral("If the error occurs again, please send a message with an attached "
                                   "ErrorReport.txt file by following these directions:");
    msgSendToStep1 = QStringLiteral("1) Go to the folder (click to open folder):");
    msgSendToStep2 = QStringLiteral("2) Locate the ErrorReport.txt file in this folder");
    msgSendToStep3 = QStringLiteral("3) Attach the file to a new message in your mail program");
    msgSendToStep4 = QStringLiteral("4) Send the file to ") + support + QLatin1Char(' ');
    msgOr = QStringLiteral("OR");
    msgMailLinkStep1 = QStringLiteral("1) Click the link below and your default email client will create a message");
    msgMailLinkStep2 = QStringLiteral("2) Attach the ErrorReport.txt file located in the folder (click to open folder):");
    msgMailLinkStep3 = QStringLiteral("3) Send the mail");
    msgMailClientStep1 = QStringLiteral("1) Open your email client");
    msgMailClientStep2 = QStringLiteral("2) Create a new email document");
    msgMailClientStep3 = QStringLiteral("3) Attach the ErrorReport.txt file located in the folder (click to open folder):");
    msgMailClientStep4 = QStringLiteral("4) Send the file to ") + support + QLatin1Char(' ');

    msgOsNotSupported = QStringLiteral("Brindle supports only Windows 2000/XP/2003/Vista");
    // Built from the same address as the two step-4 texts, but without their trailing space.
    msgSendReportFile = QStringLiteral("Please send this file to ") + support;
    msgDriveNotPresent = QStringLiteral("The drive is not present.");
    msgNoDisk = QStringLiteral("No disk in the drive.");
    msgFileNotFound = QStringLiteral("The specified file was not found.");
}

}  // namespace brindle

#include "app/messages.h"

#include "app/error.h"

namespace brindle {

void lngEng()
{
    errGuard("mLanguageGobals.lngEng", [] {
        lngFile = QStringLiteral("File");
        lngBytes = QStringLiteral("bytes");
        lngKB = QStringLiteral("KB");
        lngMB = QStringLiteral("MB");
        lngGB = QStringLiteral("GB");

        lngProgramName = QStringLiteral("Brindle");
        lngVersion = QStringLiteral("Version ");
        lngRightsReserved = QStringLiteral("All rights reserved by the makers of Brindle.");
        lngWebsite = QStringLiteral("Website:");
        lngTechSupport = QStringLiteral("Technical support:");
        lngOK = QStringLiteral("OK");

        lngProgramError = QStringLiteral("Program Error");
        lngErrorSorry = QStringLiteral("Sorry, an error has occurred. Try to restart the program.");
        lngErrorIntro = QStringLiteral("If the error occurs again, please send a message with an attached "
                                       "ErrorReport.txt file by following these directions:");
        lngErrorA1 = QStringLiteral("1) Go to the folder (click to open folder):");
        lngErrorA2 = QStringLiteral("2) Locate the ErrorReport.txt file in this folder");
        lngErrorA3 = QStringLiteral("3) Right-click on the file and choose \"Send To...\" and \"Mail Recipient\"");
        lngErrorA4 = QStringLiteral("4) Send the file to ") + SupportMailAddress + QLatin1Char(' ');
        lngOr = QStringLiteral("OR");
        lngErrorB1 = QStringLiteral("1) Click the link below and your default email client will create a message");
        lngErrorB2 = QStringLiteral("2) Attach the ErrorReport.txt file located in the folder (click to open folder):");
        lngErrorB3 = QStringLiteral("3) Send the mail");
        lngErrorC1 = QStringLiteral("1) Open your email client");
        lngErrorC2 = QStringLiteral("2) Create a new email document");
        lngErrorC3 = QStringLiteral("3) Attach the ErrorReport.txt file located in the folder (click to open folder):");
        lngErrorC4 = QStringLiteral("4) Send the file to ") + SupportMailAddress + QLatin1Char(' ');

        lngOSNotSupported = QStringLiteral("Brindle supports only Windows 2000/XP/2003/Vista");
        lngSendReportFile = QStringLiteral("Please send this file to ") + SupportMailAddress;
        lngDriveNotPresent = QStringLiteral("The drive is not present.");
        lngNoDisk = QStringLiteral("No disk in the drive.");
        lngFileNotFound = QStringLiteral("The specified file was not found.");
    });
}

}  // namespace brindle

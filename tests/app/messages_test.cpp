#include <gtest/gtest.h>

#include "app/messages.h"

namespace brindle {
namespace {

TEST(MessageTable, EveryEntryHoldsItsText)
{
    lngEng();
    struct Case {
        const QString& entry;
        const char* text;
    };
    const Case cases[] = {
        {lngFile, "File"},
        {lngBytes, "bytes"},
        {lngKB, "KB"},
        {lngMB, "MB"},
        {lngGB, "GB"},
        {lngProgramName, "Brindle"},
        {lngVersion, "Version "},
        {lngWebsite, "Website:"},
        {lngTechSupport, "Technical support:"},
        {lngOK, "OK"},
        {lngProgramError, "Program Error"},
        {lngErrorSorry, "Sorry, an error has occurred. Try to restart the program."},
        {lngErrorIntro, "If the error occurs again, please send a message with an attached ErrorReport.txt file "
                        "by following these directions:"},
        {lngErrorA1, "1) Go to the folder (click to open folder):"},
        {lngErrorA2, "2) Locate the ErrorReport.txt file in this folder"},
        {lngErrorA3, "3) Right-click on the file and choose \"Send To...\" and \"Mail Recipient\""},
        {lngErrorA4, "4) Send the file to support@brindle.example "},
        {lngOr, "OR"},
        {lngErrorB1, "1) Click the link below and your default email client will create a message"},
        {lngErrorB2, "2) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {lngErrorB3, "3) Send the mail"},
        {lngErrorC1, "1) Open your email client"},
        {lngErrorC2, "2) Create a new email document"},
        {lngErrorC3, "3) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {lngErrorC4, "4) Send the file to support@brindle.example "},
        {lngOSNotSupported, "Brindle supports only Windows 2000/XP/2003/Vista"},
        {lngSendReportFile, "Please send this file to support@brindle.example"},
        {lngDriveNotPresent, "The drive is not present."},
        {lngNoDisk, "No disk in the drive."},
        {lngFileNotFound, "The specified file was not found."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, QString::fromUtf8(c.text));
    EXPECT_FALSE(lngRightsReserved.isEmpty());
    EXPECT_TRUE(lngRightsReserved.endsWith(QLatin1Char('.')));
}

}  // namespace
}  // namespace brindle

/*
 * Checks that loadEnglishMessages fills each global message string with its exact English text,
 * trailing spaces included.
 */
#include <gtest/gtest.h>

#include "app/messages.h"

namespace brindle {
namespace {

TEST(MessageTable, EveryEntryHoldsItsText)
{
    loadEnglishMessages();
    // A reference to the global string rather than a copy, so each comparison sees the value the
    // load left in it.
    struct Case {
        const QString& entry;
        const char* text;
    };
    // Each text is compared whole, so the trailing blank in the two step-four entries is part of
    // what is expected, not padding.
    const Case cases[] = {
        {msgFile, "File"},
        {msgBytes, "bytes"},
        {msgKB, "KB"},
        {msgMB, "MB"},
        {msgGB, "GB"},
        {msgTB, "TB"},
        {msgPB, "PB"},
        {msgEB, "EB"},
        {msgProgramName, "Brindle"},
        {msgVersion, "Version "},
        {msgWebsite, "Website:"},
        {msgTechSupport, "Technical support:"},
        {msgOk, "OK"},
        {msgProgramError, "Program Error"},
        {msgErrorSorry, "Sorry, an error has occurred. Try to restart the program."},
        {msgErrorIntro, "If the error occurs again, please send a message with an attached ErrorReport.txt file "
                        "by following these directions:"},
        {msgSendToStep1, "1) Go to the folder (click to open folder):"},
        {msgSendToStep2, "2) Locate the ErrorReport.txt file in this folder"},
        {msgSendToStep3, "3) Attach the file to a new message in your mail program"},
        {msgSendToStep4, "4) Send the file to support@brindle.example "},
        {msgOr, "OR"},
        {msgMailLinkStep1, "1) Click the link below and your default email client will create a message"},
        {msgMailLinkStep2, "2) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {msgMailLinkStep3, "3) Send the mail"},
        {msgMailClientStep1, "1) Open your email client"},
        {msgMailClientStep2, "2) Create a new email document"},
        {msgMailClientStep3, "3) Attach the ErrorReport.txt file located in the folder (click to open folder):"},
        {msgMailClientStep4, "4) Send the file to support@brindle.example "},
        {msgOsNotSupported, "Brindle supports only Windows 2000/XP/2003/Vista"},
        {msgSendReportFile, "Please send this file to support@brindle.example"},
        {msgDriveNotPresent, "The drive is not present."},
        {msgNoDisk, "No disk in the drive."},
        {msgFileNotFound, "The specified file was not found."},
    };
    // The expected text is made a QString through fromUtf8, so both sides are compared as QStrings
    // and a mismatch prints the entry's characters.
    for (const Case& c : cases)
        EXPECT_EQ(c.entry, QString::fromUtf8(c.text));
    // Only the shape of the rights notice is fixed here: it must not be empty and must end in a
    // full stop.
    EXPECT_FALSE(msgRightsReserved.isEmpty());
    EXPECT_TRUE(msgRightsReserved.endsWith(QLatin1Char('.')));
}

}  // namespace
}  // namespace brindle

/*
 * Drives the custom-text dialog as a user would, with mouse clicks and key presses, while
 * FakePrompts records each message the dialog shows so refusals can be counted and read. The
 * dialog refuses an empty text and a text holding characters a file name cannot take; it stays
 * open and keeps the text as typed. Otherwise OK or Enter accept the text exactly as entered,
 * while Cancel or Escape close it with no text.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "naming/widgets/custom_text_dialog.h"
#include "support/fake_prompts.h"

using namespace brindle;
using brindle::test::FakePrompts;

namespace {

// The controls are found by objectName, so these names must match the ones the dialog gives its
// widgets.
QLineEdit* textEdit(const CustomTextDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("textEdit")); }
QPushButton* button(const CustomTextDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(CustomTextDialogTest, RefusalsKeepTheDialogOpenAndTheText)
{
    FakePrompts prompts;
    CustomTextDialog d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom text"));
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("textLabel"))->text(), QStringLiteral("Text to insert:"));
    EXPECT_EQ(d.focusWidget(), textEdit(d));
    QTest::mouseClick(button(d, "okButton"), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The text field is empty."));

    textEdit(d)->setText(QStringLiteral("a?b"));
    QTest::keyClick(textEdit(d), Qt::Key_Return);  // Enter acts as OK, refusals included
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[1].text.startsWith(QStringLiteral("A filename cannot contain")));
    // A refused text stays in the field untouched, and acceptedText remains empty because nothing
    // has been accepted yet.
    EXPECT_EQ(textEdit(d)->text(), QStringLiteral("a?b"));
    EXPECT_EQ(d.acceptedText(), QString());
}

TEST(CustomTextDialogTest, OkTakesTheTextUntrimmedEnterToo)
{
    FakePrompts prompts;
    {
        CustomTextDialog d;
        d.show();
        // Whitespace alone does not count as empty: two spaces pass the check and come back
        // untrimmed, with no prompt.
        textEdit(d)->setText(QStringLiteral("  "));
        QTest::mouseClick(button(d, "okButton"), Qt::LeftButton);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.acceptedText(), QStringLiteral("  "));
    }
    // The first dialog lives in its own block, so it is destroyed before the second is built; this
    // second one receives typed keystrokes rather than setText.
    CustomTextDialog d;
    d.show();
    QTest::keyClicks(textEdit(d), QStringLiteral(" x "));
    QTest::keyClick(textEdit(d), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.acceptedText(), QStringLiteral(" x "));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(CustomTextDialogTest, CancelAndEscapeGiveNoText)
{
    FakePrompts prompts;
    CustomTextDialog d;
    d.show();
    textEdit(d)->setText(QStringLiteral("abc"));
    QTest::mouseClick(button(d, "cancelButton"), Qt::LeftButton);
    // Cancel gives Rejected and an empty acceptedText, even though the field held text.
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.acceptedText(), QString());

    CustomTextDialog e;
    e.show();
    textEdit(e)->setText(QStringLiteral("abc"));
    QTest::keyClick(textEdit(e), Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.acceptedText(), QString());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace

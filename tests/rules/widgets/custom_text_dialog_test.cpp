/*
 * Drives CustomTextDialog with clicks and key presses while FakePrompts is installed. Empty text,
 * or text with a character a filename cannot hold, must show a message and keep the dialog open;
 * OK and Enter accept the text untrimmed; Cancel and Escape leave pText empty.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "rules/widgets/custom_text_dialog.h"
#include "support/fake_prompts.h"

using namespace brindle;
using brindle::test::FakePrompts;

namespace {

TEST(CustomTextDialogTest, RefusalsKeepTheDialogOpenAndTheText)
{
    // Created first so every message the dialog raises is recorded instead of shown.
    FakePrompts prompts;
    CustomTextDialog d;
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Custom text"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("Text to insert:"));
    d.bnOK->click();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("The text field is empty."));

    d.fdText->setText(QStringLiteral("a?b"));
    QTest::keyClick(d.fdText, Qt::Key_Return);  // Enter acts as OK, refusals included
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[1].text.startsWith(QStringLiteral("A filename cannot contain")));
    EXPECT_EQ(d.fdText->text(), QStringLiteral("a?b"));
    // pText is set only on acceptance, so refused entries leave it empty.
    EXPECT_EQ(d.pText, QString());
}

TEST(CustomTextDialogTest, OkTakesTheTextUntrimmedEnterToo)
{
    FakePrompts prompts;
    {
        CustomTextDialog d;
        d.show();
        // Whitespace alone does not count as empty and is kept as typed.
        d.fdText->setText(QStringLiteral("  "));
        d.bnOK->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.pText, QStringLiteral("  "));
    }
    CustomTextDialog d;
    d.show();
    QTest::keyClicks(d.fdText, QStringLiteral(" x "));
    QTest::keyClick(d.fdText, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.pText, QStringLiteral(" x "));
    // Neither acceptance raised a message.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST(CustomTextDialogTest, CancelAndEscapeGiveNoText)
{
    FakePrompts prompts;
    CustomTextDialog d;
    d.show();
    d.fdText->setText(QStringLiteral("abc"));
    d.bnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(d.pText, QString());

    CustomTextDialog e;
    e.show();
    e.fdText->setText(QStringLiteral("abc"));
    QTest::keyClick(e.fdText, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(e.pText, QString());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

}  // namespace

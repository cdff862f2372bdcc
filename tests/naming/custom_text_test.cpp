/*
 * Checks customTextAccepted, which returns whether a typed text may stand in a file name. When the
 * text is refused, it shows one Ok prompt through FakePrompts, with a message and icon that depend
 * on the reason.
 */
#include <gtest/gtest.h>

#include "naming/custom_text.h"
#include "support/fake_prompts.h"

using namespace brindle;
using brindle::test::FakePrompts;

namespace {

const QString kInvalidMessage = QStringLiteral(
    "A filename cannot contain any of the following characters:\r\n\\ / : * ? \" < > |");

TEST(CustomTextTest, AcceptsTextsAsTypedAndRefusesWithTheRightMessage)
{
    struct Case {
        QString text;
        bool accepted;
        QString message;
        MsgIcon icon;
    };
    // Only the empty text is refused as empty: blanks alone, punctuation outside the forbidden set
    // and letters beyond ASCII are all accepted as typed.
    std::vector<Case> cases = {
        {QString(), false, QStringLiteral("The text field is empty."), MsgIcon::Critical},
        {QStringLiteral("   "), true, {}, MsgIcon::None},
        {QStringLiteral("a-b_c.d"), true, {}, MsgIcon::None},
        {QString::fromUtf8(" Ärger; 'x' "), true, {}, MsgIcon::None},
    };
    // Each of the nine characters that the message names is refused between two letters, with the
    // same Exclamation prompt.
    for (QChar c : QStringLiteral("\\/:*?\"<>|"))
        cases.push_back({QStringLiteral("a") + c + QStringLiteral("b"), false, kInvalidMessage, MsgIcon::Exclamation});
    for (const Case& c : cases) {
        // A new FakePrompts for each case, so shown starts empty and holds only this call's
        // prompts.
        FakePrompts prompts;
        EXPECT_EQ(customTextAccepted(c.text), c.accepted) << c.text.toStdString();
        if (c.accepted) {
            EXPECT_TRUE(prompts.shown.isEmpty()) << c.text.toStdString();
            continue;
        }
        ASSERT_EQ(prompts.shown.size(), 1) << c.text.toStdString();
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_EQ(prompts.shown[0].icon, c.icon);
        EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
    }
}

}  // namespace

// The program's message boxes: icons, buttons and answers mapped to and from
// QMessageBox, the box itself, and the error sink that shows an error in one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/widgets/message_box_prompts.h"
#include "support/fake_prompts.h"

using namespace brindle;

namespace {

TEST(MessageBoxPromptsTest, MapsIconsButtonsAndAnswers)
{
    EXPECT_EQ(messageBoxIcon(MsgIcon::None), QMessageBox::NoIcon);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Information), QMessageBox::Information);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Exclamation), QMessageBox::Warning);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Critical), QMessageBox::Critical);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Question), QMessageBox::Question);
    EXPECT_EQ(messageBoxButtons(MsgButtons::Ok), QMessageBox::Ok);
    EXPECT_EQ(messageBoxButtons(MsgButtons::OkCancel), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNo), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNoCancel), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNoDefaultNo), QMessageBox::Yes | QMessageBox::No);
    struct Case {
        int clicked;
        MsgButtons buttons;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {QMessageBox::Ok, MsgButtons::Ok, MsgAnswer::Ok},
        {QMessageBox::Cancel, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {QMessageBox::Yes, MsgButtons::YesNo, MsgAnswer::Yes},
        {QMessageBox::No, MsgButtons::YesNoCancel, MsgAnswer::No},
        {QMessageBox::Yes, MsgButtons::YesNoDefaultNo, MsgAnswer::Yes},
        // Closed without a button: never a "yes".
        {-1, MsgButtons::Ok, MsgAnswer::Ok},
        {-1, MsgButtons::OkCancel, MsgAnswer::Cancel},
        {-1, MsgButtons::YesNo, MsgAnswer::No},
        {-1, MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {-1, MsgButtons::YesNoDefaultNo, MsgAnswer::No},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageBoxAnswer(c.clicked, c.buttons), c.answer) << c.clicked;
}

TEST(MessageBoxPromptsTest, ShowsABoxWithTheProgramTitleAndReturnsTheClickedButton)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Answers the box once it is up; gives up (closing whatever is modal) so
    // that the test can never wait for a person.
    int tries = 0;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->standardButtons());
            box->button(QMessageBox::No)->click();
            answer.stop();
        } else if (++tries > 500) {
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
            answer.stop();
        }
    });
    answer.start();
    MessageBoxPrompts boxes;
    const MsgAnswer a = boxes.message(QStringLiteral("Delete it?"), MsgIcon::Question, MsgButtons::YesNo);
    EXPECT_EQ(a, MsgAnswer::No);
    EXPECT_EQ(title, QStringLiteral("Brindle"));
    EXPECT_EQ(text, QStringLiteral("Delete it?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, int(QMessageBox::Yes | QMessageBox::No));
}

TEST(MessageBoxPromptsTest, TheErrorSinkShowsTheTextInACriticalBox)
{
    test::FakePrompts prompts;
    messageBoxErrorSink()(QStringLiteral("Error 53: File not found"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Error 53: File not found"));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
}

}  // namespace

// The program's message boxes: icons, buttons and answers mapped to and from
// QMessageBox, the box itself, and the error sink that shows an error in one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/widgets/message_box_prompts.h"
#include "support/fake_prompts.h"

using namespace brindle;

namespace {

// Checks the three mappings case by case: the program's icons and button sets go to QMessageBox
// values, and a clicked-button code comes back as the program's answer.
TEST(MessageBoxPromptsTest, MapsIconsButtonsAndAnswers)
{
    EXPECT_EQ(messageBoxIcon(MsgIcon::None), QMessageBox::NoIcon);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Information), QMessageBox::Information);
    // The program's Exclamation icon has no Qt icon of that name and is checked to land on
    // QMessageBox::Warning.
    EXPECT_EQ(messageBoxIcon(MsgIcon::Exclamation), QMessageBox::Warning);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Critical), QMessageBox::Critical);
    EXPECT_EQ(messageBoxIcon(MsgIcon::Question), QMessageBox::Question);
    EXPECT_EQ(messageBoxButtons(MsgButtons::Ok), QMessageBox::Ok);
    EXPECT_EQ(messageBoxButtons(MsgButtons::OkCancel), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNo), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNoCancel), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // YesNoDefaultNo shows the same pair of buttons as YesNo, so the buttons alone do not tell the
    // two sets apart.
    EXPECT_EQ(messageBoxButtons(MsgButtons::YesNoDefaultNo), QMessageBox::Yes | QMessageBox::No);
    // Each row pairs the raw code the box gives back (a standard button value, or -1) with the
    // button set shown and the answer expected.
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
    // Streaming c.clicked names the failing row, since several rows share a clicked code.
    for (const Case& c : cases)
        EXPECT_EQ(messageBoxAnswer(c.clicked, c.buttons), c.answer) << c.clicked;
}

// A real modal box goes through MessageBoxPrompts::message, and the call does not return until the
// box is closed, so the answer has to come from a timer started beforehand.
TEST(MessageBoxPromptsTest, ShowsABoxWithTheProgramTitleAndReturnsTheClickedButton)
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    // Answers the box once it is up; gives up (closing whatever is modal) so
    // that the test can never wait for a person.
    int tries = 0;
    // A 10 ms interval with the 500-try limit below gives roughly five seconds before the test
    // closes whatever modal widget is up.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // qobject_cast gives null while no modal widget is up, or when the modal widget is not a
        // QMessageBox, so such ticks only count a try.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            // The flags are kept as an int so they can be compared with the OR of the expected
            // standard buttons below.
            buttons = int(box->standardButtons());
            // Clicking No rather than Yes shows that the returned answer follows the button
            // actually pressed.
            box->button(QMessageBox::No)->click();
            // Stopping at once means the box is answered exactly once.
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
    // The title is the program's name, although the caller passes only text, icon and buttons.
    EXPECT_EQ(title, QStringLiteral("Brindle"));
    EXPECT_EQ(text, QStringLiteral("Delete it?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(buttons, int(QMessageBox::Yes | QMessageBox::No));
}

// A text taller than the screen: the box shows the first lines and how many
// more there are, keeps the whole text as its details, and is no taller than
// the screen with the details shown; a text that fits is shown as it is.
TEST(MessageBoxPromptsTest, ATextTallerThanTheScreenShowsTheFirstLinesAndCountsTheRest)
{
    // The available geometry leaves out areas such as a taskbar, so it is the height the box has
    // to fit within.
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QStringList many;
    for (int i = 1; i <= 400; ++i)
        many << QStringLiteral("Line %1 of a long message").arg(i);
    struct Case {
        const char* what;
        QString text;
        bool shortened;
    };
    const Case cases[] = {
        {"a short text", QStringLiteral("Not in the file list:\r\n- 1 folder(s) that could not be opened"), false},
        {"400 lines", many.join(QStringLiteral("\r\n")), true},
        {"one line of 100,000 characters", QString(100000, QLatin1Char('x')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh box for each case keeps one case's text and details from carrying into the next.
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Brindle"), QString(), QMessageBox::Ok);
        // fitMessageToScreen both sets the box text and returns it; the next check ties the two
        // together.
        const QString shown = fitMessageToScreen(box, c.text);
        EXPECT_EQ(box.text(), shown);
        if (!c.shortened) {
            EXPECT_EQ(shown, c.text);
            EXPECT_TRUE(box.detailedText().isEmpty());
            continue;
        }
        // The details hold the whole text, with each CRLF turned into a bare LF.
        EXPECT_EQ(box.detailedText(), QString(c.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        // Splitting on LF works because the shown text uses LF line ends as well.
        const QStringList lines = shown.split(QLatin1Char('\n'));
        if (c.text.contains(QLatin1Char('\n'))) {
            // Whole lines from the start, then the count of the others.
            ASSERT_GE(lines.size(), 20);
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_EQ(lines[i], many[i]);
            // The count is traced from what is shown: for example, 30 text lines plus the count
            // line give 31 entries, so the count reads 400 - 30 = 370.
            EXPECT_EQ(lines.last(), QStringLiteral("... and %1 more lines: \"Show Details...\" shows the whole message.")
                                        .arg(400 - (lines.size() - 1)));
        } else {
            // A single long line is shown as a cut first line ending in an ellipsis, followed by a
            // line pointing to the details.
            ASSERT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("xxxxxxxxxx")));
            EXPECT_TRUE(lines[0].endsWith(QStringLiteral("x...")));
            EXPECT_LT(lines[0].size(), c.text.size());
            EXPECT_EQ(lines[1], QStringLiteral("\"Show Details...\" shows the whole message."));
        }
        // Showing the box lays it out, so its height is measured only after show.
        box.show();
        EXPECT_LE(box.height(), room.height());
        QAbstractButton* details = nullptr;
        // The last button with ActionRole is taken as the details toggle, which QMessageBox adds
        // alongside the standard buttons.
        for (QAbstractButton* b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::ActionRole)
                details = b;
        ASSERT_NE(details, nullptr);
        details->click();
        // processEvents lets the box lay itself out again with the details open before its height
        // is read a second time.
        QApplication::processEvents();
        EXPECT_LE(box.height(), room.height());
    }
}

// The sink's box is caught by the FakePrompts object created first, whose shown list records the
// text, icon and buttons of each box.
TEST(MessageBoxPromptsTest, TheErrorSinkShowsTheTextInACriticalBox)
{
    test::FakePrompts prompts;
    // messageBoxErrorSink returns a callable, which is called at once with the error text.
    messageBoxErrorSink()(QStringLiteral("Error 53: File not found"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Error 53: File not found"));
    EXPECT_EQ(prompts.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(prompts.shown[0].buttons, MsgButtons::Ok);
}

}  // namespace

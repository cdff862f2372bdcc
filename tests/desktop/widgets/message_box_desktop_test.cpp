// Message boxes under a window manager: however long the text, the whole
// frame and the buttons are on the screen. The message after a load that
// met 123 links into system folders, on the real window; a text taller than
// the screen, with its details shown and hidden.
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTextEdit>

#include <unistd.h>

#include "app/widgets/message_box_prompts.h"
#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "support/widgets/ui_answers.h"

namespace brindle::test {
namespace {

class MessageBoxOnDesktop : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
        setPrompts(&boxes_);
    }
    void TearDown() override
    {
        setPrompts(nullptr);
        MainWindowTest::TearDown();
    }

    static QRect onScreen(const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); }

    // The box's whole frame and its buttons are on the screen.
    static void expectOnScreen(QMessageBox& box)
    {
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        // The title bar is part of what must fit.
        EXPECT_LT(frameOf(&box).top(), box.geometry().top());
        EXPECT_TRUE(room.contains(frameOf(&box))) << ::testing::PrintToString(frameOf(&box));
        const QList<QAbstractButton*> buttons = box.buttons();
        ASSERT_FALSE(buttons.isEmpty());
        for (const QAbstractButton* b : buttons)
            EXPECT_TRUE(room.contains(onScreen(b)))
                << b->text().toStdString() << " at " << ::testing::PrintToString(onScreen(b));
    }

private:
    MessageBoxPrompts boxes_;
};

class MessageBoxOn1024x768 : public MessageBoxOnDesktop {};
class MessageBoxOn1024x600 : public MessageBoxOnDesktop {};

TEST_F(MessageBoxOn1024x768, AfterALoadThatMetManyLinksIntoSystemFoldersOkIsOnTheScreen)
{
    ASSERT_EQ(screenSize(), QSize(1024, 768)) << "the desktop this suite runs on";
    QStringList targets;
    for (const char* folder : {"/etc", "/usr/lib", "/usr/share", "/usr/bin", "/etc/default"})
        if (QFileInfo(QString::fromLatin1(folder)).isDir())
            targets << QString::fromLatin1(folder);
    if (targets.isEmpty())
        GTEST_SKIP() << "this system has none of the system folders to link to";
    TempDir files;
    files.write(QStringLiteral("a.txt"));
    const auto linkName = [&](int i) { return files.file(QStringLiteral("link%1").arg(i, 3, 10, QLatin1Char('0'))); };
    for (int i = 0; i < 123; ++i)
        ASSERT_EQ(::symlink(QFile::encodeName(targets[i % targets.size()]).constData(),
                            QFile::encodeName(linkName(i)).constData()),
                  0);
    w->setUp();
    showFramed(w.get());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    ASSERT_TRUE(includeSubfoldersBox()->isChecked());

    bool answered = false;
    answerNextDialog<QMessageBox>([&](QMessageBox& box) {
        // A failed check must not leave the box waiting for a person.
        const auto closeAnyway = qScopeGuard([&box] {
            if (box.isVisible())
                box.reject();
        });
        EXPECT_TRUE(waitFramed(&box));
        waitSettled(&box);
        expectOnScreen(box);
        // The first links by name, in the order they were met, and a count
        // of the rest; nothing held back in details.
        const QStringList lines = box.text().split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.size(), 12) << box.text().toStdString();
        EXPECT_EQ(lines.value(0), QStringLiteral("Not in the file list:"));
        for (int i = 0; i < 10; ++i)
            EXPECT_TRUE(lines.value(i + 1).startsWith(QStringLiteral("- ") + linkName(i) + QStringLiteral(" (")))
                << lines.value(i + 1).toStdString();
        EXPECT_EQ(lines.value(11), QStringLiteral("- and 113 more links into system folders"));
        EXPECT_TRUE(box.detailedText().isEmpty());
        answered = true;
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::keyClicks(sourceFolderEdit(), files.path());
    QTest::keyClick(sourceFolderEdit(), Qt::Key_Return);
    EXPECT_TRUE(answered);
    EXPECT_EQ(w->fileGrid()->recordCount(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MessageBoxOn1024x600, ATextTallerThanTheScreenFitsWithItsDetailsShownOrHidden)
{
    ASSERT_EQ(screenSize(), QSize(1024, 600)) << "the desktop this suite runs on";
    QStringList lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("Line %1 of a message far taller than the screen").arg(i);
    const QString text = lines.join(QStringLiteral("\r\n"));

    bool answered = false;
    answerNextDialog<QMessageBox>([&](QMessageBox& box) {
        // A failed check must not leave the box waiting for a person.
        const auto closeAnyway = qScopeGuard([&box] {
            if (box.isVisible())
                box.reject();
        });
        EXPECT_TRUE(waitFramed(&box));
        waitSettled(&box);
        expectOnScreen(box);
        // The first lines, then how many more; the whole text in the details.
        const QStringList shown = box.text().split(QLatin1Char('\n'));
        ASSERT_GE(shown.size(), 5) << box.text().toStdString();
        for (qsizetype i = 0; i + 1 < shown.size(); ++i)
            EXPECT_EQ(shown[i], lines[i]);
        EXPECT_EQ(shown.last(), QStringLiteral("... and %1 more lines: \"Show Details...\" shows the whole message.")
                                    .arg(300 - (shown.size() - 1)));
        EXPECT_EQ(box.detailedText(), lines.join(QLatin1Char('\n')));
        // Moved down to the screen's bottom, then the details opened as a
        // user opens them: still on the screen.
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        box.move(box.x(), box.y() + room.bottom() - frameOf(&box).bottom());
        waitSettled(&box);
        ASSERT_EQ(frameOf(&box).bottom(), room.bottom());
        QAbstractButton* details = nullptr;
        for (QAbstractButton* b : box.buttons())
            if (box.buttonRole(b) == QMessageBox::ActionRole)
                details = b;
        ASSERT_NE(details, nullptr) << "no Show Details... button";
        QTest::mouseClick(details, Qt::LeftButton);
        auto* edit = box.findChild<QTextEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->isVisible(); }, 2000));
        waitSettled(&box);
        expectOnScreen(box);
        EXPECT_TRUE(room.contains(onScreen(edit)));
        answered = true;
        QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(brindle::prompts().message(text, MsgIcon::Exclamation, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace brindle::test

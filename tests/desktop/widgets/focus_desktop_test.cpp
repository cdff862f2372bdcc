// Where the program moves the focus after a command (Preview after a load,
// Rename after a preview, Undo after a run), the focus frame shows at once,
// as after a keyboard move: the button the focus is on looks different from
// the same button without it, with the skin on and off.
#include <QImage>
#include <QStyleOptionButton>

#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "naming/pattern_items.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle::test {
namespace {

class FocusOnDesktop : public MainWindowRunTest {
protected:
    void SetUp() override
    {
        MainWindowRunTest::SetUp();
        SKIP_WITHOUT_DESKTOP();
        files.write(QStringLiteral("a.txt"));
        files.write(QStringLiteral("b.txt"));
    }

    static QImage look(QWidget* w) { return w->grab().toImage(); }
    static QWidget* focus() { return QApplication::focusWidget(); }
};

TEST_F(FocusOnDesktop, TheFocusTheProgramMovesShowsItsFrame)
{
    for (const bool skin : {true, false}) {
        SCOPED_TRACE(skin ? "skin on" : "skin off");
        files.write(QStringLiteral("a.txt"));
        w = std::make_unique<MainWindow>();
        w->setUp();
        w->patternEditor()->pattern() = {newPatternItem(PatternItemType::Text, QStringLiteral("k_")),
                                         newPatternItem(PatternItemType::SourceName, QString()),
                                         newPatternItem(PatternItemType::Text, QStringLiteral(".")),
                                         newPatternItem(PatternItemType::Extension, QString())};
        showFramed(w.get());
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        if (skinBox()->isChecked() != skin)
            QTest::mouseClick(skinBox(), Qt::LeftButton);
        // A mouse click leaves no keyboard focus frame anywhere; the folder
        // is typed and loaded with Enter.
        QTest::mouseClick(sourceFolderEdit(), Qt::LeftButton);
        QTest::keyClicks(sourceFolderEdit(), files.path());
        QTest::keyClick(sourceFolderEdit(), Qt::Key_Return);
        // Each step's button has the focus; Space goes on to the next step.
        for (QPushButton* expected : {previewButton(), renameButton(), undoButton()}) {
            SCOPED_TRACE(expected->objectName().toStdString());
            ASSERT_EQ(focus(), expected);
            QTest::qWait(30);
            QStyleOptionButton option;
            option.initFrom(expected);
            EXPECT_TRUE(option.state & QStyle::State_HasFocus);
            EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
            const QImage shown = look(expected);
            // The same button without the focus: the frame was drawn.
            expected->clearFocus();
            const QImage without = look(expected);
            EXPECT_NE(shown, without) << "no focus frame drawn";
            // Given back in a window where no keyboard move happened (as
            // after mouse use alone), the focus draws no frame: what the next
            // step shows comes from the program's move alone.
            w->setAttribute(Qt::WA_KeyboardFocusChange, false);
            expected->setFocus(Qt::MouseFocusReason);
            EXPECT_EQ(look(expected), without);
            QTest::keyClick(expected, Qt::Key_Space);
        }
        EXPECT_EQ(files.files(), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
}  // namespace brindle::test

// Where the program moves the focus after a command (Preview after a load,
// Rename after a preview, Undo after a run), the focus frame shows at once,
// as after a keyboard move: the button the focus is on looks different from
// the same button without it, with the skin on and off. A text field or a
// list that Tab moves into shows a frame too, measured on the pixels around
// its edge, away from the caret, with the skin on and off, on a light and a
// dark desktop.
#include <QComboBox>
#include <QImage>
#include <QStyleOptionButton>

#include "desktop_fixture.h"
#include "mainwindow/widgets/main_window_fixture.h"
#include "mainwindow/widgets/manual_fixture.h"
#include "naming/pattern_items.h"
#include "mainwindow/widgets/skin.h"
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

    // How a control's frame changes with the focus: of the pixels along its
    // edge, two deep (where a frame is drawn, clear of the text and the
    // caret inside), those whose colour focused stands out from their
    // colour unfocused by at least `contrast`.
    struct FrameChange {
        int changed = 0;
        int perimeter = 0;  // one pixel all round
    };
    static FrameChange frameChange(const QImage& focused, const QImage& unfocused, double contrast)
    {
        const QImage a = focused.convertToFormat(QImage::Format_RGB32);
        const QImage b = unfocused.convertToFormat(QImage::Format_RGB32);
        FrameChange c;
        c.perimeter = 2 * a.width() + 2 * a.height() - 4;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const int depth = std::min(std::min(x, a.width() - 1 - x), std::min(y, a.height() - 1 - y));
                if (depth < 2 && contrastRatio(QColor::fromRgb(a.pixel(x, y)), QColor::fromRgb(b.pixel(x, y))) >= contrast)
                    ++c.changed;
            }
        return c;
    }

    // Moves the focus by Tab keys, as a user does, until `target` has it.
    static bool tabInto(QWidget* target)
    {
        for (int i = 0; i < 80 && focus() != target; ++i)
            QTest::keyClick(focus(), Qt::Key_Tab);
        return focus() == target;
    }

    // Each kind of field, tabbed into and out of on the window as it starts,
    // with the skin on and off: a frame shows all round it. The skin's own
    // frame stands out by 3:1, as a focus frame should; without the skin the
    // platform draws its own, which must at least be plain to see.
    void expectFieldsShowAFocusFrame()
    {
        for (const bool skin : {true, false}) {
            SCOPED_TRACE(skin ? "skin on" : "skin off");
            w = std::make_unique<MainWindow>();
            w->setUp();
            showFramed(w.get());
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            if (skinBox()->isChecked() != skin)
                QTest::mouseClick(skinBox(), Qt::LeftButton);
            ASSERT_EQ(skinBox()->isChecked(), skin);
            sourceFolderEdit()->setFocus(Qt::TabFocusReason);
            for (QWidget* field : {static_cast<QWidget*>(includeMaskEdit()), control<QWidget>("groupByList")}) {
                SCOPED_TRACE(field->objectName().toStdString());
                ASSERT_TRUE(tabInto(field));
                const QImage focused = look(field);
                QTest::keyClick(field, Qt::Key_Tab);
                ASSERT_NE(focus(), field);
                const QImage unfocused = look(field);
                // Nine in ten of a line all round: a rounded corner may
                // blend; a caret that reached the edge would add a few
                // pixels, never a frame.
                const FrameChange c = frameChange(focused, unfocused, skin ? 3.0 : 2.0);
                EXPECT_GE(c.changed, c.perimeter * 9 / 10) << "no focus frame all round: " << c.changed << " of "
                                                           << c.perimeter << " edge pixels changed";
                sourceFolderEdit()->setFocus(Qt::TabFocusReason);
            }
            EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        }
    }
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

TEST_F(FocusOnDesktop, AFieldTabbedIntoShowsAFrameOnALightDesktop)
{
    EXPECT_TRUE(manualSection(QStringLiteral("Keyboard"))
                    .contains(QStringLiteral("A text field or list that Tab reaches shows a frame around it")))
        << "the manual's \"Keyboard\" no longer promises the frame measured here";
    expectFieldsShowAFocusFrame();
}

TEST_F(FocusOnDesktop, AFieldTabbedIntoShowsAFrameOnADarkDesktop)
{
    const QPalette desktop = QApplication::palette();
    QApplication::setPalette(darkDesktopPalette());
    expectFieldsShowAFocusFrame();
    w.reset();
    applySkin(false);
    QApplication::setPalette(desktop);
}

// The desktop's own dark theme, through Qt's GTK platform theme.
class FocusOnGtkDark : public FocusOnDesktop {};

TEST_F(FocusOnGtkDark, AFieldTabbedIntoShowsAFrameWithTheDarkGtkTheme)
{
    if (QApplication::palette().color(QPalette::Window).lightness() >= 128)
        GTEST_SKIP() << "the GTK platform theme gave no dark palette (is qt6-gtk-platformtheme installed?)";
    expectFieldsShowAFocusFrame();
}

}  // namespace
}  // namespace brindle::test

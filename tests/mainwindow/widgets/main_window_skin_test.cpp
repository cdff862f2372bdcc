// Switching the skin off gives every control the plain look again, so that a
// disabled button looks disabled.
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "mainwindow/widgets/skin.h"

namespace brindle::test {
namespace {

TEST_F(MainWindowTest, WithoutTheSkinEveryControlTakesThePlainColoursAgain)
{
    w->setUp();  // every start shows the skin
    ASSERT_TRUE(skinBox()->isChecked());
    w->show();
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    ASSERT_FALSE(skinBox()->isChecked());
    const QPalette plain = QApplication::palette();
    for (QPushButton* b : {loadButton(), renameButton(), cancelButton(), aboutButton()}) {
        EXPECT_EQ(b->palette().color(QPalette::Button), plain.color(QPalette::Button))
            << b->objectName().toStdString();
        EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  plain.color(QPalette::Disabled, QPalette::ButtonText))
            << b->objectName().toStdString();
    }
    // And back: the skin's own colour for a disabled caption.
    skinBox()->setChecked(true);
    EXPECT_EQ(renameButton()->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0x8d, 0x9b, 0xb0));
    skinBox()->setChecked(false);
    EXPECT_EQ(renameButton()->palette().color(QPalette::Disabled, QPalette::ButtonText),
              plain.color(QPalette::Disabled, QPalette::ButtonText));
}

TEST_F(MainWindowTest, WithoutTheSkinADarkDesktopStaysDark)
{
    // The desktop's palette before the program shows its skin: dark.
    applySkin(false);
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    w->setUp();  // every start shows the skin
    w->show();
    EXPECT_NE(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
    QTest::mouseClick(skinBox(), Qt::LeftButton);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), dark.color(QPalette::Window));
    EXPECT_EQ(QApplication::palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
    EXPECT_EQ(loadButton()->palette().color(QPalette::Button), dark.color(QPalette::Button));
    QApplication::setPalette(before);
}

}  // namespace
}  // namespace brindle::test

// Switching the skin off gives every control the plain look again, so that a
// disabled button looks disabled.
#include <QCheckBox>
#include <QPushButton>

#include "main_window_fixture.h"

namespace brindle::test {
namespace {

TEST_F(MainWindowTest, WithoutTheSkinEveryControlTakesThePlainColoursAgain)
{
    w->setUp();  // the set-up shows the skin, then applies the unchecked box
    ASSERT_FALSE(skinBox()->isChecked());
    w->show();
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

}  // namespace
}  // namespace brindle::test

// Switching the skin off gives every control the plain look again, so that a
// disabled button looks disabled.
#include <QCheckBox>
#include <QPushButton>

#include "main_window_fixture.h"

namespace brindle::test {
namespace {

TEST_F(MainWindowTest, WithoutTheSkinEveryControlTakesThePlainColoursAgain)
{
    w->Form_Load();  // the set-up shows the skin, then applies the unchecked box
    ASSERT_FALSE(w->chEnableSkin->isChecked());
    w->show();
    const QPalette plain = QApplication::palette();
    for (QPushButton* b : {w->bnLoadFileList, w->bnRename, w->bnCancel, w->bnAbout}) {
        EXPECT_EQ(b->palette().color(QPalette::Button), plain.color(QPalette::Button))
            << b->objectName().toStdString();
        EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  plain.color(QPalette::Disabled, QPalette::ButtonText))
            << b->objectName().toStdString();
    }
    // And back: the skin's own colour for a disabled caption.
    w->chEnableSkin->setChecked(true);
    EXPECT_EQ(w->bnRename->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(0x8d, 0x9b, 0xb0));
    w->chEnableSkin->setChecked(false);
    EXPECT_EQ(w->bnRename->palette().color(QPalette::Disabled, QPalette::ButtonText),
              plain.color(QPalette::Disabled, QPalette::ButtonText));
}

}  // namespace
}  // namespace brindle::test

// A custom text becomes a tab's caption as typed: an "&" in it is shown, not
// taken as the mark of a shortcut letter.
#include <QAccessible>
#include <QAction>
#include <QMenu>

#include "pattern_editor_fixture.h"
#include "naming/widgets/custom_text_dialog.h"

namespace brindle::test {
namespace {

TEST_F(PatternEditorTest, ACustomTextWithAnAmpersandShowsAsTyped)
{
    load(false);
    QAction* right = menuEntry(*insertMenu(true), QStringLiteral("Custom text"));
    ASSERT_NE(right, nullptr);
    answerNextDialog<CustomTextDialog>([](CustomTextDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>(), QStringLiteral("R&D"));
        clickButton(d, QStringLiteral("OK"));
    });
    right->trigger();
    ASSERT_EQ(patternTabs()->count(), 1);
    EXPECT_EQ(editor->pattern()[0].text, QStringLiteral("R&D"));
    // What the tab shows (and a screen reader reads): the text with its "&".
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(patternTabs());
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->childCount(), 1);
    EXPECT_EQ(strip->child(0)->text(QAccessible::Name), QStringLiteral("R&D"));
    // No letter of it became a shortcut.
    EXPECT_EQ(patternTabs()->tabText(0), QStringLiteral("R&&D"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace brindle::test

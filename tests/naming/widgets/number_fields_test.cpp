// The digits-only fields (N and K of the three name panes, the counter's
// "Start with:") reached with real keys, composed text and the clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "pattern_editor_fixture.h"

using namespace brindle;
using brindle::test::PatternEditorTest;

namespace {

// Leaves a field the way the focus leaving it does.
void leave(QLineEdit* field) { emit field->editingFinished(); }

// The Delete key as X11 delivers it: its event text is U+007F.
void pressDeleteAsX11(QLineEdit* field)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

// Text an input method commits (a dead key, a compose sequence).
void compose(QLineEdit* field, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(field, &event);
}

void paste(QLineEdit* field, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

class NumberFieldsTest : public PatternEditorTest {
protected:
    // The field, focused with its text selected, as a click into it leaves it.
    QLineEdit* open(const NumberField& f)
    {
        QLineEdit* field = numberField(f);
        field->setFocus();
        field->selectAll();
        return field;
    }
};

}  // namespace

TEST_F(NumberFieldsTest, DeleteBackspaceAndTheCursorKeysWorkInEveryDigitsOnlyField)
{
    loadNumberFieldItems();
    for (const NumberField& f : numberFields()) {
        QLineEdit* field = open(f);
        QTest::keyClicks(field, QStringLiteral("12345"));
        ASSERT_EQ(field->text(), QStringLiteral("12345")) << f.pane << " " << f.name;
        QTest::keyClick(field, Qt::Key_Home);
        pressDeleteAsX11(field);
        EXPECT_EQ(field->text(), QStringLiteral("2345")) << f.pane << " " << f.name;
        QTest::keyClick(field, Qt::Key_Delete);
        EXPECT_EQ(field->text(), QStringLiteral("345")) << f.pane << " " << f.name;
        QTest::keyClick(field, Qt::Key_Right);
        QTest::keyClick(field, Qt::Key_Delete, Qt::NoModifier);
        EXPECT_EQ(field->text(), QStringLiteral("35")) << f.pane << " " << f.name;
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("a-.7"));  // only the digit gets in
        EXPECT_EQ(field->text(), QStringLiteral("37")) << f.pane << " " << f.name;
        EXPECT_TRUE(field->isModified());
        QTest::keyClick(field, Qt::Key_Return);  // stores the number as leaving the field does
        EXPECT_EQ(stored(f), 37) << f.pane << " " << f.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NumberFieldsTest, ComposedTextPassesTheSameCheckAsTypedText)
{
    loadNumberFieldItems();
    const std::vector<NumberField> fields = numberFields();
    // One field of the name panes and the counter's start.
    for (const NumberField& f : {fields[0], fields[9]}) {
        QLineEdit* field = open(f);
        QTest::keyClicks(field, QStringLiteral("3"));
        compose(field, QStringLiteral("\u00e9"));  // é from a dead key
        compose(field, QStringLiteral("\uff15"));  // a full-width 5
        EXPECT_EQ(field->text(), QStringLiteral("3")) << f.name;
        compose(field, QStringLiteral("4"));
        EXPECT_EQ(field->text(), QStringLiteral("34")) << f.name;
        leave(field);
        EXPECT_EQ(stored(f), 34) << f.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NumberFieldsTest, APasteIsTakenWholeAndTheFieldKeepsTheNumberItReadsAs)
{
    loadNumberFieldItems();
    struct Case {
        const char* pasted;
        const char* shown;  // right after the paste
        int32_t stored;     // once the field is left
    };
    const Case cases[] = {
        {"12ab", "12", 12},  {"&H1F", "31", 31}, {"&o17", "15", 15},  {"7.5", "8", 8},  {"-2", "0", 0},
        {" 5", "5", 5},      {"ab", "0", 0},     {"007", "7", 7},
        {"99999999999", "34", 34},  // beyond the fields' range: the paste changes nothing
    };
    for (const NumberField& f : numberFields()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.pane) + " " + f.name + " " + c.pasted);
            QLineEdit* field = open(f);
            QTest::keyClicks(field, QStringLiteral("34"));
            field->selectAll();
            paste(field, QString::fromLatin1(c.pasted));
            EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_EQ(stored(f), c.stored);
        }
        // A paste goes where the cursor is, and typed keys stay digits only.
        QLineEdit* field = open(f);
        QTest::keyClicks(field, QStringLiteral("3x4"));
        paste(field, QStringLiteral("56"));
        EXPECT_EQ(field->text(), QStringLiteral("3456")) << f.name;
        QTest::keyClick(field, Qt::Key_Home);
        paste(field, QStringLiteral("9"));
        EXPECT_EQ(field->text(), QStringLiteral("93456")) << f.name;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(stored(f), 93456) << f.name;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(NumberFieldsTest, TheCounterSampleShowsTheStartTheFieldWillStore)
{
    loadNumberFieldItems();
    const CounterPane c = counterPane();
    c.digitsList->setCurrentIndex(3);  // four digits
    const NumberField start = numberFields()[9];
    QLineEdit* field = open(start);
    QTest::keyClicks(field, QStringLiteral("7"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0007"));
    paste(field, QStringLiteral(".5"));  // 7.5: the number it reads as is 8
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0008"));
    leave(field);
    EXPECT_EQ(stored(start), 8);
    // A text the program puts in reads as the number it stores, also when
    // the field is left with a key.
    field->setText(QStringLiteral("7.5"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0008"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), QStringLiteral("8"));
    EXPECT_EQ(stored(start), 8);
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0008"));
    // Too large: the sample keeps the start the item holds.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("99999999999"));
    EXPECT_EQ(c.sampleLabel->text(), QStringLiteral("Example: 0008"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

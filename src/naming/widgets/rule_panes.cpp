#include "naming/widgets/rule_panes.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

#include "app/path_helpers.h"
#include "app/widgets/named_controls.h"
#include "naming/rule_fields.h"

namespace brindle {

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = named(new QLabel(caption, parent), name);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QComboBox* choiceList(QWidget* parent, const QString& name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(false);
    // Long entries ("Remove N characters from the start and K from the end")
    // must not widen the pane; the open list shows them whole.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

QLineEdit* field(QWidget* parent, const QString& name)
{
    return named(new QLineEdit(parent), name);
}

// Drops typed characters that a file name cannot hold, after the warning,
// before they reach the field. Pasted and composed text is checked by the
// field's change handler.
class FileNameKeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Editing keys and shortcuts (paste among them) carry control codes or no text.
        if (t.isEmpty() || t.at(0).unicode() < 32)
            return false;
        return containsInvalidFileChars(t);  // warns before the character is dropped
    }
};

// A digits-only field takes a change only when it then holds digits alone.
// The check is on the text a change would leave, not on a key's event text
// (the Delete key's is U+007F under X11), so Delete, Backspace and the other
// editing keys always work, and typed, composed and pasted text pass the same
// check: a letter, a sign or a "7.5" never gets in.
class DigitsOnlyValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        for (QChar c : input)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
        return Acceptable;
    }
    // A text the program put into the field (not typed) becomes the number it
    // reads as when the field is left, so that leaving it still stores it.
    void fixup(QString& input) const override
    {
        const NumberEntry entry = normaliseNumberEntry(input, 0);
        if (!entry.keptCurrent)
            input = entry.text;
    }
};

// Pastes into a digits-only field: the clipboard's text goes in whole where
// the cursor or the selection is, and the field then holds the number that
// text reads as, which the validator takes. A number beyond the fields' range
// leaves the field as it was.
void pasteNumber(QLineEdit* field)
{
    if (field->isReadOnly())
        return;
    QString text = field->text();
    int at = field->cursorPosition();
    if (field->hasSelectedText()) {
        at = field->selectionStart();
        text.remove(at, field->selectedText().size());
    }
    text.insert(at, QGuiApplication::clipboard()->text());
    const NumberEntry entry = normaliseNumberEntry(text, 0);
    if (entry.keptCurrent)
        return;
    // As an edit of the user's: the change handler runs and Undo takes it back.
    field->selectAll();
    field->insert(entry.text);
}

// Sends a digits-only field's paste shortcuts and its menu's Paste to
// pasteNumber; the validator would refuse most pasted texts as they stand.
class NumberPasteFilter final : public QObject {
public:
    explicit NumberPasteFilter(QLineEdit* field) : QObject(field), field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            pasteNumber(field_);
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void showMenu(const QPoint& at)
    {
        QMenu* menu = field_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, field_, [field = field_] { pasteNumber(field); });
        }
        menu->popup(at);
    }

    QLineEdit* field_;
};

}  // namespace

NameRulePane buildNameRulePane(QGroupBox* pane, NameBlock block)
{
    NameRulePane p;
    p.caseLabel = label(pane, QStringLiteral("caseLabel"), QStringLiteral("Letter case"));
    p.caseList = choiceList(pane, QStringLiteral("caseList"));
    p.caseLabel->setBuddy(p.caseList);
    p.rulePages = named(new QTabWidget(pane), QStringLiteral("rulePages"));

    auto* remove = new QWidget;
    p.removeModeList = choiceList(remove, QStringLiteral("removeModeList"));
    p.removeNLabel = label(remove, QStringLiteral("removeNLabel"), QStringLiteral("N:"));
    p.removeNEdit = field(remove, QStringLiteral("removeNEdit"));
    p.removeKLabel = label(remove, QStringLiteral("removeKLabel"), QStringLiteral("K:"));
    p.removeKEdit = field(remove, QStringLiteral("removeKEdit"));
    p.removeTextLabel = label(remove, QStringLiteral("removeTextLabel"), QStringLiteral("Text:"));
    p.removeTextEdit = field(remove, QStringLiteral("removeTextEdit"));
    auto* removeGrid = new QGridLayout(remove);
    removeGrid->addWidget(p.removeModeList, 0, 0, 1, 4);
    removeGrid->addWidget(p.removeNLabel, 1, 0);
    removeGrid->addWidget(p.removeNEdit, 1, 1);
    removeGrid->addWidget(p.removeKLabel, 1, 2);
    removeGrid->addWidget(p.removeKEdit, 1, 3);
    // The text to remove stands where N and K stand; a mode shows one or the other.
    removeGrid->addWidget(p.removeTextLabel, 1, 0);
    removeGrid->addWidget(p.removeTextEdit, 1, 1, 1, 3);
    if (block == NameBlock::SourceName) {
        p.resetButton = named(new QPushButton(QStringLiteral("reset"), remove), QStringLiteral("resetButton"));
        removeGrid->addWidget(p.resetButton, 2, 3, Qt::AlignRight);
    }
    removeGrid->setRowStretch(3, 1);

    auto* replace = new QWidget;
    p.replaceWhatLabel = label(replace, QStringLiteral("replaceWhatLabel"), QStringLiteral("Replace:"));
    p.replaceWhatEdit = field(replace, QStringLiteral("replaceWhatEdit"));
    p.replaceWithLabel = label(replace, QStringLiteral("replaceWithLabel"), QStringLiteral("With:"));
    p.replaceWithEdit = field(replace, QStringLiteral("replaceWithEdit"));
    auto* replaceGrid = new QGridLayout(replace);
    replaceGrid->addWidget(p.replaceWhatLabel, 0, 0);
    replaceGrid->addWidget(p.replaceWhatEdit, 0, 1);
    replaceGrid->addWidget(p.replaceWithLabel, 1, 0);
    replaceGrid->addWidget(p.replaceWithEdit, 1, 1);
    replaceGrid->setRowStretch(2, 1);

    auto* add = new QWidget;
    p.addModeList = choiceList(add, QStringLiteral("addModeList"));
    p.addText1Label = label(add, QStringLiteral("addText1Label"), QStringLiteral("Text1:"));
    p.addText1Edit = field(add, QStringLiteral("addText1Edit"));
    p.addText2Label = label(add, QStringLiteral("addText2Label"), QStringLiteral("Text2:"));
    p.addText2Edit = field(add, QStringLiteral("addText2Edit"));
    p.addNLabel = label(add, QStringLiteral("addNLabel"), QStringLiteral("N:"));
    p.addNEdit = field(add, QStringLiteral("addNEdit"));
    auto* addGrid = new QGridLayout(add);
    addGrid->addWidget(p.addModeList, 0, 0, 1, 2);
    addGrid->addWidget(p.addText1Label, 1, 0);
    addGrid->addWidget(p.addText1Edit, 1, 1);
    addGrid->addWidget(p.addText2Label, 2, 0);
    addGrid->addWidget(p.addText2Edit, 2, 1);
    // N lies over the second text; a mode shows one of them.
    addGrid->addWidget(p.addNLabel, 2, 0);
    addGrid->addWidget(p.addNEdit, 2, 1);
    addGrid->setRowStretch(3, 1);

    p.rulePages->addTab(remove, QStringLiteral("Remove"));
    p.rulePages->addTab(replace, QStringLiteral("Replace"));
    p.rulePages->addTab(add, QStringLiteral("Add / Insert"));

    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(p.caseLabel);
    caseRow->addWidget(p.caseList, 1);
    auto* column = new QVBoxLayout(pane);
    column->addLayout(caseRow);
    column->addWidget(p.rulePages);

    for (QLineEdit* numberEdit : {p.removeNEdit, p.removeKEdit, p.addNEdit})
        filterDigitsOnly(numberEdit);
    for (QLineEdit* textEdit : {p.replaceWithEdit, p.addText1Edit, p.addText2Edit})
        filterFileNameChars(textEdit);
    // Until an item is loaded no mode is chosen: no parameter shows.
    showRemoveParameters(p, RemoveMode::Nothing);
    showAddParameters(p, AddMode::Nothing);
    return p;
}

DatePane buildDatePane(QGroupBox* pane)
{
    DatePane d;
    auto* grid = new QGridLayout(pane);
    for (int i = 0; i < 3; ++i) {
        d.partLists[size_t(i)] = choiceList(pane, QStringLiteral("partList%1").arg(i));
        d.partLists[size_t(i)]->setMinimumContentsLength(4);
        grid->addWidget(d.partLists[size_t(i)], 0, i);
    }
    d.separatorLabel = label(pane, QStringLiteral("separatorLabel"), QStringLiteral("Separator:"));
    d.separatorEdit = field(pane, QStringLiteral("separatorEdit"));
    d.separatorLabel->setBuddy(d.separatorEdit);
    d.sampleLabel = label(pane, QStringLiteral("sampleLabel"), QStringLiteral("Example: "));
    grid->addWidget(d.separatorLabel, 1, 0);
    grid->addWidget(d.separatorEdit, 1, 1);
    grid->addWidget(d.sampleLabel, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    filterFileNameChars(d.separatorEdit);
    return d;
}

CounterPane buildCounterPane(QGroupBox* pane)
{
    CounterPane c;
    c.startLabel = label(pane, QStringLiteral("startLabel"), QStringLiteral("Start with:"));
    c.startEdit = field(pane, QStringLiteral("startEdit"));
    c.startEdit->setText(QStringLiteral("1"));
    c.startLabel->setBuddy(c.startEdit);
    c.digitsLabel = label(pane, QStringLiteral("digitsLabel"), QStringLiteral("Number of digits:"));
    c.digitsList = choiceList(pane, QStringLiteral("digitsList"));
    c.digitsList->setMinimumContentsLength(3);
    c.digitsLabel->setBuddy(c.digitsList);
    c.restartPerGroupBox = named(new QCheckBox(QStringLiteral("Reset counter for each group in file list"), pane),
                                 QStringLiteral("restartPerGroupBox"));
    c.sampleLabel = label(pane, QStringLiteral("sampleLabel"), QStringLiteral("Example: "));
    c.noteLabel = label(pane, QStringLiteral("noteLabel"),
                        QStringLiteral("Note: counter increment depends on sort order in file list."));
    c.noteLabel->setWordWrap(true);
    auto* grid = new QGridLayout(pane);
    grid->addWidget(c.startLabel, 0, 0);
    grid->addWidget(c.startEdit, 0, 1);
    grid->addWidget(c.digitsLabel, 1, 0);
    grid->addWidget(c.digitsList, 1, 1);
    grid->addWidget(c.restartPerGroupBox, 2, 0, 1, 2);
    grid->addWidget(c.sampleLabel, 3, 0, 1, 2);
    grid->addWidget(c.noteLabel, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
    filterDigitsOnly(c.startEdit);
    return c;
}

void fillChoiceList(QComboBox* list, const QStringList& texts)
{
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(texts);
    list->setCurrentIndex(-1);
}

void showRemoveParameters(NameRulePane& pane, RemoveMode mode)
{
    const std::optional<RemoveParameters> shown = removeParametersShown(mode);
    if (!shown)
        return;
    pane.removeNLabel->setVisible(shown->showsN);
    pane.removeNEdit->setVisible(shown->showsN);
    pane.removeKLabel->setVisible(shown->showsK);
    pane.removeKEdit->setVisible(shown->showsK);
    pane.removeTextLabel->setVisible(shown->showsText);
    pane.removeTextEdit->setVisible(shown->showsText);
}

void showAddParameters(NameRulePane& pane, AddMode mode)
{
    const std::optional<AddParameters> shown = addParametersShown(mode);
    if (!shown)
        return;
    pane.addText1Label->setVisible(shown->showsText1);
    pane.addText1Edit->setVisible(shown->showsText1);
    if (!shown->text1Caption.isEmpty())
        pane.addText1Label->setText(shown->text1Caption);
    pane.addText2Label->setVisible(shown->showsText2);
    pane.addText2Edit->setVisible(shown->showsText2);
    pane.addNLabel->setVisible(shown->showsN);
    pane.addNEdit->setVisible(shown->showsN);
}

void filterDigitsOnly(QLineEdit* field)
{
    field->setValidator(new DigitsOnlyValidator(field));
    field->installEventFilter(new NumberPasteFilter(field));
}

void filterFileNameChars(QLineEdit* field)
{
    field->installEventFilter(new FileNameKeyFilter(field));
}

}  // namespace brindle

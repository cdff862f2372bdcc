/*
 * Builds the rule editor's option-pane controls into group boxes that the window hands in, giving
 * each control the object name the rest of the program looks it up by. In a name pane the N and K
 * fields share grid cells with the text field, and the Text2 and N fields share cells too.
 * showCutParameters and showAddParameters then decide, from the tables in rule_fields, which of
 * the overlapping pair is visible. Lists start empty and are filled later through fillChoiceList.
 * Key filters attached to the fields drop unwanted typed characters.
 */
#include "rules/widgets/rule_panes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/path_helpers.h"
#include "rules/rule_fields.h"

namespace brindle {

namespace {

// Sets the object name and returns the same pointer, so a control can be created and named in one
// expression.
template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = named(new QLabel(caption, parent), name);
    // Plain text keeps a caption shown literally, including captions set later by
    // showAddParameters.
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
    // Twelve characters is the narrowest a list may become. The date-part and digit lists lower
    // this for their short entries.
    c->setMinimumContentsLength(12);
    return c;
}

QLineEdit* field(QWidget* parent, const QString& name)
{
    return named(new QLineEdit(parent), name);
}

// Drops typed characters the field does not take, before they reach it.
class KeyFilter final : public QObject {
public:
    enum class Kind { Digits, FileName };
    KeyFilter(QObject* parent, Kind kind) : QObject(parent), kind_(kind) {}

protected:
    // Returns true to swallow a key press. Every other event goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Editing keys and shortcuts (paste among them) carry control codes or no text.
        if (t.isEmpty() || t.at(0).unicode() < 32)
            return false;
        if (kind_ == Kind::Digits)
            return !(t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9'));
        return ContainsInvalidFileChars(t);  // warns before the character is dropped
    }

private:
    Kind kind_;
};

}  // namespace

QString blockName(NameBlock block)
{
    switch (block) {
    case NameBlock::File: return QStringLiteral("File");
    case NameBlock::Ext: return QStringLiteral("Ext");
    case NameBlock::Parent: return QStringLiteral("ParentFolder");
    }
    return QString();
}

NameRulePane buildNameRulePane(QGroupBox* pane, NameBlock block)
{
    // x is the block's letters used in the names: "Ext" gives cmbCutExt, fdCutExtN and
    // fdAddExtText1.
    const QString x = blockName(block);
    const bool file = block == NameBlock::File;
    NameRulePane p;
    p.lbCase = label(pane, QStringLiteral("lbCase") + x, QStringLiteral("Letter case"));
    // The source-name block keeps the older names cmbCaseOldFile, fdReplace1 and fdReplace2. Other
    // blocks add their letters, as in cmbCaseExt and fdReplaceExt1.
    p.cmbCase = choiceList(pane, file ? QStringLiteral("cmbCaseOldFile") : QStringLiteral("cmbCase") + x);
    p.lbCase->setBuddy(p.cmbCase);
    const char* pagesName = block == NameBlock::File ? "TabControl1" : block == NameBlock::Ext ? "TabControl3" : "TabControl4";
    p.pages = named(new QTabWidget(pane), QString::fromLatin1(pagesName));

    // The page widgets start without a parent; addTab later makes the tab widget their parent.
    auto* remove = new QWidget;
    p.cmbCut = choiceList(remove, QStringLiteral("cmbCut") + x);
    p.lbCutN = label(remove, QStringLiteral("lbCut%1N").arg(x), QStringLiteral("N:"));
    p.fdCutN = field(remove, QStringLiteral("fdCut%1N").arg(x));
    // The K label and field are named with "X", for example fdCutFileX.
    p.lbCutK = label(remove, QStringLiteral("lbCut%1X").arg(x), QStringLiteral("K:"));
    p.fdCutK = field(remove, QStringLiteral("fdCut%1X").arg(x));
    p.lbCutText = label(remove, QStringLiteral("lbCut%1Text").arg(x), QStringLiteral("Text:"));
    p.fdCutText = field(remove, QStringLiteral("fdCut%1Text").arg(x));
    auto* rg = new QGridLayout(remove);
    rg->addWidget(p.cmbCut, 0, 0, 1, 4);
    rg->addWidget(p.lbCutN, 1, 0);
    rg->addWidget(p.fdCutN, 1, 1);
    rg->addWidget(p.lbCutK, 1, 2);
    rg->addWidget(p.fdCutK, 1, 3);
    // The text to remove stands where N and K stand; a mode shows one or the other.
    rg->addWidget(p.lbCutText, 1, 0);
    rg->addWidget(p.fdCutText, 1, 1, 1, 3);
    if (file) {
        // Only the source-name block gets a reset button, named Command1, so p.reset stays nullptr
        // for the other blocks.
        p.reset = named(new QPushButton(QStringLiteral("reset"), remove), QStringLiteral("Command1"));
        rg->addWidget(p.reset, 2, 3, Qt::AlignRight);
    }
    rg->setRowStretch(3, 1);

    auto* replace = new QWidget;
    const QString replaceName = file ? QStringLiteral("fdReplace") : QStringLiteral("fdReplace") + x;
    p.lbReplaceWhat = label(replace, QStringLiteral("lbReplace%1What").arg(x), QStringLiteral("Replace:"));
    p.fdReplaceWhat = field(replace, replaceName + QLatin1Char('1'));
    p.lbReplaceWith = label(replace, QStringLiteral("lbReplace%1With").arg(x), QStringLiteral("With:"));
    p.fdReplaceWith = field(replace, replaceName + QLatin1Char('2'));
    auto* pg = new QGridLayout(replace);
    pg->addWidget(p.lbReplaceWhat, 0, 0);
    pg->addWidget(p.fdReplaceWhat, 0, 1);
    pg->addWidget(p.lbReplaceWith, 1, 0);
    pg->addWidget(p.fdReplaceWith, 1, 1);
    pg->setRowStretch(2, 1);

    auto* add = new QWidget;
    p.cmbAdd = choiceList(add, QStringLiteral("cmbAdd") + x);
    p.lbAddText1 = label(add, QStringLiteral("lbAdd%1Text1").arg(x), QStringLiteral("Text1:"));
    p.fdAddText1 = field(add, QStringLiteral("fdAdd%1Text1").arg(x));
    p.lbAddText2 = label(add, QStringLiteral("lbAdd%1Text2").arg(x), QStringLiteral("Text2:"));
    p.fdAddText2 = field(add, QStringLiteral("fdAdd%1Text2").arg(x));
    p.lbAddN = label(add, QStringLiteral("lbAdd%1N").arg(x), QStringLiteral("N:"));
    p.fdAddN = field(add, QStringLiteral("fdAdd%1N").arg(x));
    auto* ag = new QGridLayout(add);
    ag->addWidget(p.cmbAdd, 0, 0, 1, 2);
    ag->addWidget(p.lbAddText1, 1, 0);
    ag->addWidget(p.fdAddText1, 1, 1);
    ag->addWidget(p.lbAddText2, 2, 0);
    ag->addWidget(p.fdAddText2, 2, 1);
    // N lies over the second text; a mode shows one of them.
    ag->addWidget(p.lbAddN, 2, 0);
    ag->addWidget(p.fdAddN, 2, 1);
    ag->setRowStretch(3, 1);

    p.pages->addTab(remove, QStringLiteral("Remove"));
    p.pages->addTab(replace, QStringLiteral("Replace"));
    p.pages->addTab(add, QStringLiteral("Add / Insert"));

    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(p.lbCase);
    caseRow->addWidget(p.cmbCase, 1);
    // Installs the pane's layout, so each group box should be built only once; Qt does not replace
    // an existing layout.
    auto* v = new QVBoxLayout(pane);
    v->addLayout(caseRow);
    v->addWidget(p.pages);

    // N and K are counts, so they take digits only. The replacement and added texts become part of
    // a file name, so they refuse characters a file name cannot hold.
    for (QLineEdit* n : {p.fdCutN, p.fdCutK, p.fdAddN})
        filterDigitsOnly(n);
    for (QLineEdit* t : {p.fdReplaceWith, p.fdAddText1, p.fdAddText2})
        filterFileNameChars(t);
    // Until an item is loaded no mode is chosen: no parameter shows.
    showCutParameters(p, 0);
    showAddParameters(p, 0);
    return p;
}

DatePane buildDatePane(QGroupBox* pane, bool today)
{
    // The today pane's names carry a "T": cmbTDate0 to cmbTDate2 against cmbDate0 to cmbDate2 for
    // the file-date pane.
    const QString t = today ? QStringLiteral("T") : QString();
    DatePane d;
    auto* g = new QGridLayout(pane);
    for (int i = 0; i < 3; ++i) {
        d.parts[size_t(i)] = choiceList(pane, QStringLiteral("cmb%1Date%2").arg(t).arg(i));
        d.parts[size_t(i)]->setMinimumContentsLength(4);
        g->addWidget(d.parts[size_t(i)], 0, i);
    }
    d.lbSeparator = label(pane, QStringLiteral("lb%1DateSeparator").arg(t), QStringLiteral("Separator:"));
    d.fdSeparator = field(pane, QStringLiteral("fd%1DateSeparator").arg(t));
    d.lbSeparator->setBuddy(d.fdSeparator);
    d.lbSample = label(pane, QStringLiteral("lb%1DateSample").arg(t), QStringLiteral("Example: "));
    g->addWidget(d.lbSeparator, 1, 0);
    g->addWidget(d.fdSeparator, 1, 1);
    g->addWidget(d.lbSample, 2, 0, 1, 3);
    g->setRowStretch(3, 1);
    // The three part lists share the width equally.
    for (int c = 0; c < 3; ++c)
        g->setColumnStretch(c, 1);
    filterFileNameChars(d.fdSeparator);
    return d;
}

CounterPane buildCounterPane(QGroupBox* pane)
{
    CounterPane c;
    c.lbStart = label(pane, QStringLiteral("lbStartValue"), QStringLiteral("Start with:"));
    c.fdStartValue = field(pane, QStringLiteral("fdStartValue"));
    // Starts at "1", matching the CounterStart default that newConstrItem gives a new counter.
    c.fdStartValue->setText(QStringLiteral("1"));
    c.lbStart->setBuddy(c.fdStartValue);
    c.lbRange = label(pane, QStringLiteral("lbRange"), QStringLiteral("Number of digits:"));
    c.cmbRange = choiceList(pane, QStringLiteral("cmbRange"));
    c.cmbRange->setMinimumContentsLength(3);
    c.lbRange->setBuddy(c.cmbRange);
    c.chResetCounter = named(new QCheckBox(QStringLiteral("Reset counter for each group in file list"), pane),
                             QStringLiteral("chResetCounter"));
    c.lbRangeSample = label(pane, QStringLiteral("lbRangeSample"), QStringLiteral("Example: "));
    c.lbNote = label(pane, QStringLiteral("lbCounterNote"),
                     QStringLiteral("Note: counter increment depends on sort order in file list."));
    c.lbNote->setWordWrap(true);
    auto* g = new QGridLayout(pane);
    g->addWidget(c.lbStart, 0, 0);
    g->addWidget(c.fdStartValue, 0, 1);
    g->addWidget(c.lbRange, 1, 0);
    g->addWidget(c.cmbRange, 1, 1);
    g->addWidget(c.chResetCounter, 2, 0, 1, 2);
    g->addWidget(c.lbRangeSample, 3, 0, 1, 2);
    g->addWidget(c.lbNote, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    // The digits filter lets no minus sign be typed, so a typed start value is never negative.
    filterDigitsOnly(c.fdStartValue);
    return c;
}

void fillChoiceList(QComboBox* list, const QStringList& texts)
{
    // The blocker also covers the clear and the reset to -1, and restores the list's former
    // blocking state when it goes out of scope.
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(texts);
    // An index of -1 leaves no entry chosen until an item is loaded.
    list->setCurrentIndex(-1);
}

void showCutParameters(NameRulePane& pane, int mode)
{
    const std::optional<CutParameters> shown = cutParametersShown(mode);
    if (!shown)
        return;
    // Each label is shown or hidden with its field, so no label is left beside a hidden field.
    pane.lbCutN->setVisible(shown->n);
    pane.fdCutN->setVisible(shown->n);
    pane.lbCutK->setVisible(shown->k);
    pane.fdCutK->setVisible(shown->k);
    pane.lbCutText->setVisible(shown->text);
    pane.fdCutText->setVisible(shown->text);
}

void showAddParameters(NameRulePane& pane, int mode)
{
    const std::optional<AddParameters> shown = addParametersShown(mode);
    if (!shown)
        return;
    pane.lbAddText1->setVisible(shown->text1);
    pane.fdAddText1->setVisible(shown->text1);
    // Only a mode that names a caption changes the Text1 label; the label keeps that caption until
    // another mode names a different one.
    if (!shown->text1Label.isEmpty())
        pane.lbAddText1->setText(shown->text1Label);
    pane.lbAddText2->setVisible(shown->text2);
    pane.fdAddText2->setVisible(shown->text2);
    pane.lbAddN->setVisible(shown->n);
    pane.fdAddN->setVisible(shown->n);
}

void filterDigitsOnly(QLineEdit* field)
{
    // The filter is parented to the field, so it is deleted with the field. Each call installs one
    // more filter.
    field->installEventFilter(new KeyFilter(field, KeyFilter::Kind::Digits));
}

void filterFileNameChars(QLineEdit* field)
{
    // The filter warns through ContainsInvalidFileChars and then drops the character.
    field->installEventFilter(new KeyFilter(field, KeyFilter::Kind::FileName));
}

}  // namespace brindle

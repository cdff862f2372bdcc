// The option panes' handlers: every edit writes its value into the record at
// the selected tab's position and marks the rules changed, so that Rename
// waits for the next preview.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/error.h"
#include "app/path_helpers.h"
#include "mainwindow/widgets/main_window.h"
#include "rules/rule_fields.h"

namespace brindle {

namespace {

QByteArray handlerName(const QObject* control, const char* event)
{
    return (QStringLiteral("Form1.") + control->objectName() + QLatin1Char('_') + QLatin1String(event)).toUtf8();
}

constexpr int32_t kErrOverflow = 6;

}  // namespace

namespace {

RuleBlock& blockOf(ConstrItem& item, NameBlock block)
{
    switch (block) {
    case NameBlock::File: return item.File;
    case NameBlock::Ext: return item.Ext;
    case NameBlock::Parent: break;
    }
    return item.Parent;
}

int32_t itemTypeOf(NameBlock block)
{
    switch (block) {
    case NameBlock::File: return kItemSourceName;
    case NameBlock::Ext: return kItemExtension;
    case NameBlock::Parent: break;
    }
    return kItemParentName;
}

}  // namespace

RuleBlock& MainWindow::selectedRuleBlock(NameBlock block) { return blockOf(selectedItem(), block); }

void MainWindow::connectNumberField(QLineEdit* f, int32_t itemType, std::function<int32_t&(ConstrItem&)> target)
{
    const QByteArray validate = handlerName(f, "Validate");
    auto commit = [this, f, itemType, target, validate] {
        eventGuard(validate.constData(), [&] {
            // A field left after its pane was hidden (another item is
            // selected by now) has nothing left to store into.
            const int i = tabConstructor->currentIndex();
            if (i < 0 || i >= int(arrConstr.size()) || arrConstr[size_t(i)].ItemType != itemType)
                return;
            const NumberEntry entry = normaliseNumberEntry(f->text());
            f->setText(entry.text);
            if (!entry.value)
                raiseError(kErrOverflow, QStringLiteral("Overflow"));
            target(selectedItem()) = *entry.value;
        });
    };
    // The number is stored when the field is left (or Enter is pressed).
    connect(f, &QLineEdit::editingFinished, this, commit);
    numberValidators_.append({f, commit});
}

void MainWindow::commitPendingNumbers()
{
    for (const auto& [field, commit] : numberValidators_)
        if (field->isModified())
            commit();
}

namespace {

// Typed characters that a name cannot hold are filtered as they come; pasted
// ones are dropped here, after the same warning, so that no part of a new
// name can hold them. True when the field's text was replaced.
bool droppedInvalidChars(QLineEdit* f, const QString& text)
{
    if (!ContainsInvalidFileChars(text))
        return false;
    f->setText(withoutInvalidFileChars(text));  // runs the change handler again with the clean text
    return true;
}

}  // namespace

void MainWindow::connectFileNameText(QLineEdit* f, std::function<QString&()> target)
{
    const QByteArray change = handlerName(f, "Change");
    connect(f, &QLineEdit::textChanged, this, [this, f, target, change](const QString& text) {
        eventGuard(change.constData(), [&] {
            if (droppedInvalidChars(f, text))
                return;
            markRulesChanged();
            target() = text;
        });
    });
}

void MainWindow::connectNameBlock(NameRulePane& p, NameBlock block)
{
    auto rules = [this, block]() -> RuleBlock& { return selectedRuleBlock(block); };

    const QByteArray caseH = handlerName(p.cmbCase, "Click");
    connect(p.cmbCase, &QComboBox::currentIndexChanged, this, [this, rules, caseH](int i) {
        eventGuard(caseH.constData(), [&] {
            markRulesChanged();
            if (i >= 0)
                rules().Case = i;
        });
    });
    const QByteArray cutH = handlerName(p.cmbCut, "Click");
    connect(p.cmbCut, &QComboBox::currentIndexChanged, this, [this, &p, rules, cutH](int i) {
        eventGuard(cutH.constData(), [&] {
            showCutParameters(p, i);
            markRulesChanged();
            if (i >= 0)
                rules().CutMode = i;
        });
    });
    const QByteArray addH = handlerName(p.cmbAdd, "Click");
    connect(p.cmbAdd, &QComboBox::currentIndexChanged, this, [this, &p, rules, addH](int i) {
        eventGuard(addH.constData(), [&] {
            showAddParameters(p, i);
            markRulesChanged();
            if (i >= 0)
                rules().AddMode = i;
        });
    });

    // Texts stored as typed, not trimmed. The text to remove and the text to
    // replace never reach a name, so they take any character.
    const auto plainText = [this](QLineEdit* f, std::function<QString&()> target) {
        const QByteArray h = handlerName(f, "Change");
        connect(f, &QLineEdit::textChanged, this, [this, target, h](const QString& text) {
            eventGuard(h.constData(), [&] {
                markRulesChanged();
                target() = text;
            });
        });
    };
    plainText(p.fdCutText, [rules]() -> QString& { return rules().CutText; });
    plainText(p.fdReplaceWhat, [rules]() -> QString& { return rules().ReplaceWhat; });
    connectFileNameText(p.fdReplaceWith, [rules]() -> QString& { return rules().ReplaceWith; });
    connectFileNameText(p.fdAddText1, [rules]() -> QString& { return rules().AddText1; });
    connectFileNameText(p.fdAddText2, [rules]() -> QString& { return rules().AddText2; });

    // Typing a number marks the rules changed at once; it is stored when left.
    for (QLineEdit* n : {p.fdCutN, p.fdCutK, p.fdAddN}) {
        const QByteArray h = handlerName(n, "Change");
        connect(n, &QLineEdit::textChanged, this, [this, h] { eventGuard(h.constData(), [&] { markRulesChanged(); }); });
    }
    const int32_t type = itemTypeOf(block);
    connectNumberField(p.fdCutN, type, [block](ConstrItem& i) -> int32_t& { return blockOf(i, block).CutN; });
    connectNumberField(p.fdCutK, type, [block](ConstrItem& i) -> int32_t& { return blockOf(i, block).CutK; });
    connectNumberField(p.fdAddN, type, [block](ConstrItem& i) -> int32_t& { return blockOf(i, block).AddN; });

    // The page shown is remembered per item; it changes no rule.
    const QByteArray pageH = handlerName(p.pages, "SelectedChanged(Item)");
    connect(p.pages, &QTabWidget::currentChanged, this, [this, pageH](int i) {
        eventGuard(pageH.constData(), [&] { return errValues(i); }, [&] {
            if (i >= 0)
                selectedItem().SubTab = i;
        });
    });

    if (p.reset) {
        const QByteArray resetH = handlerName(p.reset, "Click");
        connect(p.reset, &QPushButton::clicked, this, [&p, resetH] {
            // N, K and the text to remove keep their values.
            eventGuard(resetH.constData(), [&] { p.cmbCut->setCurrentIndex(kCutNothing); });
        });
    }
}

void MainWindow::UpdateDateSample()
{
    errGuard("Form1.UpdateDateSample", [&] {
        const QString format = deriveDateFormat(fileDate.parts[0]->currentText(), fileDate.parts[1]->currentText(),
                                                fileDate.parts[2]->currentText(), fileDate.fdSeparator->text());
        fileDate.lbSample->setText(dateSample(format));
        selectedItem().DateFormat = format;
    });
}

void MainWindow::UpdateTDateSample()
{
    errGuard("Form1.UpdateTDateSample", [&] {
        const QString format = deriveDateFormat(todayDate.parts[0]->currentText(), todayDate.parts[1]->currentText(),
                                                todayDate.parts[2]->currentText(), todayDate.fdSeparator->text());
        todayDate.lbSample->setText(dateSample(format));
        selectedItem().TodayFormat = format;
    });
}

void MainWindow::connectDatePane(DatePane& d, bool today)
{
    const auto update = [this, today] { today ? UpdateTDateSample() : UpdateDateSample(); };
    for (int i = 0; i < 3; ++i) {
        const QByteArray h = (today ? QByteArrayLiteral("Form1.cmbTDate_Click(Index)")
                                    : QByteArrayLiteral("Form1.cmbDate_Click(Index)"));
        connect(d.parts[size_t(i)], &QComboBox::currentIndexChanged, this, [this, update, today, i, h](int pos) {
            eventGuard(h.constData(), [&] { return errValues(i); }, [&] {
                markRulesChanged();
                update();
                if (pos < 0)
                    return;
                ConstrItem& item = selectedItem();
                int32_t* parts[] = {today ? &item.TodayPart1 : &item.DatePart1,
                                    today ? &item.TodayPart2 : &item.DatePart2,
                                    today ? &item.TodayPart3 : &item.DatePart3};
                *parts[i] = pos;  // the other two parts are not touched
            });
        });
    }
    const QByteArray h = handlerName(d.fdSeparator, "Change");
    QLineEdit* sep = d.fdSeparator;
    connect(sep, &QLineEdit::textChanged, this, [this, sep, update, today, h](const QString& text) {
        eventGuard(h.constData(), [&] {
            if (droppedInvalidChars(sep, text))
                return;
            markRulesChanged();
            update();
            ConstrItem& item = selectedItem();
            (today ? item.TodaySeparator : item.DateSeparator) = text;
        });
    });
}

void MainWindow::connectCounterPane()
{
    CounterPane& c = counterRules;
    connect(c.cmbRange, &QComboBox::currentIndexChanged, this, [this](int pos) {
        eventGuard("Form1.cmbRange_Click", [&] {
            markRulesChanged();
            if (pos < 0)
                return;
            ConstrItem& item = selectedItem();
            item.CounterFormat = deriveCounterFormat(pos);
            counterRules.lbRangeSample->setText(counterSample(counterRules.fdStartValue->text(), item.CounterFormat));
            item.CounterDigitsIndex = pos;
        });
    });
    connect(c.fdStartValue, &QLineEdit::textChanged, this, [this](const QString& text) {
        eventGuard("Form1.fdStartValue_Change", [&] {
            markRulesChanged();
            // The sample follows the typing; the start is stored when the field is left.
            counterRules.lbRangeSample->setText(counterSample(text, selectedItem().CounterFormat));
        });
    });
    connectNumberField(c.fdStartValue, kItemCounter, [](ConstrItem& i) -> int32_t& { return i.CounterStart; });
    connect(c.chResetCounter, &QCheckBox::toggled, this, [this](bool on) {
        eventGuard("Form1.chResetCounter_Click", [&] {
            markRulesChanged();
            selectedItem().CounterResetPerGroup = on ? 1 : 0;
        });
    });
}

}  // namespace brindle

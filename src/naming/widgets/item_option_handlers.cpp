// The option panes' handlers: every edit writes its value into the selected
// item and marks the rules changed, so that Rename waits for the next preview.
#include "naming/widgets/item_option_panes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/error.h"
#include "app/globals.h"
#include "app/path_helpers.h"
#include "naming/rule_fields.h"

namespace brindle {

namespace {

// The names under which error reports know the handlers of a name pane's
// controls: the program's first controls were named per block
// (cmbCaseOldFile, fdCutExtN, fdReplaceParentFolder2 ...), and a report line
// must still lead to its handler.
struct NamePaneHandlers {
    // Each table in handlersOf fills these fields by position, so a field added or moved here must
    // be added at the same position in all three tables.
    const char* caseChanged;
    const char* removeModeChanged;
    const char* removeNChanged;
    const char* removeNLeft;
    const char* removeKChanged;
    const char* removeKLeft;
    const char* removeTextChanged;
    // Null in the extension and parent-folder tables; it is read only by the reset-button handler,
    // which connectNamePane adds only when pane.resetButton is set.
    const char* resetClicked;
    const char* replaceWhatChanged;
    const char* replaceWithChanged;
    const char* addModeChanged;
    const char* addNChanged;
    const char* addNLeft;
    const char* addText1Changed;
    const char* addText2Changed;
    const char* pageChanged;
};

// Returns one of three function-local static tables, built on first use. Any block value the
// switch does not name falls through to the parent-folder table, as it does in blockOf and
// itemTypeOf.
const NamePaneHandlers& handlersOf(NameBlock block)
{
    static const NamePaneHandlers sourceName = {
        "Form1.cmbCaseOldFile_Click",   "Form1.cmbCutFile_Click",       "Form1.fdCutFileN_Change",
        "Form1.fdCutFileN_Validate",    "Form1.fdCutFileX_Change",      "Form1.fdCutFileX_Validate",
        "Form1.fdCutFileText_Change",   "Form1.Command1_Click",         "Form1.fdReplace1_Change",
        "Form1.fdReplace2_Change",      "Form1.cmbAddFile_Click",       "Form1.fdAddFileN_Change",
        "Form1.fdAddFileN_Validate",    "Form1.fdAddFileText1_Change",  "Form1.fdAddFileText2_Change",
        "Form1.TabControl1_SelectedChanged(Item)",
    };
    static const NamePaneHandlers extension = {
        "Form1.cmbCaseExt_Click",       "Form1.cmbCutExt_Click",        "Form1.fdCutExtN_Change",
        "Form1.fdCutExtN_Validate",     "Form1.fdCutExtX_Change",       "Form1.fdCutExtX_Validate",
        "Form1.fdCutExtText_Change",    nullptr,                        "Form1.fdReplaceExt1_Change",
        "Form1.fdReplaceExt2_Change",   "Form1.cmbAddExt_Click",        "Form1.fdAddExtN_Change",
        "Form1.fdAddExtN_Validate",     "Form1.fdAddExtText1_Change",   "Form1.fdAddExtText2_Change",
        "Form1.TabControl3_SelectedChanged(Item)",
    };
    static const NamePaneHandlers parentFolder = {
        "Form1.cmbCaseParentFolder_Click",     "Form1.cmbCutParentFolder_Click",
        "Form1.fdCutParentFolderN_Change",     "Form1.fdCutParentFolderN_Validate",
        "Form1.fdCutParentFolderX_Change",     "Form1.fdCutParentFolderX_Validate",
        "Form1.fdCutParentFolderText_Change",  nullptr,
        "Form1.fdReplaceParentFolder1_Change", "Form1.fdReplaceParentFolder2_Change",
        "Form1.cmbAddParentFolder_Click",      "Form1.fdAddParentFolderN_Change",
        "Form1.fdAddParentFolderN_Validate",   "Form1.fdAddParentFolderText1_Change",
        "Form1.fdAddParentFolderText2_Change", "Form1.TabControl4_SelectedChanged(Item)",
    };
    switch (block) {
    case NameBlock::SourceName: return sourceName;
    case NameBlock::Extension: return extension;
    case NameBlock::ParentFolder: break;
    }
    return parentFolder;
}

// The reference points into the item itself, so a caller may keep it only while that item lives.
RuleBlock& blockOf(PatternItem& item, NameBlock block)
{
    switch (block) {
    case NameBlock::SourceName: return item.sourceNameRules;
    case NameBlock::Extension: return item.extensionRules;
    case NameBlock::ParentFolder: break;
    }
    return item.parentNameRules;
}

// connectNumberField compares this type with the selected item's type before storing a number.
PatternItemType itemTypeOf(NameBlock block)
{
    switch (block) {
    case NameBlock::SourceName: return PatternItemType::SourceName;
    case NameBlock::Extension: return PatternItemType::Extension;
    case NameBlock::ParentFolder: break;
    }
    return PatternItemType::ParentName;
}

// Typed characters that a name cannot hold are filtered as they come; pasted
// ones are dropped here, after the same warning, so that no part of a new
// name can hold them. True when the field's text was replaced.
bool droppedInvalidChars(QLineEdit* field, const QString& text)
{
    // Clean text is left alone, and the caller goes on to mark and store it.
    if (!containsInvalidFileChars(text))
        return false;
    // For example, pasting text with one such character sets the field to the text without it. The
    // nested textChanged call finds nothing to drop and stores the clean text, while this call
    // returns true so that its caller stores nothing.
    field->setText(withoutInvalidFileChars(text));  // runs the change handler again with the clean text
    return true;
}

}  // namespace

// Builds one store step per number field and uses it in two places: on editingFinished, and from
// storeTypedNumbers through numberStores_. target selects the int32_t inside whichever item is
// selected when the step runs, not when it was built.
void ItemOptionPanes::connectNumberField(QLineEdit* field, const char* leftHandler, PatternItemType itemType,
                                         std::function<int32_t&(PatternItem&)> target)
{
    auto store = [this, field, itemType, target, leftHandler] {
        try {
            const ErrorScope scope(leftHandler);
            // A field left after its pane was hidden (another item is
            // selected by now) has nothing left to store into.
            const PatternItem* item = selectedItem_ ? selectedItem_() : nullptr;
            // The type check also stops a step whose field belongs to another block's pane from
            // writing into an item of a different type.
            if (!item || item->type != itemType)
                return;
            // A number too large for the field leaves the item's number as it
            // was, shown again: nothing is lost, so nothing needs a message.
            int32_t& stored = target(selectedItem());
            // The stored number is passed as the fallback, and the value and text that come back
            // are written together, so the field shows exactly what the item holds.
            const NumberEntry entry = normaliseNumberEntry(field->text(), stored);
            stored = entry.value;
            // setText clears the field's modified flag, so storeTypedNumbers skips this field
            // until it is typed into again.
            field->setText(entry.text);
        } catch (...) {
            reportCaughtError();
        }
    };
    // The number is stored when the field is left (or Enter is pressed).
    connect(field, &QLineEdit::editingFinished, this, store);
    // The same lambda is kept here, so a store started by storeTypedNumbers behaves exactly like
    // one started by leaving the field.
    numberStores_.append({field, store});
}

void ItemOptionPanes::storeTypedNumbers()
{
    // Only fields changed by typing since their last setText are stored. A field just filled by
    // loadItem counts as unmodified, so loading never sends its number back through normalisation.
    for (const auto& [field, store] : numberStores_)
        if (field->isModified())
            store();
}

// Used for the texts that become part of a new name. Invalid characters are dropped first, so the
// rules are marked changed and the text stored only on the clean pass.
void ItemOptionPanes::connectFileNameText(QLineEdit* field, const char* changeHandler,
                                          std::function<QString&()> target)
{
    connect(field, &QLineEdit::textChanged, this, [this, field, target, changeHandler](const QString& text) {
        try {
            const ErrorScope scope(changeHandler);
            if (droppedInvalidChars(field, text))
                return;
            // This runs before target(), so the flag is set even when target() raises because no
            // item is selected.
            markRulesChanged();
            target() = text;
        } catch (...) {
            reportCaughtError();
        }
    });
}

// Wires one of the three name-rule panes to its block in the selected item. Each handler resolves
// rules() when it fires, so the same connections serve whichever item is selected. The pane is
// captured by reference and must outlive the connections; here it is a member of this object.
void ItemOptionPanes::connectNamePane(NameRulePane& pane, NameBlock block)
{
    const NamePaneHandlers& handlers = handlersOf(block);
    auto rules = [this, block]() -> RuleBlock& { return blockOf(selectedItem(), block); };

    // An index of -1 (the list emptied) still marks the rules changed but stores nothing.
    connect(pane.caseList, &QComboBox::currentIndexChanged, this, [this, rules, handler = handlers.caseChanged](int i) {
        try {
            const ErrorScope scope(handler);
            markRulesChanged();
            if (i >= 0)
                rules().letterCase = choiceAt<LetterCase>(i);
        } catch (...) {
            reportCaughtError();
        }
    });
    connect(pane.removeModeList, &QComboBox::currentIndexChanged, this,
            [this, &pane, rules, handler = handlers.removeModeChanged](int i) {
                try {
                    const ErrorScope scope(handler);
                    // The visible parameters follow the mode before the index check and before
                    // storing.
                    showRemoveParameters(pane, choiceAt<RemoveMode>(i));
                    markRulesChanged();
                    if (i >= 0)
                        rules().removeMode = choiceAt<RemoveMode>(i);
                } catch (...) {
                    reportCaughtError();
                }
            });
    connect(pane.addModeList, &QComboBox::currentIndexChanged, this,
            [this, &pane, rules, handler = handlers.addModeChanged](int i) {
                try {
                    const ErrorScope scope(handler);
                    showAddParameters(pane, choiceAt<AddMode>(i));
                    markRulesChanged();
                    if (i >= 0)
                        rules().addMode = choiceAt<AddMode>(i);
                } catch (...) {
                    reportCaughtError();
                }
            });

    // Texts stored as typed, not trimmed. The text to remove and the text to
    // replace never reach a name, so they take any character.
    const auto plainText = [this](QLineEdit* field, const char* handler, std::function<QString&()> target) {
        connect(field, &QLineEdit::textChanged, this, [this, target, handler](const QString& text) {
            try {
                const ErrorScope scope(handler);
                markRulesChanged();
                target() = text;
            } catch (...) {
                reportCaughtError();
            }
        });
    };
    plainText(pane.removeTextEdit, handlers.removeTextChanged, [rules]() -> QString& { return rules().textToRemove; });
    plainText(pane.replaceWhatEdit, handlers.replaceWhatChanged,
              [rules]() -> QString& { return rules().replaceWhat; });
    // The replacement and the added texts do reach a name, so they go through the character
    // filter.
    connectFileNameText(pane.replaceWithEdit, handlers.replaceWithChanged,
                        [rules]() -> QString& { return rules().replaceWith; });
    connectFileNameText(pane.addText1Edit, handlers.addText1Changed,
                        [rules]() -> QString& { return rules().textToAdd; });
    connectFileNameText(pane.addText2Edit, handlers.addText2Changed,
                        [rules]() -> QString& { return rules().textToAddRight; });

    // Typing a number marks the rules changed at once; it is stored when left.
    for (const auto& [field, handler] : {std::pair{pane.removeNEdit, handlers.removeNChanged},
                                         std::pair{pane.removeKEdit, handlers.removeKChanged},
                                         std::pair{pane.addNEdit, handlers.addNChanged}}) {
        // Only marks the rules changed. The same three fields get their store steps, under their
        // "left" handler names, further below.
        const char* changed = handler;
        connect(field, &QLineEdit::textChanged, this,
                [this, changed] {
                    try {
                        const ErrorScope scope(changed);
                        markRulesChanged();
                    } catch (...) {
                        reportCaughtError();
                    }
                });
    }
    // Every store step in this pane checks the selected item against this one type.
    const PatternItemType type = itemTypeOf(block);
    // block is captured by value, so the lambda stays valid after this call returns.
    connectNumberField(pane.removeNEdit, handlers.removeNLeft, type,
                       [block](PatternItem& i) -> int32_t& { return blockOf(i, block).removeCountN; });
    connectNumberField(pane.removeKEdit, handlers.removeKLeft, type,
                       [block](PatternItem& i) -> int32_t& { return blockOf(i, block).removeCountK; });
    connectNumberField(pane.addNEdit, handlers.addNLeft, type,
                       [block](PatternItem& i) -> int32_t& { return blockOf(i, block).insertCountN; });

    // The page shown is remembered per item; it changes no rule.
    connect(pane.rulePages, &QTabWidget::currentChanged, this, [this, handler = handlers.pageChanged](int i) {
        try {
            const ErrorScope scope(handler, [&] { return errValues(i); });
            // -1 when the tab widget has no page; nothing is stored then. A page change never
            // calls markRulesChanged.
            if (i >= 0)
                selectedItem().rulePage = choiceAt<RulePage>(i);
        } catch (...) {
            reportCaughtError();
        }
    });

    // Only panes built with a reset button get this connection.
    if (pane.resetButton) {
        connect(pane.resetButton, &QPushButton::clicked, this, [&pane, handler = handlers.resetClicked] {
            // N, K and the text to remove keep their values.
            try {
                const ErrorScope scope(handler);
                // Setting the index fires removeModeList's handler above, which shows the
                // parameters, marks the rules changed and stores RemoveMode::Nothing. If the mode
                // is already Nothing, no signal fires and nothing changes.
                pane.removeModeList->setCurrentIndex(choiceIndex(RemoveMode::Nothing));
            } catch (...) {
                reportCaughtError();
            }
        });
    }
}

// Builds the format from the widgets rather than from the item, so the sample and the stored
// format already reflect the edit being handled. updateTodayDateSample does the same for the other
// pane and item fields.
void ItemOptionPanes::updateFileDateSample()
{
    const ErrorScope scope("Form1.UpdateDateSample");
    const QString format =
        deriveDateFormat(fileDate_.partLists[0]->currentText(), fileDate_.partLists[1]->currentText(),
                         fileDate_.partLists[2]->currentText(), fileDate_.separatorEdit->text());
    fileDate_.sampleLabel->setText(dateSample(format));
    selectedItem().fileDateFormat = format;
}

void ItemOptionPanes::updateTodayDateSample()
{
    const ErrorScope scope("Form1.UpdateTDateSample");
    const QString format =
        deriveDateFormat(todayDate_.partLists[0]->currentText(), todayDate_.partLists[1]->currentText(),
                         todayDate_.partLists[2]->currentText(), todayDate_.separatorEdit->text());
    todayDate_.sampleLabel->setText(dateSample(format));
    selectedItem().todayFormat = format;
}

// The today flag chooses both the sample update and the set of item fields (today... or
// fileDate...) that the handlers write.
void ItemOptionPanes::connectDatePane(DatePane& pane, bool today)
{
    const auto update = [this, today] { today ? updateTodayDateSample() : updateFileDateSample(); };
    const char* partChanged = today ? "Form1.cmbTDate_Click(Index)" : "Form1.cmbDate_Click(Index)";
    // i is captured by value, so each of the three lists writes only its own part field.
    for (int i = 0; i < 3; ++i) {
        connect(pane.partLists[size_t(i)], &QComboBox::currentIndexChanged, this,
                [this, update, today, i, partChanged](int pos) {
                    try {
                        const ErrorScope scope(partChanged, [&] { return errValues(i); });
                        markRulesChanged();
                        // The format is refreshed from all three lists before the position is
                        // stored; the update also stores the format itself.
                        update();
                        if (pos < 0)
                            return;
                        PatternItem& item = selectedItem();
                        // Picks the three part fields of the pane's kind, so that index i selects
                        // the first, second or third part.
                        int32_t* parts[] = {today ? &item.todayFirstPart : &item.fileDateFirstPart,
                                            today ? &item.todaySecondPart : &item.fileDateSecondPart,
                                            today ? &item.todayThirdPart : &item.fileDateThirdPart};
                        *parts[i] = pos;  // the other two parts are not touched
                    } catch (...) {
                        reportCaughtError();
                    }
                });
    }
    const char* separatorChanged = today ? "Form1.fdTDateSeparator_Change" : "Form1.fdDateSeparator_Change";
    QLineEdit* separator = pane.separatorEdit;
    connect(separator, &QLineEdit::textChanged, this,
            [this, separator, update, today, separatorChanged](const QString& text) {
                try {
                    const ErrorScope scope(separatorChanged);
                    // The clean pass, fired by the replacement setText, does the marking, the
                    // update and the storing.
                    if (droppedInvalidChars(separator, text))
                        return;
                    markRulesChanged();
                    update();
                    PatternItem& item = selectedItem();
                    (today ? item.todaySeparator : item.fileDateSeparator) = text;
                } catch (...) {
                    reportCaughtError();
                }
            });
}

// The digits list and the start field both redraw the sample, and the start number is stored
// through connectNumberField when the field is left.
void ItemOptionPanes::connectCounterPane()
{
    connect(counter_.digitsList, &QComboBox::currentIndexChanged, this, [this](int pos) {
        try {
            const ErrorScope scope("Form1.cmbRange_Click");
            markRulesChanged();
            if (pos < 0)
                return;
            PatternItem& item = selectedItem();
            // The format follows the list position; the sample is drawn from the start field's
            // current text, not from the stored start.
            item.counterFormat = deriveCounterFormat(pos);
            counter_.sampleLabel->setText(
                counterSample(counter_.startEdit->text(), item.counterFormat, item.counterStart));
            item.counterDigitsIndex = pos;
        } catch (...) {
            reportCaughtError();
        }
    });
    connect(counter_.startEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        try {
            const ErrorScope scope("Form1.fdStartValue_Change");
            markRulesChanged();
            // The sample follows the typing with the number leaving the field
            // would store; the start is stored only when the field is left.
            const PatternItem& item = selectedItem();
            // The stored start is passed as the fallback for text that does not give a usable
            // number.
            counter_.sampleLabel->setText(counterSample(text, item.counterFormat, item.counterStart));
        } catch (...) {
            reportCaughtError();
        }
    });
    // Stores only while the selected item is a Counter; a step fired after another item is
    // selected does nothing.
    connectNumberField(counter_.startEdit, "Form1.fdStartValue_Validate", PatternItemType::Counter,
                       [](PatternItem& i) -> int32_t& { return i.counterStart; });
    connect(counter_.restartPerGroupBox, &QCheckBox::toggled, this, [this](bool on) {
        try {
            const ErrorScope scope("Form1.chResetCounter_Click");
            markRulesChanged();
            selectedItem().counterRestartsPerGroup = on;
        } catch (...) {
            reportCaughtError();
        }
    });
}


}  // namespace brindle

// The option panes' fields as a renaming template stores them.
#include <QComboBox>
#include <QLineEdit>

#include "naming/option_pane_values.h"
#include "naming/widgets/item_option_panes.h"

namespace brindle {

namespace {

// Reads one name block's pane field by field: a list is stored as its current index, and an edit
// field as its text, so an empty or unparsed number field stays exactly as typed.
NameBlockValues nameBlockValues(const NameRulePane& pane)
{
    NameBlockValues v;
    // currentIndex() is -1 while no entry is chosen, and that -1 is stored as it stands.
    v.caseIndex = pane.caseList->currentIndex();
    v.removeModeIndex = pane.removeModeList->currentIndex();
    v.removeN = pane.removeNEdit->text();
    v.removeK = pane.removeKEdit->text();
    v.removeText = pane.removeTextEdit->text();
    v.replaceWhat = pane.replaceWhatEdit->text();
    v.replaceWith = pane.replaceWithEdit->text();
    v.addModeIndex = pane.addModeList->currentIndex();
    v.addN = pane.addNEdit->text();
    v.addText1 = pane.addText1Edit->text();
    v.addText2 = pane.addText2Edit->text();
    return v;
}

}  // namespace

// The same pane is read three times below: once each for the source name, parent folder and
// extension blocks.
OptionPaneValues ItemOptionPanes::values() const
{
    OptionPaneValues v;
    v.counterStart = counter_.startEdit->text();
    v.counterDigitsIndex = counter_.digitsList->currentIndex();
    // Reads all three part lists of each date pane, file date and today's date in step.
    for (size_t i = 0; i < 3; ++i) {
        v.fileDateParts[i] = fileDate_.partLists[i]->currentIndex();
        v.todayDateParts[i] = todayDate_.partLists[i]->currentIndex();
    }
    v.fileDateSeparator = fileDate_.separatorEdit->text();
    v.todayDateSeparator = todayDate_.separatorEdit->text();
    v.sourceName = nameBlockValues(sourceName_);
    v.parentFolder = nameBlockValues(parentFolder_);
    v.extension = nameBlockValues(extension_);
    return v;
}

}  // namespace brindle

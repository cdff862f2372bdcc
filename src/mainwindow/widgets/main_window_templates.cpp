// Renaming templates: "Save as...", "Delete" and choosing an entry of the list.
#include <QComboBox>

#include "app/error.h"
#include "app/prompts.h"
#include "app/settings_store.h"
#include "filelist/file_grid.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/template_store.h"
#include "mainwindow/widgets/main_window.h"
#include "mainwindow/widgets/template_box.h"
#include "mainwindow/widgets/template_name_dialog.h"
#include "naming/widgets/item_option_panes.h"
#include "naming/widgets/pattern_editor.h"

namespace brindle {

// Builds the values a template stores: the option panes' values fill the inherited
// OptionPaneValues part, then the file list's group-by index and the grid's sort column and
// direction are added, so a template holds naming options, grouping and sorting together.
TemplateValues MainWindow::currentTemplateValues() const
{
    TemplateValues values;
    // Assigning through the base-class reference overwrites only the inherited OptionPaneValues
    // members; the three fields set below are left for this function to fill.
    static_cast<OptionPaneValues&>(values) = patternEditor_->optionPanes()->values();
    values.groupByIndex = fileListPanel_->groupByList()->currentIndex();
    values.sortColumn = fileGrid_->sortColumn();
    values.sortAscending = fileGrid_->sortOrder() == Qt::AscendingOrder;
    return values;
}

void MainWindow::onSaveTemplateClicked()
try {
    const ErrorScope scope("Form1.bnSaveTemplate_Click");
    TemplateNameDialog dialog(templateBox_->templateName(), this);
    // When askTemplateName is set it runs the dialog in place of exec(); either way the dialog's
    // accepted name and replaced number are read afterwards.
    if (askTemplateName)
        askTemplateName(dialog);
    else
        dialog.exec();
    saveTemplateAs(dialog.acceptedName(), dialog.replacedNumber());
} catch (...) {
    reportCaughtError();
}

void MainWindow::saveTemplateAs(const QString& name, int16_t replacedNumber)
{
    const ErrorScope scope("Form1.SaveSettings(pTemplateNameNew,pRewriteExist)",
                           [&] { return errValues(name, int(replacedNumber)); });
    // Stored first: a template that could not be stored (no
    // number left) is never listed.
    const int16_t stored = saveTemplate(name, replacedNumber, currentTemplateValues());
    // stored > 0 means saveTemplate found a number for it; a replacement (replacedNumber non-zero)
    // keeps the entry already listed, so only a new name is appended, e.g. a new "photos" is added
    // while replacing "photos" leaves the list as it was.
    if (stored > 0 && replacedNumber == 0) {
        // A new template is listed and chosen; choosing it by
        // program does not restore the general settings.
        templateBox_->addTemplateName(name);
        // addTemplateName chooses the entry without templateChosen(), so the Delete button has to
        // be brought up to date here.
        templateBox_->updateDeleteButton();
    }
    settingsStore().syncOrSay();
}

void MainWindow::onDeleteTemplateClicked()
try {
    const ErrorScope scope("Form1.bnDelete_Click");
    const MsgAnswer answer = prompts().message(
        QStringLiteral("Do you really want to delete the selected template?"), MsgIcon::Exclamation,
        MsgButtons::YesNoDefaultNo);
    // The default button is No, so anything but an explicit Yes keeps the template.
    if (answer != MsgAnswer::Yes)
        return;
    deleteTemplateNamed(templateBox_->templateName());
} catch (...) {
    reportCaughtError();
}

void MainWindow::deleteTemplateNamed(const QString& name)
{
    const ErrorScope scope("Form1.DeleteSettings(pTemplateName)", [&] { return errValues(name); });
    // Deleted from the store and synced before the list changes: an exception from either skips
    // the removal below, and the entry stays listed.
    deleteTemplate(name);
    settingsStore().syncOrSay();
    templateBox_->removeTemplateName(name);
}

void MainWindow::onTemplateChosen()
try {
    const ErrorScope scope("Form1.cmbTemplate_Click");
    // Delete follows the new choice before the chosen template's general settings are restored.
    templateBox_->updateDeleteButton();
    restoreGeneralSettings(templateBox_->templateName(), "Form1.cmbTemplate_Click");
} catch (...) {
    reportCaughtError();
}

}  // namespace brindle

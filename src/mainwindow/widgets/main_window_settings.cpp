// The general settings: restored at set-up and when a template is chosen,
// saved first thing when the window closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <iterator>

#include "app/error.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/general_settings.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "renaming/output_mode.h"
#include "renaming/widgets/output_folder_pane.h"

namespace brindle {

namespace {

using namespace general_settings;

// The column boxes' values, in columnSwitches() order (Path, Size, Type, Date).
const GeneralSetting* const kColumns[] = {&kColumnPath, &kColumnSize, &kColumnType, &kColumnDate};
constexpr int kOutputModeCount = 3;
constexpr int kGroupByPath = 1;

void restoreBox(QCheckBox* box, const GeneralSetting& setting)
{
    box->setChecked(checkBoxValue(readSettingNumber(setting)));
}

void saveBox(const QCheckBox* box, const GeneralSetting& setting)
{
    writeSettingNumber(setting, box->isChecked() ? 1 : 0);
}

}  // namespace

void MainWindow::restoreGeneralSettings(const QString& templateName)
{
    errGuard("Form1.IniSettings(pTemplateName)", [&] { return errValues(templateName); }, [&] {
        // Each assignment runs its control's handler before the next value is
        // read; a value that fails stops the restore there.
        FolderPages& pages = *folderPages_;
        restoreBox(pages.saveSourceFolderOptionsBox(), kSaveSourceFolderOptions);
        restoreBox(pages.saveOutputFolderOptionsBox(), kSaveOutputFolderOptions);
        restoreBox(pages.saveFileListOptionsBox(), kSaveFileListOptions);

        if (pages.saveSourceFolderOptionsBox()->isChecked()) {
            pages.setSourceFolder(readSettingText(kSourceFolderPath));
            restoreBox(pages.includeSubfoldersBox(), kSourceFolderSubfolders);
            pages.includeMaskEdit()->setText(readSettingText(kIncludeMask));
            pages.excludeMaskEdit()->setText(readSettingText(kExcludeMask));
        } else {
            pages.includeSubfoldersBox()->setChecked(true);
        }

        OutputFolderPane& output = *pages.outputFolderPane();
        if (pages.saveOutputFolderOptionsBox()->isChecked()) {
            output.setOutputMode(outputModeAt(listIndexValue(readSettingNumber(kOutputFolderMode), kOutputModeCount)));
            output.setOutputFolder(readSettingText(kOutputFolderPath));
            output.setCreateSubfolders(checkBoxValue(readSettingNumber(kOutputFolderSubfolders)));
        } else {
            output.setOutputMode(OutputMode::RenameInPlace);
            output.setCreateSubfolders(true);
        }

        FileListPanel& list = *fileListPanel_;
        QComboBox* groupBy = list.groupByList();
        if (pages.saveFileListOptionsBox()->isChecked()) {
            for (size_t i = 0; i < list.columnBoxes().size() && i < std::size(kColumns); ++i)
                restoreBox(list.columnBoxes()[i], *kColumns[i]);
            groupBy->setCurrentIndex(listIndexValue(readSettingNumber(kGroupBy), groupBy->count()));
        } else {
            groupBy->setCurrentIndex(kGroupByPath);
        }

        // The conflict options need no step here: every run reads them from
        // the store, where their dialog keeps them.
        enableSkinBox_->setChecked(true);
    });
}

void MainWindow::saveGeneralSettings()
{
    const FolderPages& pages = *folderPages_;
    saveBox(pages.saveSourceFolderOptionsBox(), kSaveSourceFolderOptions);
    saveBox(pages.saveOutputFolderOptionsBox(), kSaveOutputFolderOptions);
    saveBox(pages.saveFileListOptionsBox(), kSaveFileListOptions);
    if (pages.saveSourceFolderOptionsBox()->isChecked()) {
        writeSettingText(kSourceFolderPath, pages.sourceFolder());
        saveBox(pages.includeSubfoldersBox(), kSourceFolderSubfolders);
        writeSettingText(kIncludeMask, pages.includeMaskEdit()->text());
        writeSettingText(kExcludeMask, pages.excludeMaskEdit()->text());
    }
    if (pages.saveOutputFolderOptionsBox()->isChecked()) {
        const OutputFolderPane& output = *pages.outputFolderPane();
        writeSettingNumber(kOutputFolderMode, outputModeIndex(output.outputMode()));
        writeSettingText(kOutputFolderPath, output.outputFolder());
        writeSettingNumber(kOutputFolderSubfolders, output.createSubfolders() ? 1 : 0);
    }
    if (pages.saveFileListOptionsBox()->isChecked()) {
        const FileListPanel& list = *fileListPanel_;
        for (size_t i = 0; i < list.columnBoxes().size() && i < std::size(kColumns); ++i)
            saveBox(list.columnBoxes()[i], *kColumns[i]);
        writeSettingNumber(kGroupBy, list.groupByList()->currentIndex());
    }
}

}  // namespace brindle

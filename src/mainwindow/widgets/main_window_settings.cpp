// The general settings: restored at set-up and when a template is chosen,
// saved first thing when the window closes.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <iterator>

#include "app/error.h"
#include "filelist/widgets/file_list_panel.h"
#include "mainwindow/general_settings.h"
#include "mainwindow/widgets/folder_pages.h"
#include "mainwindow/widgets/main_window.h"
#include "filelist/output_mode.h"
#include "renaming/widgets/output_folder_pane.h"

namespace brindle {

namespace {

using namespace general_settings;

// The column boxes' values, in columnSwitches() order (Path, Size, Type, Date).
const GeneralSetting* const kColumns[] = {&kColumnPath, &kColumnSize, &kColumnType, &kColumnDate};
constexpr int kOutputModeCount = 3;
constexpr int kGroupByPath = 1;

// Assigns one stored value (as text) to its control.
using ApplyValue = std::function<void(const QString& stored)>;

ApplyValue toBox(QCheckBox* box)
{
    return [box](const QString& stored) { box->setChecked(checkBoxValue(storedInteger(stored))); };
}

void saveBox(const QCheckBox* box, const GeneralSetting& setting)
{
    writeSettingNumber(setting, box->isChecked() ? 1 : 0);
}

}  // namespace

void MainWindow::restoreGeneralSettings(const QString& templateName, const char* eventSignature)
{
    // Each value is read and assigned on its own, its control's handler
    // running before the next value is read. A damaged value is reported as
    // the error it is, under the event that restores it; its control then
    // takes the value's default and the restore goes on, so that one bad
    // value never costs the good ones (nor, at the close, their stored
    // values).
    const auto restore = [&](const GeneralSetting& setting, const ApplyValue& apply) {
        bool restored = true;
        try {
            const ErrorScope scope(eventSignature);
            const ErrorScope innerScope("Form1.IniSettings(pTemplateName)", [&] { return errValues(templateName); });
            apply(readSettingText(setting));
        } catch (...) {
            reportCaughtError();
            restored = false;
        }
        if (!restored)
            apply(QString::fromLatin1(setting.defaultText));
    };

    FolderPages& pages = *folderPages_;
    restore(kSaveSourceFolderOptions, toBox(pages.saveSourceFolderOptionsBox()));
    restore(kSaveOutputFolderOptions, toBox(pages.saveOutputFolderOptionsBox()));
    restore(kSaveFileListOptions, toBox(pages.saveFileListOptionsBox()));

    if (pages.saveSourceFolderOptionsBox()->isChecked()) {
        restore(kSourceFolderPath, [&](const QString& v) { pages.setSourceFolder(v); });
        restore(kSourceFolderSubfolders, toBox(pages.includeSubfoldersBox()));
        restore(kIncludeMask, [&](const QString& v) { pages.includeMaskEdit()->setText(v); });
        restore(kExcludeMask, [&](const QString& v) { pages.excludeMaskEdit()->setText(v); });
    } else {
        pages.includeSubfoldersBox()->setChecked(true);
    }

    OutputFolderPane& output = *pages.outputFolderPane();
    if (pages.saveOutputFolderOptionsBox()->isChecked()) {
        restore(kOutputFolderMode, [&](const QString& v) {
            output.setOutputMode(outputModeAt(listIndexValue(storedInteger(v), kOutputModeCount)));
        });
        restore(kOutputFolderPath, [&](const QString& v) { output.setOutputFolder(v); });
        restore(kOutputFolderSubfolders,
                [&](const QString& v) { output.setCreateSubfolders(checkBoxValue(storedInteger(v))); });
    } else {
        output.setOutputMode(OutputMode::RenameInPlace);
        output.setCreateSubfolders(true);
    }

    FileListPanel& list = *fileListPanel_;
    QComboBox* groupBy = list.groupByList();
    if (pages.saveFileListOptionsBox()->isChecked()) {
        for (size_t i = 0; i < list.columnBoxes().size() && i < std::size(kColumns); ++i)
            restore(*kColumns[i], toBox(list.columnBoxes()[i]));
        restore(kGroupBy, [&](const QString& v) {
            groupBy->setCurrentIndex(listIndexValue(storedInteger(v), groupBy->count()));
        });
    } else {
        groupBy->setCurrentIndex(kGroupByPath);
    }

    // The conflict options need no step here: every run reads them from
    // the store, where their dialog keeps them.
    enableSkinBox_->setChecked(true);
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

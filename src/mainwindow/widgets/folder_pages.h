#pragma once
// The folder pages at the top of the main window, as tabs:
//   "Source folder"  the folder to load ("sourceFolderEdit"), its browse
//                    button ("browseSourceButton", "..."), "Include
//                    subfolders" ("includeSubfoldersBox") and the include
//                    and exclude masks ("includeMaskEdit", "excludeMaskEdit");
//   "Output folder"  where a run puts the files (OutputFolderPane);
//   "Settings"       which options are to be remembered for the next start
//                    ("saveSourceFolderOptionsBox", "saveOutputFolderOptionsBox",
//                    "saveFileListOptionsBox"; the main window restores
//                    and saves the options by them).
//
// The "..." button lets the user pick the source folder; the window hears of
// every new source folder text (sourceFolderChanged), of every folder picked
// (sourceFolderChosen, also when it is the one already there) and of Enter in
// the folder field (sourceFolderEntered). Tabs, check box and mask labels
// have access keys (Alt+S, O, E, C, M, X).

#include <QTabWidget>

#include "app/widgets/window_config.h"
#include "filelist/folder_scan.h"
#include "renaming/run_options.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brindle {

class OutputFolderPane;

class FolderPages : public QTabWidget {
    Q_OBJECT

public:
    explicit FolderPages(QWidget* parent = nullptr);

    // The source folder field's text, as typed.
    QString sourceFolder() const;
    void setSourceFolder(const QString& folder);
    // Shows the source page and puts the focus in the folder field.
    void focusSourceFolder();
    // What the load reads of the source page: the masks and "Include subfolders".
    ScanOptions scanOptions() const;
    // What a run reads of the pages: the destination, the source folder as
    // typed, the output folder and "Create subfolders". The conflict options
    // are not on these pages and keep their defaults.
    RunOptions runDestination() const;

    OutputFolderPane* outputFolderPane() const { return outputFolderPane_; }

    // The controls the general settings restore and save.
    QCheckBox* includeSubfoldersBox() const { return includeSubfoldersBox_; }
    QLineEdit* includeMaskEdit() const { return includeMaskEdit_; }
    QLineEdit* excludeMaskEdit() const { return excludeMaskEdit_; }
    QCheckBox* saveSourceFolderOptionsBox() const { return saveSourceFolderOptionsBox_; }
    QCheckBox* saveOutputFolderOptionsBox() const { return saveOutputFolderOptionsBox_; }
    QCheckBox* saveFileListOptionsBox() const { return saveFileListOptionsBox_; }

    DesignSizes designSizes();
    NarrowButtons narrowButtons() const;

signals:
    // The source folder field's text changed, typed or set.
    void sourceFolderChanged();
    // A folder was picked with "..." and is now in the field.
    void sourceFolderChosen();
    // Enter was pressed in the source folder field.
    void sourceFolderEntered();

private:
    QWidget* buildSourcePage();
    QWidget* buildSettingsPage();
    void onBrowseSourceClicked();

    QLineEdit* sourceFolderEdit_ = nullptr;
    QPushButton* browseSourceButton_ = nullptr;
    QCheckBox* includeSubfoldersBox_ = nullptr;
    QLabel* includeMaskLabel_ = nullptr;
    QLineEdit* includeMaskEdit_ = nullptr;
    QLabel* excludeMaskLabel_ = nullptr;
    QLineEdit* excludeMaskEdit_ = nullptr;
    OutputFolderPane* outputFolderPane_ = nullptr;
    QCheckBox* saveSourceFolderOptionsBox_ = nullptr;
    QCheckBox* saveOutputFolderOptionsBox_ = nullptr;
    QCheckBox* saveFileListOptionsBox_ = nullptr;
};

}  // namespace brindle

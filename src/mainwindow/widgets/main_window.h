#pragma once
// The program's one long-lived window: folder and output options, the pattern
// editor with its option panes, the action buttons, the file list and the
// status bar.
//
// The pattern editor (rules/widgets/pattern_editor) and the file list panel
// (filelist/widgets/file_list_panel) own their controls and handlers; the
// window composes them and disables Rename when either reports changed rules.
// Its other controls are still public members under the names the rest of the
// program uses (bnRename, fdSourceFolder, StatusBarPane0 ...). The general
// settings and the commands plug in through MainWindowHooks; the window itself
// runs its set-up, modes, layout, shut-down, Help, the skin switch and the
// close-while-busy rule.

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>

#include "app/widgets/window_config.h"
#include "filelist/file_grid.h"
#include "mainwindow/ui_modes.h"
#include "renaming/reports.h"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QUrl;

namespace brindle {

class FileListPanel;
class MainWindow;
class PatternEditor;
struct CommandProgress;

// Where the other subsystems join the window. Each hook may be empty.
struct MainWindowHooks {
    // Set-up, in the order the set-up calls them.
    std::function<void(MainWindow&)> gridDisplaySettings;  // grid drawing settings
    std::function<void(MainWindow&)> ruleEditorLists;      // fill the pattern editor's lists
    std::function<void(MainWindow&)> gridColumns;          // the grid's columns
    std::function<void(MainWindow&)> defaultPattern;       // source file name, ".", extension
    std::function<void(MainWindow&)> restoreSettings;      // IniSettings("")
    std::function<void(MainWindow&)> applyColumnBoxes;     // the four column boxes as they stand
    // Shut-down.
    std::function<void(MainWindow&)> saveSettings;         // the general settings' saving steps
    std::function<void(MainWindow&)> unloadReportWindows;  // failure, then conflict report
    // The number of grid records (mode 5 sizes processedFlags by it). Empty:
    // the row count of the grid's model.
    std::function<int(MainWindow&)> gridRecordCount;
    // Buttons whose commands live elsewhere.
    std::function<void(MainWindow&)> loadFileList, preview, rename, undo, about;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Hooks a new window starts with; the program installs them at start-up.
    static MainWindowHooks& defaultHooks();
    MainWindowHooks hooks;
    // Installs the set-up steps of the pattern editor and the file list: the
    // editor's lists, the default pattern and the column boxes.
    static void installRuleEditorHooks(MainWindowHooks& h);

    // The set-up; start-up calls it once before showing the window.
    void Form_Load();

    // Applies a mode to the buttons, the rule editor, the cursor and the
    // status bar (see mainwindow/ui_modes.h).
    void setMode(UiMode mode);
    void EnableElements(bool pEnable);

    // The pattern editor (with the pattern) and the file list panel.
    PatternEditor* patternEditor() const { return patternEditor_; }
    FileListPanel* fileListPanel() const { return fileListPanel_; }

    // The grid's model arrives from the file-list subsystem.
    void setGridModel(QAbstractItemModel* model);

    // Whether a status-bar pane stretches over the room the others leave.
    void setPaneStretched(QWidget* pane, bool stretched);
    bool paneStretched(const QWidget* pane) const;

    // Runs one long command (load, preview, rename, undo) in the frame they
    // all share: the command's busy mode, `work` under the handler's error
    // report (`handlerSignature`), then the closing mode of its outcome. An
    // unexpected error is reported over the window already in the mode of a
    // failed command, so the report never shows over a busy window. Closing
    // the window meanwhile cancels the command and closes the window once the
    // command has returned.
    CommandOutcome runLongCommand(LongCommand command, const char* handlerSignature,
                                  const std::function<CommandOutcome()>& work);
    bool isBusy() const { return busyDepth_ > 0; }
    bool closePending() const { return closePending_; }

    // Ends the program once the window has closed (set by start-up).
    void setQuitOnClose(bool on) { quitOnClose_ = on; }
    // The manual Help opens; by default help/index.html beside the program.
    void setHelpFile(const QString& path) { helpFile_ = path; }
    QString helpFile() const { return helpFile_; }
    // How Help hands a URL to the desktop; tests replace it.
    static std::function<bool(const QUrl&)>& urlOpener();

    // Whether the wait cursor is shown by this window's modes.
    bool waitCursorShown() const { return waitCursor_; }

    // --- Controls -----------------------------------------------------------
    QWidget* Picture1 = nullptr;
    QWidget* Own = nullptr;
    QCheckBox* chEnableSkin = nullptr;
    QPushButton* bnHelp = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* lblFontContainer = nullptr;

    QTabWidget* TabControl2 = nullptr;
    QLineEdit* fdSourceFolder = nullptr;
    QPushButton* Command2 = nullptr;
    QCheckBox* chSubfolders = nullptr;
    QLabel* lbIncludeMask = nullptr;
    QLineEdit* fdIncludeMask = nullptr;
    QLabel* lbExcludeMask = nullptr;
    QLineEdit* fdExcludeMask = nullptr;
    QComboBox* cmbDestination = nullptr;
    QLineEdit* fdDestination = nullptr;
    QPushButton* bnDestination = nullptr;
    QCheckBox* chDestinationSubfolders = nullptr;
    QCheckBox* chSaveSourceFolderOptions = nullptr;
    QCheckBox* chSaveOutputFolderOptions = nullptr;
    QCheckBox* chSaveFileListOptions = nullptr;

    QPushButton* bnLoadFileList = nullptr;
    QPushButton* bnPreview = nullptr;
    QPushButton* bnRename = nullptr;
    QPushButton* bnUndo = nullptr;
    QPushButton* bnCancel = nullptr;
    QPushButton* bnWideFileList = nullptr;

    QGroupBox* Frame3 = nullptr;
    QComboBox* cmbTemplate = nullptr;
    QPushButton* bnSaveTemplate = nullptr;
    QPushButton* bnDelete = nullptr;

    QPushButton* bnAbout = nullptr;

    QLabel* StatusBarPane1 = nullptr;
    QProgressBar* ProgressBarPane1 = nullptr;
    QLabel* StatusBarPane0 = nullptr;

public slots:
    void bnLoadFileList_Click();
    void bnPreview_Click();
    void bnRename_Click();
    void bnUndo_Click();
    void bnCancel_Click();
    void bnHelp_Click();
    void chEnableSkin_Click();
    void bnAbout_Click();
    void bnWideFileList_Click();
    void fdSourceFolder_Change();
    void cmbDestination_Click();
    void bnDestination_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void buildLayout();
    void connectHandlers();
    void connectEditorAndFileList();
    QWidget* buildSourcePage();
    QWidget* buildOutputPage();
    QWidget* buildSettingsPage();
    void applyWaitCursor(bool wait);
    void applyStatusBar(const StatusBarChange& s);
    void applyMinimumSize();
    void designMinimum(QWidget* w, QSize twips);
    void designMinimums(const DesignSizes& sizes);
    void updateSizeFloors();
    void Form_Resize();
    void Form_Unload();
    int gridRecordCount();
    void runHook(const std::function<void(MainWindow&)>& hook);
    int px(int twips) const;
    int py(int twips) const;

    QHBoxLayout* statusLayout_ = nullptr;
    PatternEditor* patternEditor_ = nullptr;
    FileListPanel* fileListPanel_ = nullptr;
    QList<std::pair<QWidget*, QSize>> designSizes_;  // pixels; 0 = no floor
    QSize minimumPixels_;
    QList<std::pair<QPushButton*, QSize>> compactButtons_;  // design size in twips; height 0: free
    QWidget* leftColumn_ = nullptr;
    QString helpFile_;
    int busyDepth_ = 0;
    bool closePending_ = false;
    bool unloaded_ = false;
    bool loaded_ = false;
    bool quitOnClose_ = false;
    bool waitCursor_ = false;

public:
    // --- The file list and the commands that use it --------------------------
    // (main_window_commands.cpp)
    FileGrid* fileGrid = nullptr;               // the grid's records; owned by the window
    RunSession runSession;                      // progress flags and report rows of the last run
    // Processes pending events at a long command's pump points; tests wrap it.
    std::function<void()> eventPump;
    // Shows a report window after a run; empty: the report windows, modally.
    ShowReport showReport;
    // Asks before a system folder is loaded; empty: the system-folder warning.
    std::function<bool(const QString& folders)> askSystemFolders;
    // The window's side of a long command: pump, modes and status panes.
    CommandProgress commandProgress();
    void Command2_Click();
    // The commands behind the action buttons (the default hooks).
    void loadFileListCommand();
    void previewCommand();
    void renameCommand();
    void undoCommand();

private:
    void setUpCommands();
    // Holds the window busy while a long command runs (see runLongCommand).
    class BusyHold;
    // --- end of the commands' block -----------------------------------------
};

// The main window while the program runs (set by start-up, cleared when the
// window closes).
inline QPointer<MainWindow> gMainWindow;

// Title bar and sizing frame of the main window in twips, measured by its
// set-up; gMinHeight adds it to the fixed part of the window's height.
inline int16_t gCaptionHeight = 0;

// The help file shipped with the program.
QString defaultHelpFile();

}  // namespace brindle

#pragma once
// The program's one long-lived window: folder and output options, the pattern
// strip with its option panes, the action buttons, the file grid and the
// status bar.
//
// Its controls are public members under the names the rest of the program uses
// (bnRename, fdSourceFolder, StatusBarPane0 ...). The subsystems that own the
// grid, the rule editor, the general settings and the commands plug in through
// MainWindowHooks; the window itself runs its set-up, modes, layout, shut-down,
// Help, the skin switch and the close-while-busy rule.

#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

#include "filelist/widgets/file_grid_view.h"
#include "mainwindow/ui_modes.h"
// Pattern strip, rule fields, popup commands and grid wiring.
#include "mainwindow/popup_commands.h"
#include "renaming/reports.h"
#include "rules/pattern_items.h"
#include "rules/widgets/rule_panes.h"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QUrl;

namespace brindle {

class MainWindow;
struct CommandProgress;

// Where the other subsystems join the window. Each hook may be empty.
struct MainWindowHooks {
    // Set-up, in the order the set-up calls them.
    std::function<void(MainWindow&)> gridDisplaySettings;  // grid drawing settings
    std::function<void(MainWindow&)> ruleEditorLists;      // fill and arrange the rule editor's lists
    std::function<void(MainWindow&)> gridColumns;          // the grid's columns
    std::function<void(MainWindow&)> defaultPattern;       // three InsertLeft calls and their tabs
    std::function<void(MainWindow&)> restoreSettings;      // IniSettings("")
    std::function<void(MainWindow&)> applyColumnBoxes;     // the four column box handlers
    // Shut-down.
    std::function<void(MainWindow&)> saveSettings;         // the general settings' saving steps
    std::function<void(MainWindow&)> unloadReportWindows;  // failure, then conflict report
    // The number of grid records (mode 5 sizes ArrProcessed by it). Empty:
    // the row count of the grid's model.
    std::function<int(MainWindow&)> gridRecordCount;
    // Buttons whose commands live elsewhere.
    std::function<void(MainWindow&)> loadFileList, preview, rename, undo, about;
};

class MainWindow : public QMainWindow, public PopupCommandHost {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Hooks a new window starts with; the program installs them at start-up.
    static MainWindowHooks& defaultHooks();
    MainWindowHooks hooks;

    // The set-up; start-up calls it once before showing the window.
    void Form_Load();

    // Applies a mode to the buttons, the rule editor, the cursor and the
    // status bar (see mainwindow/ui_modes.h).
    void setMode(UiMode mode);
    void EnableElements(bool pEnable);
    // Shows the option pane of item type iTag (text items and any unknown
    // type: "No options available") and hides the other six.
    void HideShowPanes(int16_t iTag);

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

    QGroupBox* fraConstructor = nullptr;
    QTabBar* tabConstructor = nullptr;  // a tab's Tag (item type) is its tabData
    QPushButton* vbInsertLeft = nullptr;
    QPushButton* bnInsertRight = nullptr;
    QPushButton* bnMoveLeft = nullptr;
    QPushButton* bnMoveRight = nullptr;
    QPushButton* bnDeletePattern = nullptr;
    QPushButton* Command4 = nullptr;

    QGroupBox* pbFileName = nullptr;
    QGroupBox* pbExt = nullptr;
    QGroupBox* pbParentFolderName = nullptr;
    QGroupBox* pbFileDate = nullptr;
    QGroupBox* pbTodayDate = nullptr;
    QGroupBox* pbCounter = nullptr;
    QGroupBox* pbDot = nullptr;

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

    QCheckBox* chColumnPath = nullptr;
    QCheckBox* chColumnSize = nullptr;
    QCheckBox* chColumnType = nullptr;
    QCheckBox* chColumnDate = nullptr;
    QLabel* Label21 = nullptr;
    QComboBox* cmbGroupBy = nullptr;
    FileGridView* ReportControl1 = nullptr;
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

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildControls();
    void buildLayout();
    void connectHandlers();
    QWidget* buildSourcePage();
    QWidget* buildOutputPage();
    QWidget* buildSettingsPage();
    void applyWaitCursor(bool wait);
    void applyStatusBar(const StatusBarChange& s);
    void applyMinimumSize();
    void designMinimum(QWidget* w, QSize twips);
    void updateSizeFloors();
    void Form_Resize();
    void Form_Unload();
    int gridRecordCount();
    void runHook(const std::function<void(MainWindow&)>& hook);
    int px(int twips) const;
    int py(int twips) const;

    QHBoxLayout* statusLayout_ = nullptr;
    QList<QGroupBox*> panes_;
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

    // --- Pattern strip, rule fields, popup commands, grid wiring ------------
public:
    // The controls of the option panes.
    NameRulePane fileRules;    // pbFileName: cmbCaseOldFile, TabControl1, cmbCutFile ...
    NameRulePane extRules;     // pbExt: cmbCaseExt, TabControl3, cmbCutExt ...
    NameRulePane parentRules;  // pbParentFolderName: cmbCaseParentFolder, TabControl4 ...
    DatePane fileDate;         // pbFileDate: cmbDate0-2, fdDateSeparator, lbDateSample
    DatePane todayDate;        // pbTodayDate: cmbTDate0-2, fdTDateSeparator, lbTDateSample
    CounterPane counterRules;  // pbCounter: fdStartValue, cmbRange, chResetCounter, lbRangeSample

    // Installs the set-up steps of the rule editor: its lists, the default
    // pattern and the column boxes.
    static void installRuleEditorHooks(MainWindowHooks& h);
    void fillRuleEditorLists();
    void insertDefaultPattern();
    void applyColumnBoxes();

    // The file grid view whose menu and row events the window handles.
    void setFileGridView(FileGridView* view);
    FileGridView* fileGridView() const;

    // How a popup menu is shown; empty: modally at the position. The chosen
    // command has run when this returns.
    std::function<void(QMenu&, const QPoint&)> popupShower;
    // The insert menus (right: "Insert right"), built afresh for every use.
    std::unique_ptr<QMenu> buildInsertPopup(bool right);

    // Sets gSettingsChanged and disables Rename.
    void markRulesChanged();
    // The record at the selected tab's position.
    ConstrItem& selectedItem();

    void UpdateDateSample();
    void UpdateTDateSample();

    // PopupCommandHost
    int patternTabCount() const override;
    int selectedPatternTab() const override;
    QString GetTextToInsert() override;
    void disableRename() override;
    void insertPatternItem(bool right, int position, int16_t type, const QString& text,
                           const QString& caption) override;
    void runCheckCommand(CheckCommand command) override;
    QString selectedRowPath() const override;

    void CommandBars1_Execute(int id);
    void vbInsertLeft_Click();
    void bnInsertRight_Click();
    void bnDeletePattern_Click();
    void bnMoveLeft_Click();
    void bnMoveRight_Click();
    void tabConstructor_SelectedChanged(int index);
    void chColumnPath_Click();
    void chColumnSize_Click();
    void chColumnType_Click();
    void chColumnDate_Click();
    void cmbGroupBy_Click();
    void Command4_Click();
    void cmbDestination_Click();
    void bnDestination_Click();

private:
    void buildRuleEditor();
    void connectPatternStrip();
    void connectNameBlock(NameRulePane& p, NameBlock block);
    void connectDatePane(DatePane& d, bool today);
    void connectCounterPane();
    void connectNumberField(QLineEdit* f, int32_t itemType, std::function<int32_t&(ConstrItem&)> target);
    void connectFileNameText(QLineEdit* f, std::function<QString&()> target);
    void connectGridControls();
    void commitPendingNumbers();
    void loadItem(const ConstrItem& item, int16_t type);
    RuleBlock& selectedRuleBlock(NameBlock block);
    void insertByPopup(bool right);
    void columnBoxClicked(QCheckBox* box, int item);

    QPointer<FileGridView> gridView_;
    QList<std::pair<QLineEdit*, std::function<void()>>> numberValidators_;
    // --- end of the pattern strip block ---------------------------------------

public:
    // --- The file list, the pattern and the commands that use them ----------
    // (main_window_commands.cpp)
    FileGrid* fileGrid = nullptr;               // the grid's records; owned by the window
    ArrConstr arrConstr;                        // the pattern, one item per tab of tabConstructor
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

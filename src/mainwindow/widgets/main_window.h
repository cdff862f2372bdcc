#pragma once
// The program's one long-lived window: the folder pages, the pattern editor
// with its option panes and the command buttons on the left, the file list on
// the right, About, Help, "Enable skin" and the template group along the
// bottom, the status panes below.
//
// Each part owns its controls and says what happened through its signals:
// FolderPages, PatternEditor (with ItemOptionPanes), CommandButtons,
// FileListPanel, TemplateBox and StatusPanes. The window composes them, runs
// the long commands (main_window_commands.cpp) in one frame, applies the
// modes (main_window_modes.cpp) and lays the parts out
// (main_window_layout.cpp); this file holds its set-up, shut-down, the
// close-while-busy rule, Help, About and the skin switch. Its own controls
// (About, Help, the skin box, the wide-list toggle) are private.
//
// Keyboard: the commands (Escape presses Cancel), the folder tabs and fields,
// the pattern's buttons, the grouping and the bottom row carry access keys,
// unique among the controls shown together; Tab follows the layout
// (orderTabStops());
// after a long command the focus goes on to the next step
// (focusNextAction()).

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

#include "app/loaded_windows.h"
#include "app/widgets/window_config.h"
#include "filelist/file_grid.h"
#include "filelist/grid_view_options.h"
#include "mainwindow/ui_modes.h"
#include "renaming/reports.h"

class QCheckBox;
class QIcon;
class QScreen;
class QPushButton;
class QUrl;

namespace brindle {

class CommandButtons;
class FileListPanel;
class FolderPages;
class PatternEditor;
class StatusPanes;
class TemplateBox;
class TemplateNameDialog;
struct CommandProgress;
struct TemplateValues;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The set-up; start-up calls it once before showing the window. Its
    // steps, in order: the status panes, the skin, the grouping list, the
    // file count, the pattern editor's lists, the default pattern (source
    // file name, ".", extension), the column boxes and the skin box as they
    // stand; then the first mode, the minimum size, the placement and the
    // common font, and the focus in the source folder field. The general
    // settings are restored after the default pattern, before the column
    // boxes and the skin box are applied.
    void setUp();

    // The general settings (main_window_settings.cpp): the three "Save ...
    // options" switches, then the source folder, output folder and file list
    // groups whose switch is on, then the skin box, which is always checked.
    // Each control's handler runs as it is assigned. A stored value that is
    // no number, or that its control refuses, is reported under
    // `eventSignature` (the event that restores: the set-up or a template
    // choice); that control takes the value's default and the restore goes
    // on. The save writes the switches and the groups whose switch is on;
    // the close saves them first.
    void restoreGeneralSettings(const QString& templateName, const char* eventSignature);
    void saveGeneralSettings();

    // Applies a mode to the command buttons, the editing parts, the cursor
    // and the status panes (see mainwindow/ui_modes.h).
    void setMode(UiMode mode);
    // Applies what the window shows as a long command ends (closingState()).
    void setClosingMode(LongCommand command, CommandOutcome outcome, bool rowsLeftToUndo);

    // The window's parts.
    FolderPages* folderPages() const { return folderPages_; }
    PatternEditor* patternEditor() const { return patternEditor_; }
    CommandButtons* commandButtons() const { return commandButtons_; }
    FileListPanel* fileListPanel() const { return fileListPanel_; }
    StatusPanes* statusPanes() const { return statusPanes_; }

    // The file list's records, which the file list panel shows, and the
    // progress flags and report rows of the last run.
    FileGrid* fileGrid() const { return fileGrid_; }
    const RunSession& runSession() const { return runSession_; }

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
    // How Help hands a URL to the desktop. Tests replace it: a real viewer
    // would open on the test machine's desktop.
    static std::function<bool(const QUrl&)>& urlOpener();

    // The smallest size (also the first size) in twips, set by the set-up:
    // a fixed width, and a fixed height plus the title bar and sizing frame
    // (captionHeightTwips()) as the window system draws them.
    QSize minimumSizeTwips() const { return minimumSizeTwips_; }
    int captionHeightTwips() const { return captionHeightTwips_; }
    // Whether the file list has the rule editor's room (the "<" / ">" toggle).
    const WideListLayout& wideListLayout() const { return wideList_; }

    // Processes pending events at a long command's pump points. Tests wrap
    // it to act (close the window, press Cancel) at an exact point of a run,
    // which real events cannot time.
    std::function<void()> eventPump;
    // Asks before a system folder is loaded; empty: the system-folder
    // warning. Tests answer here so that a wrong load can never leave a modal
    // dialog waiting for a human.
    std::function<bool(const QString& folders)> askSystemFolders;
    // Shows the template-name dialog of "Save as..."; empty: exec() it.
    // Tests answer here or through the dialog itself.
    std::function<void(TemplateNameDialog& dialog)> askTemplateName;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    // Layout (main_window_layout.cpp).
    void buildControls();
    void buildLayout();
    void addDesignSizes(const DesignSizes& sizes);
    void addNarrowButtons(const NarrowButtons& buttons);
    void updateSizeFloors();
    void orderTabStops();
    void showWideListState();
    void applyMinimumSize();
    // The largest size is the screen the window is on (main_window_screen.cpp).
    void applyMaximumSize();
    void keepOnScreen();
    void fitToFrame();
    QMargins frameMargins() const;
    void fitLayoutToSize();

    // Set-up and shut-down (main_window.cpp).
    void connectParts();
    void saveAndRelease();

    // Modes (main_window_modes.cpp).
    void applyModeState(UiMode mode, const UiModeState& st);
    void setEditingEnabled(bool enabled);
    void applyWaitCursor(bool wait);
    void applyStatusBar(const StatusBarChange& change);

    // Handlers.
    void onLoadFileListClicked();
    void onPreviewClicked();
    void onRenameClicked();
    void onUndoClicked();
    void onCancelClicked();
    void onHelpClicked();
    void onAboutClicked();
    void onSkinToggled();
    void onWideListToggled();
    void onSourceFolderChanged();
    void onSourceFolderChosen();

    // Templates (main_window_templates.cpp).
    void onSaveTemplateClicked();
    void onDeleteTemplateClicked();
    void onTemplateChosen();
    void saveTemplateAs(const QString& name, int16_t replacedNumber);
    void deleteTemplateNamed(const QString& name);
    TemplateValues currentTemplateValues() const;

    // The long commands (main_window_commands.cpp).
    void loadFileList();
    void previewFiles();
    void renameFiles();
    void undoRename();
    // The window's side of a long command: the pump and the status panes.
    CommandProgress commandProgress();
    // Puts the focus on what a user does after `command`.
    void focusNextAction(LongCommand command);
    // Holds the window busy while a long command runs (see runLongCommand).
    class BusyHold;

    QWidget* contentArea_ = nullptr;  // the window's background, holding every part
    QWidget* leftColumn_ = nullptr;   // folder pages, pattern editor, option panes, commands
    FolderPages* folderPages_ = nullptr;
    PatternEditor* patternEditor_ = nullptr;
    CommandButtons* commandButtons_ = nullptr;
    QPushButton* wideListButton_ = nullptr;
    FileListPanel* fileListPanel_ = nullptr;
    TemplateBox* templateBox_ = nullptr;
    QPushButton* aboutButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QCheckBox* enableSkinBox_ = nullptr;
    StatusPanes* statusPanes_ = nullptr;

    FileGrid* fileGrid_ = nullptr;
    RunSession runSession_;
    WideListLayout wideList_;

    QList<std::pair<QWidget*, QSize>> designSizes_;  // pixels; 0 = no floor
    NarrowButtons narrowButtons_;
    QSize minimumPixels_;
    QScreen* maximumScreen_ = nullptr;  // the screen the maximum size was taken from
    QMargins fittedFrame_;              // the window manager's frame the size was last fitted with
    static constexpr int kFrameChecks = 50;
    int frameChecks_ = 0;               // looks for a frame not yet known since the window was shown
    QSize minimumSizeTwips_;
    int captionHeightTwips_ = 0;
    QString helpFile_;
    int busyDepth_ = 0;
    bool closePending_ = false;
    bool released_ = false;
    bool setUpDone_ = false;
    bool quitOnClose_ = false;
    bool waitCursor_ = false;  // this window's modes show the wait cursor
    // Registered as loaded from its construction until it unloads, so that
    // an error meanwhile is shown in a modal error window.
    std::unique_ptr<LoadedWindow> loaded_;
};

// The main window while the program runs: start-up sets it once the window is
// built and the report windows take it as their owner; the window clears it
// when it unloads, so that nothing reaches a closing window through it.
inline QPointer<MainWindow> gMainWindow;

// The manual shipped with the program: help/index.html beside it (a build
// tree), else where the install rules put it.
QString defaultHelpFile();
// Brindle's own icon (resources/brindle.svg, built into the program).
QIcon programIcon();
// What Help says when the manual is not at `path`, and when no viewer for it
// was found (with the manual's path, to open by hand).
QString msgManualMissing(const QString& path);
QString msgNoManualViewer(const QString& path);

}  // namespace brindle

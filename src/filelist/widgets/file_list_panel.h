#pragma once
// The file list panel: the column boxes (Path, Size, Type, Date), "Group files
// by" with its list, and the file grid view below them.
//
// A right click on a row opens the grid's menu: the check-mark commands (and,
// while the list is grouped, the same for the row's group) and, on a file
// row, "Open in Explorer", "Execute" and "Properties" for the first selected
// row's file. A double-click on a file row shows the file in the file manager.
// Each command is one QAction, created once from its row in
// fileListCommandRow(), which also says what the action runs.
//
// A check mark changed by a command or a click, and a new row order while the
// pattern holds a counter, set gRulesChanged and emit rulesChanged(): the
// window disables Rename until the next preview.

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

#include "app/widgets/window_config.h"
#include "filelist/check_marks.h"
#include "filelist/grid_view_options.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;

namespace brindle {

class FileGridView;

class FileListPanel : public QWidget {
    Q_OBJECT

public:
    explicit FileListPanel(QWidget* parent = nullptr);

    FileGridView* gridView() const { return gridView_; }
    // The column boxes in columnSwitches() order, and the grouping list: the
    // general settings restore and save them.
    const std::vector<QCheckBox*>& columnBoxes() const { return columnBoxes_; }
    QComboBox* groupByList() const { return groupByList_; }

    // Whether the pattern holds a counter: only then does a new grouping or
    // row order make the preview stale.
    void setPatternHasCounter(std::function<bool()> hasCounter);

    // Fills the grouping list ("None", "Path", "Type").
    void fillGroupByList();
    // Shows or hides the four columns as their boxes stand.
    void applyColumnBoxes();
    // Enables or disables the boxes, the grouping list and the grid.
    void setControlsEnabled(bool on);
    DesignSizes designSizes() const;

signals:
    void rulesChanged();

private:
    void buildControls();
    void buildMenuActions();
    void onRowMenuRequested(const QPoint& pos);
    void onRowDoubleClicked(const QString& path);
    void onColumnBoxToggled(QCheckBox* box, int item);
    void onGroupingChosen();
    void runMenuCommand(FileListCommand command);
    RulesChangedHandler rulesChangedHandler();
    std::vector<int> selectedDisplayRows() const;

    std::vector<QCheckBox*> columnBoxes_;  // in columnSwitches() order
    QLabel* groupByLabel_ = nullptr;
    QComboBox* groupByList_ = nullptr;
    FileGridView* gridView_ = nullptr;
    std::array<QAction*, kFileListCommandCount> menuActions_{};  // one per command, made once
};

}  // namespace brindle

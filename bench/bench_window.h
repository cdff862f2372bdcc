#pragma once
// What the main window holds while the engine's commands run: the grid, the
// pattern and the status panes, with the CommandProgress the window's handlers
// pass (the benchmark's pump processes events like the window's), and, when
// asked, the real grid view over the grid, shown at an ordinary window size on
// the offscreen platform.

#include <QString>
#include <QStringList>

#include <memory>

#include "app/command_progress.h"
#include "app/prompts.h"
#include "filelist/load_file_list.h"
#include "filelist/file_grid.h"
#include "filelist/widgets/file_grid_view.h"
#include "naming/pattern_items.h"

namespace bench {

// A left click on the view's heading of `column`, as the mouse sends it. A
// call of sortByColumn() on a view that sorts on clicks sorts the list twice
// (once for the heading's new indicator, once more itself); a click sorts once.
void clickHeading(brindle::FileGridView& view, int column);

// What the load shows and asks the user: the temp tree is never a system
// folder, so a warning would be a fault, and is declined.
class BenchLoadInteraction : public brindle::LoadInteraction {
public:
    void setSourceText(const QString& text) override { sourceText = text; }
    bool allowSystemFolders(const QString&) override
    {
        warned = true;
        return false;
    }
    QString sourceText;
    bool warned = false;
};

// Message boxes and error reports are answered and kept, so that a stage that
// ended in a message or an error is seen as such.
class BenchPrompts : public brindle::Prompts {
public:
    brindle::MsgAnswer message(const QString& text, brindle::MsgIcon, brindle::MsgButtons) override
    {
        messages << text;
        return brindle::MsgAnswer::Ok;
    }
    QStringList messages;
};

struct BenchWindow {
    // Answers message boxes and keeps error reports while it lives.
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    BenchPrompts prompts;
    QStringList errors;  // the error reports, as the window would show them
    std::unique_ptr<brindle::FileGrid> grid = std::make_unique<brindle::FileGrid>();
    std::unique_ptr<brindle::FileGridView> view;  // destroyed before the grid
    brindle::Pattern pattern;
    QString countText;      // the file count pane
    QString operationText;  // the operation pane
    int progressMin = 0;
    int progressMax = 0;
    int progressValue = 0;
    bool progressVisible = false;

    brindle::CommandProgress progress();
    // Shows the grid view over the grid, as the main window does.
    void attachView();
    // Sorts by the "Source file name" column as a click on its heading does
    // (through the view when one is attached), then lets the view catch up.
    void sortByName();
    // Groups by Path as the grouping list does.
    void groupByPath();
    // Runs what is pending (the view's layout and painting), as the window
    // does before the user sees the result.
    static void settle();
};

// Source name, ".", extension: the pattern a new window starts with.
brindle::Pattern defaultPattern();
// Source name lower-cased with blanks replaced by "_", "-", the file date
// "yyyy-mm-dd", "_", a four-digit counter from 1 restarting in every group,
// ".", the extension lower-cased.
brindle::Pattern sevenItemPattern();
// Source name, ".", extension lower-cased.
brindle::Pattern lowerExtensionPattern();
// A four-digit counter from 1, "_", source name, ".", extension.
brindle::Pattern counterPrefixPattern();

}  // namespace bench

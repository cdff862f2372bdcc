#pragma once
// The loop shape shared by the long commands that walk the grid (preview,
// rename run, undo). Events run every eventStep(items) items; just before,
// the rows changed since the last pump point and the progress reach the
// window, so the view learns in batches rather than per row. A cancel request
// stops the walk before the next item. The changed rows and the progress go
// out once more when the walk ends, however it ends, so no written row stays
// unseen.

namespace brindle {

class FileGrid;
struct CommandProgress;

// Items between two pump points: max(1, items / 300).
int eventStep(int items);

class GridWalk {
public:
    // The progress starts where the window's bar stands.
    GridWalk(FileGrid& grid, const CommandProgress& progress, int items);
    ~GridWalk();
    GridWalk(const GridWalk&) = delete;
    GridWalk& operator=(const GridWalk&) = delete;

    // Called before item i: at a pump point, tells the window and runs
    // events. True when the walk must stop here (gCancel is set).
    bool stopBefore(int i);
    // Moves the progress (the run and the preview count up, undo down).
    void advance(int delta = 1) { done_ += delta; }
    // Hands the changed rows and the progress to the window now.
    void report();

private:
    FileGrid& grid_;
    const CommandProgress& progress_;
    int step_;
    int done_;  // the progress value shown at the next report
};

}  // namespace brindle

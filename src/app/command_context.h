#pragma once
// What a long engine command (load, preview, rename, undo) needs of the main
// window, as plain callbacks: the window passes its own, tests pass recorders.
// Every member may be left empty; the command then skips that step.

#include <QString>

#include <cstdint>
#include <functional>

#include "app/globals.h"

namespace brindle {

struct StatusPanes {
    std::function<void(const QString&)> setCountText;      // StatusBarPane0 ("Total 12")
    std::function<void(const QString&)> setOperationText;  // StatusBarPane1
    std::function<void(int min, int max)> setProgressRange;  // ProgressBarPane1
    std::function<void(int value)> setProgressValue;
    std::function<int()> progressValue;
    std::function<void(bool visible)> setProgressVisible;
    std::function<void(uint32_t style)> setCountPaneStyle;  // StatusBarPane0 style flags
};

// Style flags of the count pane: stretched while the progress bar is hidden.
inline constexpr uint32_t kPaneNoBorders = 0x100;
inline constexpr uint32_t kPaneNoBordersStretch = 0x08000100;

struct CommandContext {
    EventPump pump;                        // process pending events at the loop's pump points
    std::function<void(int mode)> setMode;  // EnableDisable(mode)
    StatusPanes panes;

    void doEvents() const { if (pump) pump(); }
    void mode(int m) const { if (setMode) setMode(m); }
    void countText(const QString& t) const { if (panes.setCountText) panes.setCountText(t); }
    void operationText(const QString& t) const { if (panes.setOperationText) panes.setOperationText(t); }
    void progressRange(int lo, int hi) const { if (panes.setProgressRange) panes.setProgressRange(lo, hi); }
    void progress(int v) const { if (panes.setProgressValue) panes.setProgressValue(v); }
    int progressNow() const { return panes.progressValue ? panes.progressValue() : 0; }
    void progressVisible(bool v) const { if (panes.setProgressVisible) panes.setProgressVisible(v); }
    void countPaneStyle(uint32_t s) const { if (panes.setCountPaneStyle) panes.setCountPaneStyle(s); }
};

}  // namespace brindle

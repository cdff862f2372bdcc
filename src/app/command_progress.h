#pragma once
// What a long engine command (load, preview, rename, undo) tells the window
// while it runs: it lets pending events run at its pump points, so that Cancel
// can be pressed and the view repaints, and it shows how far it got. The
// window passes its own callbacks, tests pass recorders; a member left empty
// skips that step.
//
// How a command ends is its return value (app/long_command.h), never a
// window mode: the window decides what the end looks like.

#include <QString>

#include <functional>

#include "app/globals.h"

namespace brindle {

struct CommandProgress {
    EventPump pump;
    // Shows the operation's text and the progress bar over 0..total; the bar's
    // value stays where it stands.
    std::function<void(const QString& operation, int total)> start;
    std::function<void(int value)> setValue;
    std::function<int()> value;
    // The file count below the list ("Total 12 files").
    std::function<void(const QString& text)> setFileCount;

    void runPendingEvents() const
    {
        if (pump)
            pump();
    }
    void begin(const QString& operation, int total) const
    {
        if (start)
            start(operation, total);
    }
    void moveTo(int v) const
    {
        if (setValue)
            setValue(v);
    }
    // Where the bar stands now (0 without a window).
    int position() const { return value ? value() : 0; }
    void showFileCount(const QString& text) const
    {
        if (setFileCount)
            setFileCount(text);
    }
};

}  // namespace brindle

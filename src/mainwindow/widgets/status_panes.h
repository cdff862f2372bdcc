#pragma once
// The panes of the main window's status bar, left to right: the running
// operation ("operationLabel"), its progress ("progressBar") and the file
// count ("fileCountLabel"). A pane may stretch over the room the others
// leave; the modes decide which one does.
//
// The panes are the window's side of a long command's progress: the command
// shows its operation and progress and the file count through them.

#include <QElapsedTimer>
#include <QWidget>

#include <optional>

#include "app/command_progress.h"
#include "mainwindow/ui_modes.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;

namespace brindle {

class StatusPanes : public QWidget {
    Q_OBJECT

public:
    explicit StatusPanes(QWidget* parent = nullptr);

    QLabel* operationLabel() const { return operationLabel_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QLabel* fileCountLabel() const { return fileCountLabel_; }

    // Whether a pane (one of the three) stretches over the room the others leave.
    void setStretched(QWidget* pane, bool stretched);
    bool isStretched(const QWidget* pane) const;

    // A mode's steps on the panes, in their order (mainwindow/ui_modes.h).
    // The progress flags the window recreates itself.
    void apply(const StatusBarChange& change);

    // Shows a long command's operation, progress and file count here; the
    // event pump is the window's to add. The bar repaints at once whenever
    // its value moves (QProgressBar does), so a command's progress reaches it
    // at most every kRepaintInterval; the last value always does, at the
    // latest with the next mode (apply).
    CommandProgress commandProgress();

    // The shortest time, in milliseconds, between two repaints while a
    // command runs: of the bar here, and of the window at its event pump.
    static constexpr qint64 kRepaintInterval = 15;

private:
    void showPendingProgress();

    std::optional<int> pendingProgress_;
    QElapsedTimer progressShownAt_;
    QHBoxLayout* layout_;
    QLabel* operationLabel_;
    QProgressBar* progressBar_;
    QLabel* fileCountLabel_;
};

}  // namespace brindle

#pragma once
// The panes of the main window's status bar, left to right: the running
// operation ("statusText"), its progress ("statusProgress") and the file
// count ("fileCountLabel"). A pane may stretch over the room the others
// leave; the modes decide which one does.
//
// The panes are the window's side of a long command's progress: the command
// shows its operation and progress and the file count through them.

#include <QWidget>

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

    QLabel* statusText() const { return statusText_; }
    QProgressBar* statusProgress() const { return statusProgress_; }
    QLabel* fileCountLabel() const { return fileCountLabel_; }

    // Whether a pane (one of the three) stretches over the room the others leave.
    void setStretched(QWidget* pane, bool stretched);
    bool isStretched(const QWidget* pane) const;

    // A mode's steps on the panes, in their order (mainwindow/ui_modes.h).
    // The progress flags the window recreates itself.
    void apply(const StatusBarChange& change);

    // Shows a long command's operation, progress and file count here; the
    // event pump is the window's to add.
    CommandProgress commandProgress();

private:
    QHBoxLayout* layout_;
    QLabel* statusText_;
    QProgressBar* statusProgress_;
    QLabel* fileCountLabel_;
};

}  // namespace brindle

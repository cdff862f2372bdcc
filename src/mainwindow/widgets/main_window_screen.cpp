// The main window on its screen: its largest size is the screen it is on, and
// a size or place stored on a larger screen is fitted to this one, so that the
// bottom row and the status bar always show.
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

#include "app/error.h"
#include "mainwindow/widgets/main_window.h"

namespace brindle {

void MainWindow::applyMaximumSize()
{
    // The screen the window is on, not the primary one, so that a larger
    // second screen keeps its room; what the desktop leaves free of panels,
    // less the window manager's frame (none until the window is shown).
    maximumScreen_ = screen();
    if (!maximumScreen_)
        return;
    const QMargins frame = frameMargins();
    fittedFrame_ = frame;
    const QSize room = maximumScreen_->availableGeometry().size() -
                       QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // A screen smaller than the captions need cannot shrink the window below
    // its minimum.
    setMaximumSize(room.expandedTo(minimumSize()));
}

void MainWindow::keepOnScreen()
{
    // A size stored on a bigger screen has just been shrunk to this one by
    // the maximum; the place is moved so that the bottom row and the status
    // bar show too.
    applyMaximumSize();
    if (!maximumScreen_ || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect room = maximumScreen_->availableGeometry();
    const QRect frame = geometry().marginsAdded(frameMargins());
    QPoint shift;
    if (frame.right() > room.right())
        shift.rx() = room.right() - frame.right();
    if (frame.bottom() > room.bottom())
        shift.ry() = room.bottom() - frame.bottom();
    shift.rx() = std::max(shift.x(), room.left() - frame.left());
    shift.ry() = std::max(shift.y(), room.top() - frame.top());
    if (!shift.isNull())
        move(pos() + shift);
}

QMargins MainWindow::frameMargins() const
{
    // The window manager's frame, once the window has a platform window.
    if (const QWindow* handle = windowHandle())
        return handle->frameMargins();
    return QMargins();
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (setUpDone_ && !e->spontaneous()) {
        keepOnScreen();
        // The window manager frames the window only after it is mapped, so
        // the frame is still unknown (none) here; the window is fitted again
        // when it is exposed with a frame it was not fitted with.
        if (QWindow* handle = windowHandle()) {
            frameChecks_ = 0;
            handle->installEventFilter(this);
        }
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == windowHandle() && e->type() == QEvent::Expose && setUpDone_)
        fitToFrame();
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::fitToFrame()
try {
    const ErrorScope scope("Form1.Form_Resize");
    const QMargins frame = frameMargins();
    if (frame.isNull()) {
        // Exposed before the window manager said how large its frame is
        // (a busy desktop): look again shortly, for a while. Without a
        // window manager there is never a frame.
        if (++frameChecks_ <= kFrameChecks)
            QTimer::singleShot(20, this, [this] { fitToFrame(); });
        return;
    }
    if (frame != fittedFrame_)
        keepOnScreen();
} catch (...) {
    reportCaughtError();
}

void MainWindow::moveEvent(QMoveEvent* e)
{
    QMainWindow::moveEvent(e);
    if (setUpDone_ && screen() != maximumScreen_)
        applyMaximumSize();
}

}  // namespace brindle

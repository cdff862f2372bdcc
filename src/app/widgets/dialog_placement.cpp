#include "app/widgets/dialog_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/error.h"
#include "app/widgets/window_config.h"

namespace brindle {

namespace {

// Watches the dialog's own show and hide events; a child of the dialog, so it
// goes with it.
class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* dialog, PlacementWindow which, FrameKnown frameKnown)
        : QObject(dialog), dialog_(dialog), which_(which), frameKnown_(std::move(frameKnown))
    {
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == dialog_->windowHandle() && e->type() == QEvent::Expose && frameTarget_ && !lookPending_) {
            landFrame();
            return false;
        }
        // Spontaneous show and hide events come from minimising and restoring
        // the window, which neither opens nor closes the dialog.
        if (watched != dialog_ || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show && !restored_) {
            restored_ = true;
            try {
                const ErrorScope scope(placementEntry(which_).loadHandler);
                applyCommonFont(dialog_);
                restoreWindowPlacement(dialog_, which_);
                // The native window exists by now, and a window manager puts
                // its title bar above the client area that move() placed: the
                // frame lands lower than it was stored, by the title bar. Once
                // the frame is known (at the first exposure) it is put where
                // it belongs; else each opening would creep up the screen.
                if (QWindow* handle = dialog_->windowHandle()) {
                    frameTarget_ = dialog_->pos();
                    frameChecks_ = 0;
                    movedFrom_.reset();
                    handle->installEventFilter(this);
                }
            } catch (...) {
                reportCaughtError();
            }
        } else if (e->type() == QEvent::Hide) {
            try {
                const ErrorScope scope(placementEntry(which_).unloadHandler, [] { return errValues(0); });
                saveWindowPlacement(dialog_, which_);
            } catch (...) {
                reportCaughtError();
            }
        }
        return false;
    }

private:
    void landFrame()
    {
        if (!frameTarget_)
            return;
        const QWindow* handle = dialog_->windowHandle();
        if (!handle)
            return;
        if (handle->frameMargins().isNull()) {
            // Exposed before the window manager said how large its frame is
            // (a busy desktop): look again shortly, for a while. Without a
            // window manager there is never a frame, and nothing to land.
            lookAgain();
            return;
        }
        if (frameKnown_ && !frameTold_) {
            // Sized anew for the frame first, so that the frame is landed at
            // the size it keeps.
            frameTold_ = true;
            try {
                const ErrorScope scope(placementEntry(which_).loadHandler);
                frameKnown_(handle->frameMargins());
            } catch (...) {
                reportCaughtError();
            }
        }
        // The frame as the window manager has it now (the widget's own idea
        // of its frame may still be the empty one of before the mapping).
        const QRect frame = handle->frameGeometry();
        if (movedFrom_ == frame.topLeft()) {
            // The last move has not arrived yet.
            lookAgain();
            return;
        }
        // A dialog centred by its client area, or stored on a larger screen,
        // must not hang off this one once its frame is added.
        QPoint target = *frameTarget_;
        if (const QScreen* screen = handle->screen()) {
            const QRect room = screen->availableGeometry();
            target.setX(std::max(room.left(), std::min(target.x(), room.right() + 1 - frame.width())));
            target.setY(std::max(room.top(), std::min(target.y(), room.bottom() + 1 - frame.height())));
        }
        if (frame.topLeft() == target) {
            frameTarget_.reset();
            return;
        }
        // Moved by the difference, in the client area's own coordinates: the
        // window manager keeps a client area where it is asked to be, while
        // a frame position may be read against the frame or the client area
        // depending on what it has already seen of the window. The result
        // is looked at again until the frame has landed.
        QWindow* window = dialog_->windowHandle();
        movedFrom_ = frame.topLeft();
        window->setPosition(window->position() + (target - frame.topLeft()));
        lookAgain();
    }

    // One look at a time, for a while; then the dialog stays where it is.
    void lookAgain()
    {
        if (lookPending_)
            return;
        if (++frameChecks_ > kFrameChecks) {
            frameTarget_.reset();
            return;
        }
        lookPending_ = true;
        QTimer::singleShot(20, this, [this] {
            lookPending_ = false;
            landFrame();
        });
    }

    QWidget* dialog_;
    PlacementWindow which_;
    FrameKnown frameKnown_;
    bool frameTold_ = false;  // frameKnown_ has been called
    bool restored_ = false;
    std::optional<QPoint> frameTarget_;  // where the frame belongs, until it is known
    static constexpr int kFrameChecks = 50;
    int frameChecks_ = 0;
    bool lookPending_ = false;
    std::optional<QPoint> movedFrom_;  // where the frame was when it was last moved
};

}  // namespace

void keepPlacement(QWidget* dialog, PlacementWindow which, FrameKnown frameKnown)
{
    if (!dialog)
        return;
    applyCommonFont(dialog);
    dialog->installEventFilter(new PlacementKeeper(dialog, which, std::move(frameKnown)));
}

}  // namespace brindle

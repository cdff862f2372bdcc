#include "app/widgets/dialog_placement.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

#include "app/error.h"
#include "app/widgets/window_config.h"

namespace brindle {

namespace {

// Watches the dialog's own show and hide events; a child of the dialog, so it
// goes with it.
class PlacementKeeper : public QObject {
public:
    PlacementKeeper(QWidget* dialog, PlacementWindow which) : QObject(dialog), dialog_(dialog), which_(which) {}

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == dialog_->windowHandle() && e->type() == QEvent::Expose && frameTarget_) {
            landFrame();
            return false;
        }
        // Spontaneous show and hide events come from minimising and restoring
        // the window, which neither opens nor closes the dialog.
        if (watched != dialog_ || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show && !restored_) {
            restored_ = true;
            eventGuard(placementEntry(which_).loadHandler, [&] {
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
                    handle->installEventFilter(this);
                }
            });
        } else if (e->type() == QEvent::Hide) {
            eventGuard(placementEntry(which_).unloadHandler, [] { return errValues(0); },
                       [&] { saveWindowPlacement(dialog_, which_); });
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
            if (++frameChecks_ <= kFrameChecks)
                QTimer::singleShot(20, this, [this] { landFrame(); });
            return;
        }
        // A dialog centred by its client area, or stored on a larger screen,
        // must not hang off this one once its frame is added.
        QPoint target = *frameTarget_;
        if (const QScreen* screen = handle->screen()) {
            const QRect room = screen->availableGeometry();
            const QSize frame = dialog_->frameGeometry().size();
            target.setX(std::max(room.left(), std::min(target.x(), room.right() + 1 - frame.width())));
            target.setY(std::max(room.top(), std::min(target.y(), room.bottom() + 1 - frame.height())));
        }
        if (dialog_->frameGeometry().topLeft() != target)
            dialog_->move(target);
        frameTarget_.reset();
    }

    QWidget* dialog_;
    PlacementWindow which_;
    bool restored_ = false;
    std::optional<QPoint> frameTarget_;  // where the frame belongs, until it is known
    static constexpr int kFrameChecks = 50;
    int frameChecks_ = 0;
};

}  // namespace

void keepPlacement(QWidget* dialog, PlacementWindow which)
{
    if (!dialog)
        return;
    applyCommonFont(dialog);
    dialog->installEventFilter(new PlacementKeeper(dialog, which));
}

}  // namespace brindle

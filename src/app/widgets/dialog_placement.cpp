#include "app/widgets/dialog_placement.h"

#include <QEvent>
#include <QWidget>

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
        // Spontaneous show and hide events come from minimising and restoring
        // the window, which neither opens nor closes the dialog.
        if (watched != dialog_ || e->spontaneous())
            return false;
        if (e->type() == QEvent::Show && !restored_) {
            restored_ = true;
            eventGuard(placementEntry(which_).loadHandler, [&] {
                applyCommonFont(dialog_);
                restoreWindowPlacement(dialog_, which_);
            });
        } else if (e->type() == QEvent::Hide) {
            eventGuard(placementEntry(which_).unloadHandler, [] { return errValues(0); },
                       [&] { saveWindowPlacement(dialog_, which_); });
        }
        return false;
    }

private:
    QWidget* dialog_;
    PlacementWindow which_;
    bool restored_ = false;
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

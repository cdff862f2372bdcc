#pragma once
// Every dialog keeps its place between runs and shows the common font.
//
// One call in the dialog's constructor, once its controls are built:
//
//     keepPlacement(this, PlacementWindow::Conflicts);
//
// gives every control the common font at once (so the dialog's first size is
// the one it shows with), restores the dialog's stored position and state
// when it is first shown (centred when none is stored), gives the font again
// to controls made since, and stores the placement each time the dialog
// closes. Under a window manager the stored position is the outer frame's:
// once the frame is known the dialog is moved so that the frame lands there,
// on the screen. Errors are reported under the load and unload signatures of the
// window's row in the placement table (app/window_placement.cpp), and the
// dialog stays usable. A new dialog needs a PlacementWindow value, its row in
// that table and this one call.

#include "app/window_placement.h"

class QWidget;

namespace brindle {

void keepPlacement(QWidget* dialog, PlacementWindow which);

}  // namespace brindle

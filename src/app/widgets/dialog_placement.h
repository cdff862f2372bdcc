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
//
// A dialog that sizes itself to the screen cannot know the window manager's
// frame before it is framed: `frameKnown`, when given, is called once with the
// frame's margins as soon as they are known, before the frame is put in its
// place, so the dialog can size itself anew and still land on the screen.

#include <QMargins>

#include <functional>

#include "app/window_placement.h"

class QWidget;

namespace brindle {

using FrameKnown = std::function<void(const QMargins& frame)>;

void keepPlacement(QWidget* dialog, PlacementWindow which, FrameKnown frameKnown = {});

}  // namespace brindle

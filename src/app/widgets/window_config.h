#pragma once
// Window placement and the common font, applied to real windows.
//
// Every window but the error window calls restoreWindowPlacement() in its set-up,
// before applyCommonFont(), and saveWindowPlacement() when it closes. Positions are kept
// in twips (app/window_placement.h); the conversion uses the logical
// resolution of the primary screen.

#include <QFont>
#include <QSize>

#include <vector>

#include "app/window_placement.h"

class QWidget;

namespace brindle {

// Restores size (windows with a size), position and state. A window without a
// stored position, or whose stored position lies off every screen, is centred
// on the primary screen.
void restoreWindowPlacement(QWidget* window, PlacementWindow which);
// Stores the placement of a closing window (nothing while it is minimised).
void saveWindowPlacement(QWidget* window, PlacementWindow which);
// Centres the window on the whole primary screen at its present size.
void centerOnScreen(QWidget* window);

// Gives the window and every control in it the common font. Never fails.
void applyCommonFont(QWidget* window);

// The common font: the font of the label registered as font container (the
// main window's), else the platform's sans-serif at 8.25 points.
QFont fontContainerFont();
QFont platformSansFont();
void setFontContainer(QWidget* label);

// The primary screen's twips-per-pixel factors (15 at 96 dpi).
double screenTwipsPerPixelX();
double screenTwipsPerPixelY();

// A control's size as designed, in twips (0: none in that direction). A part
// of a window lists its controls' sizes; the window keeps each control at
// least that large, or larger when the platform's font needs more room.
struct DesignSize {
    QWidget* control;
    QSize twips;
};
using DesignSizes = std::vector<DesignSize>;

}  // namespace brindle

#pragma once
// Window placement and the common font, applied to real windows.
//
// Dialogs keep their place through keepPlacement() (app/widgets/dialog_placement.h),
// which applies the common font and calls the two functions below. The main
// window and the report windows call restoreWindowPlacement() in their set-up
// and saveWindowPlacement() when they close, since they pass a size of their
// own and store it at close rather than on hiding. Positions are kept in
// twips (app/window_placement.h); the conversion uses the logical resolution
// of the primary screen.

#include <QFont>
#include <QMargins>
#include <QSize>

#include <optional>
#include <vector>

#include "app/window_placement.h"

class QPushButton;
class QWidget;

namespace brindle {

// Restores size (windows with a size), position and state. A window without a
// stored position, or whose stored position lies off every screen, is centred
// on the primary screen. A window with a size and none stored gets
// `defaultSize` (twips) when given, else its entry's default.
void restoreWindowPlacement(QWidget* window, PlacementWindow which, std::optional<QSizeF> defaultSize = std::nullopt);
// Stores the placement of a closing window (nothing while it is minimised).
void saveWindowPlacement(QWidget* window, PlacementWindow which);
// Centres the window on the whole primary screen at its present size.
void centerOnScreen(QWidget* window);

// The frame the window manager will put around a new window: the largest
// frame of the program's windows already framed, or, before any is, a reserve
// that holds the title bars and borders of the common window managers. A
// window sized with it fits the screen as it opens; once its own frame is
// known it can be fitted to that.
QMargins expectedFrameMargins(const QWidget* window);
// That reserve: taller than the title bars of openbox, xfwm, KWin and Mutter.
// A window fitted with it is a little smaller than it could be until its
// frame is known.
inline constexpr QMargins kFrameReserve(8, 48, 8, 8);

// Gives the window and every control in it the common font. Never fails.
void applyCommonFont(QWidget* window);

// The common font of every window: the platform's sans-serif at 8.25 points,
// made once.
QFont commonFont();

// The primary screen's twips-per-pixel factors (15 at 96 dpi).
double screenTwipsPerPixelX();
double screenTwipsPerPixelY();
// A length in twips as pixels on the primary screen, across and down.
int pixelsAcross(int twips);
int pixelsDown(int twips);

// A control's size as designed, in twips (0: none in that direction). A part
// of a window lists its controls' sizes; the window keeps each control at
// least that large, or larger when the platform's font needs more room.
struct DesignSize {
    QWidget* control;
    QSize twips;
};
using DesignSizes = std::vector<DesignSize>;

// A button kept as narrow as its caption allows ("...", "<"): the caption's
// width (at least that of ">") plus what the style puts around it, never
// narrower than the design width. A design height of 0 leaves the height free.
struct NarrowButton {
    QPushButton* button;
    QSize twips;
};
using NarrowButtons = std::vector<NarrowButton>;
// Sizes the button so; run again when its font or the style changes.
void fitNarrowButton(const NarrowButton& narrow);

}  // namespace brindle

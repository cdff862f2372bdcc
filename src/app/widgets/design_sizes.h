#pragma once
// Dialogs laid out with Qt layouts keep the proportions they were designed
// with: each control at least its designed size, in twips, and larger when
// its caption needs more in the platform's font, so that none is clipped.

#include <QMargins>

#include "app/widgets/window_config.h"

class QPushButton;

namespace brindle {

// Run once the window has its font. A word-wrapped label keeps the designed
// width and is as tall as its text needs at that width; any other control
// is at least as large as its size hint.
void applyDesignSizes(const DesignSizes& sizes);

// A small window's OK button ("okButton", 1215 x 375 twips as designed,
// listed in `sizes`): the default button, and the one with the keyboard
// focus as the window opens, so that Enter closes the window rather than
// following a link.
QPushButton* addOkButton(QWidget* window, DesignSizes& sizes);

// Layout margins given in twips (left, top, right, bottom) as pixels.
QMargins marginsFromTwips(int left, int top, int right, int bottom);

}  // namespace brindle

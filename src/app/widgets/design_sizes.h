#pragma once
// Dialogs laid out with Qt layouts keep the proportions they were designed
// with: each control at least its designed size, in twips, and larger when
// its caption needs more in the platform's font, so that none is clipped.

#include <QMargins>

#include "app/widgets/window_config.h"

namespace brindle {

// Run once the window has its font. A word-wrapped label keeps the designed
// width and is as tall as its text needs at that width; any other control
// is at least as large as its size hint.
void applyDesignSizes(const DesignSizes& sizes);

// Layout margins given in twips (left, top, right, bottom) as pixels.
QMargins marginsFromTwips(int left, int top, int right, int bottom);

}  // namespace brindle

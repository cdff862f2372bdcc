#pragma once
// The program's skin: its own style sheet and colour scheme for every window,
// switched on and off by the "Enable skin" box. Off, the look the application
// had before the skin came on returns: the desktop's own palette and style.

namespace brindle {

void applySkin(bool on);
bool skinApplied();

}  // namespace brindle

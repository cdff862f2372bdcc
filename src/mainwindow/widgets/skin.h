#pragma once
// The program's skin: its own style sheet and colour scheme for every window,
// switched on and off by the "Enable skin" box. Off, the platform's own look
// returns.

namespace brindle {

void applySkin(bool on);
bool skinApplied();

}  // namespace brindle

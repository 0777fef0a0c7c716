// The banner line at the foot of the full-screen menus: the game's name and version.
#pragma once

#include "screen/window_rect.h"

namespace menus {

// Selects font 5 and draws the banner centred in the box (10, 469, 620 x 10) of the target,
// cut to the target's size. A font taller than the box is centred on it and cut to its rows.
void DrawMenuBanner(const screen::WindowRect& rect);

}  // namespace menus

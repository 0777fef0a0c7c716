// The picture a full-screen menu draws over the game window, and the copy of it that the menu
// draws back under the parts that change.
#pragma once

#include <memory>

#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace menus {

// Draws `picture` over the game window and sets `area` to the window; false, `area` untouched,
// while the window has no pixels.
bool DrawMenuBackground(int picture, screen::WindowRect* area);

// A copy of the whole window as it stands now.
std::unique_ptr<screen::ImageBuffer> GrabMenuBackground(const screen::WindowRect& area);

}  // namespace menus

// Showing what the redraw drew: the dirty rectangles of the views copied to the screen, and the
// lists emptied for the next frame.
#pragma once

#include "platform/rect_list.h"
#include "screen/rect.h"

namespace screen {

// With `whole`, the build markers are drawn and the whole window of the main view is shown;
// otherwise the main list's rectangles are shown, and then, while the SpyCam view is shown in its
// pane, the SpyCam list's inside the SpyCam view. The main list is emptied, and the SpyCam list
// while the SpyCam view is shown.
void FlushMapToScreen(bool whole);

// The window area (edges included) that shows a world rectangle of the current view: mapped to
// the view, held to its size, then moved by the view's layout entry. Empty when nothing is left.
platform::Rect FlushArea(const Rect& world);

}  // namespace screen

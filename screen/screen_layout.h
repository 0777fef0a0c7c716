// Where the screen's elements lie: the game screen's layouts give each numbered element its
// rectangle, pitch 640, on the screen window.
#pragma once

#include "screen/window_rect.h"

namespace screen {

constexpr int kLayoutElements = 118;
constexpr int kWholeScreenElement = 0;

// The rectangle of element 0 to 117 of the current layout; null outside that range and for the
// elements not laid out yet. Only element 0, the whole screen (0, 0, 640, 480), is laid out so
// far; it is the same in every layout.
const WindowRect* GetLayoutRect(int element);

}  // namespace screen

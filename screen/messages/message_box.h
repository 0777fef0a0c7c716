// The message box: a short message in a darkened box at the top left of the map view's message
// area, held in layout element 96 until the next message, until it is cleared, or until the
// layout changes. The map view's redraw draws it over the map where its area was redrawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/rect.h"
#include "screen/window_rect.h"

namespace screen {

// The box keeps this many characters of a message; the rest is cut off.
constexpr int kMessageBoxTextLimit = 800;
constexpr int kMessageFont = 5;
constexpr int kMessageLineSpacing = 10;

// Shows a text in the box (not modal, not logged): broken into lines at newlines and, where a
// line would grow wider than the message area less 20, at its last space (a word without one is
// broken at the width); the box is as wide as its widest line plus 20 and 20 + 10 per line end
// + 10 high. The box shown before goes first. Nothing for an empty text.
void ShowMessageBox(const char* text);
// Marks the map under the box for redrawing and empties element 96.
void ClearMessageArea();
bool MessageBoxShown();
// The box's lines as shown.
const std::vector<std::string>& MessageBoxLines();

// Darkens the box's pixels to half brightness and draws its lines over them in white.
void DrawMessageBox();
// The box's rectangle in the main map view's world pixels (right and bottom one past the edge, as
// the dirty rectangles keep them), for marking it dirty; false while no box is shown.
bool GetMessageBoxMapRect(Rect* out);

// Draws `text` line by line in font 5, 10 pixels apart, a line ending at each newline, with the
// first line's top-left corner at (x, y) of the target's pixels; a line that would reach past the
// target's writable size is left out or cut. Puts the target's window on the screen when
// `refresh` is set.
void DrawMultilineText(const WindowRect& target, int x, int y, const char* text, uint16_t colour,
                       bool refresh);

}  // namespace screen

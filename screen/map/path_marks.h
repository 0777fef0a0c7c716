// The marks of a unit's way ahead over the map: an arrow on each square of the route, and the
// shots the unit keeps where its movement points run out. They are drawn after the view's dirty
// rectangles, like the unit circles, and their boxes are drawn over again at the next redraw.
#pragma once

#include <cstdint>

namespace screen {

// An arrow pointing in `direction` (0 north, clockwise to 7) on the centre of square (x, y),
// lifted by `height`, into the current view.
void DrawPathArrow(int x, int y, int height, int direction, uint16_t colour);
// `count` shots icons in a row above square (x, y), when the view's squares are wide enough
// for the row.
void DrawPathShots(int x, int y, int height, int count);

// The colours of squares the unit reaches with its points this turn, and of those beyond.
uint16_t AffordablePathColour();
uint16_t UnaffordablePathColour();

}  // namespace screen

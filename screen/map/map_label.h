// Texts over the map: unit names, the new-unit notice and the deposits' amounts, each centred in
// the on-screen box of the object it names, in a font that suits the box.
#pragma once

#include <cstdint>
#include <functional>

namespace screen {

// The font for a box `boxWidth` screen pixels wide: 1 from 17 pixels, 5 from 11, else 2; one step
// smaller when the text, `textWidth(font)` pixels long, does not fit the lines the box holds
// ((d - 10) x (d / 17) for font 1, (d - 7) x (d / 11) for font 5).
int LabelFont(int boxWidth, const std::function<int(int font)>& textWidth);

// Draws `text` word-wrapped and centred both ways in the box of `size` world pixels around the
// world point (x, y) lifted by `height`, projected and mapped to the current view, the box inset
// by `inset` screen pixels at the left and top and twice that at the right and bottom; cut to
// the overlay clip.
void DrawMapLabel(int x, int y, int height, int size, const char* text, int inset, uint16_t colour);

}  // namespace screen

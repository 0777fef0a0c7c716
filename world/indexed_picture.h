// Drawing the right-hand part of an 8-bit picture resource into a 16-bit buffer: the fill of a
// horizontal bar grows from the left while showing the picture's right end.
#pragma once

#include <cstdint>

namespace world {

// Draws the right-most `drawWidth` columns of picture resource `pictureId` at the buffer's left
// edge, through the picture's colour table and keyed by its first pixel. A picture lower than
// `destHeight` is centred down the buffer, a taller one is cut at `destHeight` rows. Nothing for
// an absent picture, a width or height that is not positive; a width past the picture's is held
// to the picture's.
void DrawIndexedPictureCentred(uint16_t* dest, int16_t destPitch, int16_t destHeight,
                               int16_t drawWidth, int pictureId);

}  // namespace world

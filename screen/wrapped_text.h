// Text wrapped to a pixel width in the current font, and drawn in a box.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ref_string.h"
#include "screen/rect.h"

namespace screen {

// Breaks `text` into lines no wider than `width` pixels where it can. Words end at a space or a
// newline; a newline starts a new line. A word of more than 3 characters that is at least as wide
// as the box is cut with a hyphen while more than one line is still free. Once `maxLines` lines
// exist, every further word goes onto the last line, past the width if need be. No lines for a
// null or empty text or a limit below 1.
std::vector<core::RefString> WrapText(const char* text, int maxLines, int width);

// Draws `text` wrapped into the box (x, y, width, height) of a buffer of `pitch` pixels a row, as
// many lines as the box holds. A line is the font's height tall, one row more when `colour` has
// kTextShadow. centreAcross centres each line narrower than the box; centreDown centres the
// lines' block. Only the box's pixels are written: text that does not fit is cut off, and a font
// taller than the box draws nothing.
void DrawWrappedText(uint16_t* pixels, int pitch, const char* text, int x, int y, int width,
                     int height, int32_t colour, bool centreAcross, bool centreDown);

// DrawWrappedText in the box (right and bottom one past the end), centred down, keeping to the
// clip rectangle: directly when the box lies inside it, else through a box-sized copy of which
// only the visible part goes back. Nothing when box and clip do not meet.
void DrawWrappedTextClipped(uint16_t* pixels, int pitch, const char* text, const Rect& box,
                            const Rect& clip, int32_t colour, bool centreAcross);

// Runs draw(pixels, pitch) on the box as if it were all there (pixels at the box's top-left),
// keeping what reaches the target to the clip; for text routines that cannot cut what they draw.
void DrawInBoxClipped(uint16_t* pixels, int pitch, const Rect& box, const Rect& clip,
                      const std::function<void(uint16_t* at, int pitch)>& draw);

}  // namespace screen

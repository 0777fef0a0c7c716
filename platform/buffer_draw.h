// Drawing into 16-bit pixel buffers in memory: lines, outlines, boxes, fills, pattern fills,
// copies, a colour swap and a highlight through the palette's intensity table. A buffer is a
// pointer to its first pixel and a pitch in pixels; colours are passed as int, of which the low
// 16 bits are the pixel. None of these clips: every coordinate must lie inside the buffer.
#pragma once

#include <cstdint>

namespace platform {

// A one-pixel line between the two points, both included. Every column (or row, for a line
// steeper than 45 degrees) of its extent gets exactly one pixel, and swapping the ends draws the
// same pixels.
void BufferDrawLine(uint16_t* buffer, int pitch, int x1, int y1, int x2, int y2, int colour);

// Outline of the rectangle, edges inclusive, drawn top, bottom, left, right.
void BufferDrawRect(uint16_t* buffer, int pitch, int left, int top, int right, int bottom,
                    int colour);

// The same outline with the top and left edges light and the bottom and right edges dark, in the
// same order: the top-right corner ends dark and the bottom-left corner light.
void BufferDrawBox(uint16_t* buffer, int pitch, int left, int top, int right, int bottom, int light,
                   int dark);

void BufferCopy(const uint16_t* source, int width, int height, int sourcePitch,
                uint16_t* destination, int destinationPitch);
// Leaves the destination pixel where the source pixel is 0.
void BufferCopyTransparent(const uint16_t* source, int width, int height, int sourcePitch,
                           uint16_t* destination, int destinationPitch);

// Nothing when width or height is 0 or less.
void BufferFill(uint16_t* buffer, int width, int height, int pitch, int colour);

// Pattern image layout: pattern[0] width and pattern[1] height (16-bit signed), then width x
// height pixels row by row. The pattern is tiled so that its pixel at (xOffset, yOffset), taken
// modulo its size, lands on the buffer's first pixel. A pattern without pixels fills nothing.
void BufferFillPattern(uint16_t* buffer, int width, int height, int pitch, const uint16_t* pattern,
                       int xOffset, int yOffset);

// For pixels that hold palette indexes: each becomes its colour moved 19/128 of the way toward
// white, through the palette's intensity table (level 147).
void BufferHighlight(uint16_t* buffer, int width, int height, int pitch);

// Every pixel equal to a becomes b and every pixel equal to b becomes a.
void BufferSwapColors(uint16_t* buffer, int width, int height, int pitch, int a, int b);

}  // namespace platform

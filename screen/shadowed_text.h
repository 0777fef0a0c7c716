// Text with a one-pixel 3-D shadow, in one line or wrapped in a box (the captions of buttons),
// and numbers that end at a point (the build turns of a list).
#pragma once

#include <cstdint>

#include "screen/screen_color.h"
#include "screen/window_rect.h"

namespace screen {

// Draws `text` at (x, y) of the target in the current font: each glyph in the style's light
// tone, with its shadow one pixel right and down in the dark tone, or in the middle tone where
// the shadow falls on the glyph itself. Characters are drawn while they fit in `width`; the rest
// is dropped. With `centre`, x moves right by (width - text width) / 2 when that is positive.
// Nothing is written outside the target.
void DrawShadowedText(const WindowRect& target, const char* text, int x, int y, int width,
                      bool centre, const ColourStyle& colours);

// The text wrapped to `width` into as many lines as the box holds (the font's height plus one
// row for the shadow each), every line centred across; with `centreDown` the block is centred in
// the box's height.
void DrawShadowedWrappedText(const WindowRect& target, const char* text, int x, int y, int width,
                             int height, bool centreDown, const ColourStyle& colours);

// Writes `value` ("%i") so that it ends at (right, y) of the target: it starts the smaller of
// `width` and its own width further left and draws what fits there. Nothing is written outside
// the target.
void DrawNumberRightAligned(const WindowRect& target, int right, int y, int value, int width,
                            int32_t colour);

}  // namespace screen

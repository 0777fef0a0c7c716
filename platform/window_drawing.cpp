// Drawing into window buffers: fills, outlines, the library's border and text. Coordinates are
// window-relative and every routine keeps to the window, since the primitives beneath do not clip.
#include <algorithm>
#include <cstddef>

#include "platform/buffer_draw.h"
#include "platform/font.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "platform/color_palette.h"
#include "platform/window_table.h"

namespace platform {
namespace {

// The routines find the window by id, answer -1 when it or its pixel buffer is absent, and check
// coordinates before passing them to the buffer primitives. They differ in what happens at the
// edges: fills are clipped, outlines that stick out are refused, and text is refused or, on
// request, cut in width. Only the buffer changes, so the caller refreshes the screen afterwards,
// unless text is printed with kTextRefresh.
constexpr int kBorderStrip = 5;  // width of the highlighted edge strips and depth of the inner bevel

// Right and bottom are inclusive: in a window 100 wide, right 99 passes and 100 fails. Reversed
// edges fail too, and WindowDrawBorder relies on this to leave out bevels that have no room.
bool InsideWindow(const WindowRecord* window, int left, int top, int right, int bottom) {
  return left >= 0 && top >= 0 && left <= right && top <= bottom && right < window->width &&
         bottom < window->height;
}

uint16_t* PixelAt(WindowRecord* window, int x, int y) {
  return window->pixels + static_cast<ptrdiff_t>(y) * window->width + x;
}

void Highlight(WindowRecord* window, int x, int y, int width, int height) {
  // In a small window the strip between the corners has no length: a width of 8 gives 8 - 10 = -2,
  // and nothing is drawn.
  if (width > 0 && height > 0) {
    BufferHighlight(PixelAt(window, x, y), width, height, window->width);
  }
}

}  // namespace

int WindowFill(int id, int x, int y, int width, int height, int colour) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr || window->pixels == nullptr) {
    return -1;
  }
  int left = std::max(x, 0);
  int top = std::max(y, 0);
  // The sum is made in 64 bits so that a large x plus width cannot wrap. With x -5 and width 20,
  // left becomes 0 and right 15, so 15 columns are filled.
  int right = static_cast<int>(std::min<int64_t>(int64_t{x} + width, window->width));
  int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + height, window->height));
  // An area wholly outside the window, or one without size, counts as success with nothing to do.
  if (right <= left || bottom <= top) {
    return 0;
  }
  int value = colour == kDefaultColour ? WindowDefaultColour(0) : colour;
  BufferFill(PixelAt(window, left, top), right - left, bottom - top, window->width, value);
  return 0;
}

int WindowDrawRectOutline(int id, int x1, int y1, int x2, int y2, int colour) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr || window->pixels == nullptr) {
    return -1;
  }
  // The two corners may be given in any order.
  int left = std::min(x1, x2), right = std::max(x1, x2);
  int top = std::min(y1, y2), bottom = std::max(y1, y2);
  if (!InsideWindow(window, left, top, right, bottom)) {
    return -1;
  }
  BufferDrawRect(window->pixels, window->width, left, top, right, bottom, colour);
  return 0;
}

int WindowDrawBorder(int id) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr || window->pixels == nullptr) {
    return -1;
  }
  const int w = window->width;
  const int h = window->height;
  const int strip = kBorderStrip;
  // The strips are never thicker than the window itself: with a height of 3, across is 3 rather
  // than 5, so the highlight stays within the buffer.
  int across = std::min(strip, h);
  int down = std::min(strip, w);
  Highlight(window, strip, 0, w - 2 * strip, across);
  Highlight(window, strip, h - across, w - 2 * strip, across);
  Highlight(window, 0, 0, down, h);
  Highlight(window, w - down, 0, down, h);
  int black = ColorFromRGB555(0);
  // The outline and the bevels come after the highlight, so that the strips do not alter their
  // colours.
  BufferDrawRect(window->pixels, w, 0, 0, w - 1, h - 1, black);
  // This box needs a window of at least 3 by 3 pixels.
  if (InsideWindow(window, 1, 1, w - 2, h - 2)) {
    BufferDrawBox(window->pixels, w, 1, 1, w - 2, h - 2, WindowDefaultColour(1), WindowDefaultColour(2));
  }
  // This box needs at least 11 by 11 pixels, since strip must not exceed w - 1 - strip. It takes
  // the bevel colours in the opposite order to the outer box, which swaps its light and dark
  // sides.
  if (InsideWindow(window, strip, strip, w - 1 - strip, h - 1 - strip)) {
    BufferDrawBox(window->pixels, w, strip, strip, w - 1 - strip, h - 1 - strip,
                  WindowDefaultColour(2), WindowDefaultColour(1));
  }
  return 0;
}

int WindowPrintText(int id, const char* text, int width, int x, int y, int flags) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr || window->pixels == nullptr || text == nullptr) {
    return -1;
  }
  // A width of 0 asks for the text's own width, measured to suit the fixed-pitch flag.
  if (width == 0) {
    width = (flags & kTextFixedPitch) != 0 ? TextGetMonoStringWidth(text) : TextGetStringWidth(text);
  }
  int lineHeight = TextGetHeight();
  if (x < 0 || y < 0 || width <= 0 || lineHeight <= 0) {
    return -1;
  }
  // A shadow lies one pixel right of and below the text: it must fit in the buffer too.
  const int shadow = (flags & kTextShadow) != 0 ? 1 : 0;
  // In a window 100 wide, text at x 90 with width 20 does not fit. With kTextCutToFit the width
  // becomes 10, or 9 with a shadow; without the flag, or with no column left, the call fails.
  if (int64_t{x} + width + shadow > window->width) {
    if ((flags & kTextCutToFit) == 0 || x + shadow >= window->width) {
      return -1;
    }
    width = window->width - x - shadow;
  }
  // Height is never cut: a line that does not fit in full is refused.
  if (int64_t{y} + lineHeight + shadow > window->height) {
    return -1;
  }
  if ((flags & kTextNoBackground) == 0) {
    BufferFill(PixelAt(window, x, y), width, lineHeight, window->width, window->colour);
  }
  TextDrawString(PixelAt(window, x, y), text, width, window->width, flags);
  if ((flags & kTextRefresh) != 0) {
    WindowDrawRect(id, {x, y, x + width - 1, y + lineHeight - 1});
  }
  return 0;
}

int WindowPrintLines(int id, const char* const* lines, int count, int width, int x, int y, int flags) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr || window->pixels == nullptr || lines == nullptr) {
    return -1;
  }
  int lineHeight = TextGetHeight();
  for (int i = 0; i < count; ++i) {
    int top = y + i * lineHeight;
    // The answer of WindowPrintText is not looked at, so a line that does not fit is left out and
    // the following ones are still tried.
    if (lines[i] != nullptr && lines[i][0] != '\0') {
      WindowPrintText(id, lines[i], width, x, top, flags);
    } else if (width > 0) {
      // An empty line is a separator: a dark line with a light one below it.
      int row = top + lineHeight / 2;
      int right = x + width - 1;
      // With top 20 and a line height of 10, the separator takes rows 25 and 26. It is left out
      // unless both rows fit.
      if (InsideWindow(window, x, row, right, row + 1)) {
        BufferDrawLine(window->pixels, window->width, x, row, right, row, WindowDefaultColour(2));
        BufferDrawLine(window->pixels, window->width, x, row + 1, right, row + 1, WindowDefaultColour(1));
      }
    }
  }
  return 0;
}

}  // namespace platform

// The buffer drawing primitives.
#include "platform/buffer_draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

#include "platform/blit_copy.h"
#include "platform/color_palette.h"

namespace platform {
namespace {

// Intensity level of a highlight: 128 is the colour itself, so 147 is 19/128 toward white.
constexpr int kHighlightLevel = 147;

// The pitch counts pixels, not bytes. The product is formed in ptrdiff_t so that a far row does
// not overflow int; neither x nor y is checked.
inline uint16_t* PixelAt(uint16_t* buffer, int pitch, int x, int y) {
  return buffer + static_cast<ptrdiff_t>(y) * pitch + x;
}

// Remainder in 0 .. divisor - 1 whatever the sign of value.
int NonNegativeModulo(int value, int divisor) {
  // The % operator keeps the sign of value: -3 % 8 is -3, which the next line lifts to 5. The
  // divisor must be above zero.
  const int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

}  // namespace

void BufferDrawLine(uint16_t* buffer, int pitch, int x1, int y1, int x2, int y2, int colour) {
  const auto c = static_cast<uint16_t>(colour);
  if (x1 == x2) {
    if (y1 > y2) {
      std::swap(y1, y2);
    }
    // The two ends close in on each other. For rows 2 to 6 the pairs are 2 and 6, then 3 and 5,
    // and last row 4, written twice with the same colour.
    for (; y1 <= y2; ++y1, --y2) {
      *PixelAt(buffer, pitch, x1, y1) = c;
      *PixelAt(buffer, pitch, x1, y2) = c;
    }
    return;
  }
  // The ends are swapped as a pair, so that from here on x only grows and the sign s alone carries
  // the direction of y.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  if (y1 == y2) {
    // The end pointer is exclusive, hence x2 + 1 to include the last pixel.
    std::fill(PixelAt(buffer, pitch, x1, y1), PixelAt(buffer, pitch, x2 + 1, y1), c);
    return;
  }
  // Two fronts walk from the ends toward the middle and share one error term, so the line is
  // symmetric about its centre. The front from the first end takes the odd middle step, which
  // gives every column (row) of the extent exactly one pixel; fronts started at the midpoint
  // instead would leave a column uncovered or doubled for some lengths.
  const int dx = x2 - x1;
  const int dy = std::abs(y2 - y1);
  const int s = y2 > y1 ? 1 : -1;
  int px = x1;
  int py = y1;
  int qx = x2;
  int qy = y2;
  *PixelAt(buffer, pitch, px, py) = c;
  *PixelAt(buffer, pitch, qx, qy) = c;
  if (dx > dy) {
    // With dx 4 and dy 2 from (0,0), error starts at 0, so both fronts change row at once and plot
    // (1,1) and (3,1). Error is then -2, so the second step stays in the row and plots (2,1).
    int error = dy - dx / 2;
    const int steps = dx / 2;
    // The second front stops one step short when dx is even. For dx 4 that is two end pixels, 2
    // steps and 1 back step: 5 columns. For dx 5 it is 2 + 2 + 2, which makes 6.
    const int backSteps = (dx - 1) / 2;
    for (int i = 1; i <= steps; ++i) {
      if (error >= 0) {
        py += s;
        qy -= s;
        error -= dx;
      }
      error += dy;
      *PixelAt(buffer, pitch, ++px, py) = c;
      --qx;
      if (i <= backSteps) {
        *PixelAt(buffer, pitch, qx, qy) = c;
      }
    }
  } else {
    // The same walk with the axes exchanged: y moves at each step and x when error allows. An
    // exact diagonal comes here too, and its error never drops below zero at the test, so x moves
    // each time as well.
    int error = dx - dy / 2;
    const int steps = dy / 2;
    const int backSteps = (dy - 1) / 2;
    for (int i = 1; i <= steps; ++i) {
      if (error >= 0) {
        ++px;
        --qx;
        error -= dy;
      }
      error += dx;
      py += s;
      qy -= s;
      *PixelAt(buffer, pitch, px, py) = c;
      if (i <= backSteps) {
        *PixelAt(buffer, pitch, qx, qy) = c;
      }
    }
  }
}

void BufferDrawRect(uint16_t* buffer, int pitch, int left, int top, int right, int bottom,
                    int colour) {
  BufferDrawBox(buffer, pitch, left, top, right, bottom, colour, colour);
}

void BufferDrawBox(uint16_t* buffer, int pitch, int left, int top, int right, int bottom, int light,
                   int dark) {
  BufferDrawLine(buffer, pitch, left, top, right, top, light);
  BufferDrawLine(buffer, pitch, left, bottom, right, bottom, dark);
  // The vertical edges come last and so repaint the corners: the bottom-left pixel, just drawn
  // dark, turns light again.
  BufferDrawLine(buffer, pitch, left, top, left, bottom, light);
  BufferDrawLine(buffer, pitch, right, top, right, bottom, dark);
}

void BufferCopy(const uint16_t* source, int width, int height, int sourcePitch,
                uint16_t* destination, int destinationPitch) {
  // The blit functions take the destination first, the reverse of this function's parameter order.
  BlitCopy(destination, destinationPitch, source, sourcePitch, width, height);
}

void BufferCopyTransparent(const uint16_t* source, int width, int height, int sourcePitch,
                           uint16_t* destination, int destinationPitch) {
  BlitCopyTransparent(destination, destinationPitch, source, sourcePitch, width, height);
}

void BufferFill(uint16_t* buffer, int width, int height, int pitch, int colour) {
  if (width <= 0) {
    return;
  }
  const auto c = static_cast<uint16_t>(colour);
  for (int y = 0; y < height; ++y) {
    std::fill_n(PixelAt(buffer, pitch, 0, y), width, c);
  }
}

void BufferFillPattern(uint16_t* buffer, int width, int height, int pitch, const uint16_t* pattern,
                       int xOffset, int yOffset) {
  // The header words are unsigned in the array; the cast restores their sign, so 0xFFFF reads as
  // -1 and is refused below.
  const int patternWidth = static_cast<int16_t>(pattern[0]);
  const int patternHeight = static_cast<int16_t>(pattern[1]);
  // A pattern without pixels would make the modulo below divide by zero.
  if (patternWidth <= 0 || patternHeight <= 0 || width <= 0) {
    return;
  }
  const uint16_t* pixels = pattern + 2;
  // An offset of -3 on a pattern 8 wide starts at column 5. Each row starts at this same column.
  const int startColumn = NonNegativeModulo(xOffset, patternWidth);
  int patternRow = NonNegativeModulo(yOffset, patternHeight);
  for (int y = 0; y < height; ++y) {
    const uint16_t* patternLine = pixels + static_cast<ptrdiff_t>(patternRow) * patternWidth;
    uint16_t* out = PixelAt(buffer, pitch, 0, y);
    int column = startColumn;
    for (int left = width; left > 0;) {
      // A run ends at the pattern's right edge or the area's, whichever is nearer. Starting at
      // column 5 of 8, a row of 20 pixels is copied in runs of 3, 8, 8 and 1.
      const int run = std::min(patternWidth - column, left);
      std::copy_n(patternLine + column, run, out);
      out += run;
      left -= run;
      column = 0;
    }
    if (++patternRow == patternHeight) {
      patternRow = 0;
    }
  }
}

void BufferHighlight(uint16_t* buffer, int width, int height, int pitch) {
  for (int y = 0; y < height; ++y) {
    uint16_t* row = PixelAt(buffer, pitch, 0, y);
    for (int x = 0; x < width; ++x) {
      // The shift puts the neutral level 128 at 65536, and 147 at 75264. Only the low byte of the
      // pixel goes in and comes out, so the buffer must hold palette indexes and not colours.
      row[x] = static_cast<uint16_t>(ColorIntensity(kHighlightLevel << 9, row[x] & 0xFF) & 0xFF);
    }
  }
}

void BufferSwapColors(uint16_t* buffer, int width, int height, int pitch, int a, int b) {
  for (int y = 0; y < height; ++y) {
    uint16_t* row = PixelAt(buffer, pitch, 0, y);
    for (int x = 0; x < width; ++x) {
      // Both tests sit in one if-else chain, so a pixel just turned from a into b is not turned
      // back in the same pass.
      if (row[x] == a) {
        row[x] = static_cast<uint16_t>(b);
      } else if (row[x] == b) {
        row[x] = static_cast<uint16_t>(a);
      }
    }
  }
}

}  // namespace platform

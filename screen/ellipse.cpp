// DrawEllipseOutline: the midpoint rule for the two kinds of octant, walked from the axis points.
#include "screen/ellipse.h"

#include <cstddef>
#include <vector>

namespace screen {
namespace {

// r x 46341 / 65536 is r / sqrt 2: half the side of the square inside the ellipse.
constexpr int64_t kInnerSquare = 46341;
// Radii up to this keep the midpoint terms (4 a^2 b) inside 64 bits; larger ones draw nothing.
constexpr int kLargestRadius = 1 << 20;

// The octant of the ellipse with horizontal radius a and vertical radius b that starts at (0, b)
// and steps along x while its slope is below 1: one byte per step, 1 where y steps too. It takes
// in the first point past the octant, so that the two kinds of octant always meet; a flat
// ellipse that reaches its axis first goes on along the axis to its end.
std::vector<uint8_t> StepPattern(int64_t a, int64_t b) {
  std::vector<uint8_t> pattern;
  const int64_t a2 = a * a;
  const int64_t b2 = b * b;
  int64_t x = 0;
  int64_t y = b;
  int64_t d = 4 * b2 - 4 * a2 * b + a2;  // 4 x the midpoint's distance term
  bool last = false;
  while (!last) {
    last = y > 0 ? b2 * x >= a2 * y : x >= a;
    const bool minor = d >= 0 && y > 0;
    d += 4 * b2 * (2 * x + 3) + (minor ? 4 * a2 * (2 - 2 * y) : 0);
    ++x;
    y -= minor ? 1 : 0;
    pattern.push_back(minor ? 1 : 0);
  }
  return pattern;
}

struct Octant {
  int startX, startY;  // the axis point, relative to the centre
  int plainX, plainY;  // every step
  int minorX, minorY;  // added where the pattern says so
  bool xMajor;
};

}  // namespace

void DrawEllipseOutline(uint16_t* pixels, int pitch, int clipLeft, int clipTop, int clipRight,
                        int clipBottom, int cx, int cy, int rx, int ry, uint16_t colour) {
  if (pixels == nullptr || rx < 1 || ry < 1 || rx > kLargestRadius || ry > kLargestRadius) {
    return;
  }
  const int64_t x = cx;
  const int64_t y = cy;
  if (x + rx < clipLeft || x - rx > clipRight || y + ry < clipTop || y - ry > clipBottom) {
    return;
  }
  const int64_t innerX = rx * kInnerSquare / 65536;
  const int64_t innerY = ry * kInnerSquare / 65536;
  if (x - innerX <= clipLeft && clipRight <= x + innerX && y - innerY <= clipTop && clipBottom <= y + innerY) {
    return;
  }
  const std::vector<uint8_t> xMajor = StepPattern(rx, ry);
  const std::vector<uint8_t> yMajor = StepPattern(ry, rx);
  const Octant octants[] = {
      {0, -ry, 1, 0, 0, 1, true},  {rx, 0, 0, -1, -1, 0, false}, {rx, 0, 0, 1, -1, 0, false},
      {0, ry, 1, 0, 0, -1, true},  {0, ry, -1, 0, 0, -1, true},  {-rx, 0, 0, 1, 1, 0, false},
      {-rx, 0, 0, -1, 1, 0, false}, {0, -ry, -1, 0, 0, 1, true},
  };
  for (const Octant& o : octants) {
    const std::vector<uint8_t>& pattern = o.xMajor ? xMajor : yMajor;
    int64_t px = x + o.startX;
    int64_t py = y + o.startY;
    for (const uint8_t minor : pattern) {
      if (px >= clipLeft && px <= clipRight && py >= clipTop && py <= clipBottom) {
        pixels[static_cast<ptrdiff_t>(py) * pitch + px] = colour;
      }
      px += o.plainX + (minor != 0 ? o.minorX : 0);
      py += o.plainY + (minor != 0 ? o.minorY : 0);
    }
  }
}

}  // namespace screen

// The ellipse outline: closed, symmetric, clipped, and nothing for one that encloses its clip.
#include "screen/ellipse.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

// Draws outlines in colour 7 into a blank 100 x 100 canvas and examines the pixels. Draw hides the
// buffer and by default clips to the whole canvas; the tests then check symmetry, closedness and
// clipping through At and Count.
constexpr int kSize = 100;

struct Canvas {
  std::vector<uint16_t> pixels = std::vector<uint16_t>(kSize * kSize, 0);
  // Points off the canvas count as empty, so callers may probe neighbours and mirrored points
  // without checking bounds.
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < kSize && y < kSize && pixels[y * kSize + x] != 0;
  }
  int Count() const { return static_cast<int>(std::count(pixels.begin(), pixels.end(), 7)); }
};

Canvas Draw(int cx, int cy, int rx, int ry, int left = 0, int top = 0, int right = kSize - 1,
            int bottom = kSize - 1) {
  Canvas canvas;
  DrawEllipseOutline(canvas.pixels.data(), kSize, left, top, right, bottom, cx, cy, rx, ry, 7);
  return canvas;
}

TEST(DrawEllipseOutline, ACircleIsSymmetricAndPassesThroughItsAxisPoints) {
  const Canvas c = Draw(10, 10, 5, 5);
  for (auto [x, y] : {std::pair{15, 10}, {5, 10}, {10, 15}, {10, 5}}) {
    EXPECT_TRUE(c.At(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(c.At(10, 10));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < 21; ++x) {
      // The centre is (10, 10), so column x mirrors to 20 - x, and swapping x and y mirrors across
      // the diagonal.
      EXPECT_EQ(c.At(x, y), c.At(20 - x, y)) << x << "," << y;
      EXPECT_EQ(c.At(x, y), c.At(y, x)) << x << "," << y;
    }
  }
}

// Every pixel of the outline has at least two 8-neighbours on it: the outline is closed.
TEST(DrawEllipseOutline, EveryOutlineIsClosed) {
  for (int rx = 1; rx <= 40; rx += 3) {
    for (int ry = 1; ry <= 40; ry += 2) {
      SCOPED_TRACE(testing::Message() << rx << " x " << ry);
      const Canvas c = Draw(50, 50, rx, ry);
      EXPECT_TRUE(c.At(50 + rx, 50));
      EXPECT_TRUE(c.At(50, 50 - ry));
      for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
          if (!c.At(x, y)) {
            continue;
          }
          int neighbours = 0;
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              neighbours += (dx != 0 || dy != 0) && c.At(x + dx, y + dy) ? 1 : 0;
            }
          }
          ASSERT_GE(neighbours, 2) << "open at " << x << "," << y;
        }
      }
    }
  }
}

TEST(DrawEllipseOutline, KeepsToItsClipAndDrawsNothingThatEnclosesIt) {
  EXPECT_EQ(Draw(50, 50, 1000, 1000).Count(), 0) << "a range circle around the whole view";
  EXPECT_EQ(Draw(50, 50, 0, 5).Count(), 0);
  EXPECT_EQ(Draw(500, 50, 5, 5).Count(), 0) << "its box misses the clip";
  // The clip's corners are 10 off the centre each way: 100 / 900 + 100 / 400 is about 0.36, below
  // 1, so the edge never enters it.
  EXPECT_EQ(Draw(50, 50, 30, 20, 40, 40, 60, 60).Count(), 0) << "the clip lies inside the ellipse";
  const Canvas clipped = Draw(50, 50, 30, 20, 60, 40, 90, 60);
  const Canvas whole = Draw(50, 50, 30, 20);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x >= 60 && x <= 90 && y >= 40 && y <= 60;
      EXPECT_EQ(clipped.At(x, y), inside && whole.At(x, y)) << x << "," << y;
    }
  }
  // Without this the comparison above would also pass if both canvases were blank.
  EXPECT_GT(clipped.Count(), 0);
  // The top edge lies at y = 5000 - 4990 = 10, on the canvas, while the square of 100000 is
  // already too large for 32 bits.
  EXPECT_GT(Draw(50, 5000, 100000, 4990).Count(), 0) << "a huge ellipse whose edge crosses the clip";
}

}  // namespace
}  // namespace screen

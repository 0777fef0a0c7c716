// The clipping of the grid's and frames' lines to the view.
#include "screen/map/terrain_redraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace screen {
namespace {

// Runs a table of lines through ClipLine, which returns whether any part is visible and moves the
// ends in place. The clip's right and bottom edges are inclusive: column 109 and row 79 are still
// drawn.
struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  bool drawn;
  int cx1, cy1, cx2, cy2;  // the ends drawn, ordered as the clipper leaves them
};

TEST(TerrainRedrawTest, LinesAreCutToTheClipOrLeftOut) {
  const platform::Rect clip{10, 20, 109, 79};
  // The slope cut at both corners follows y = x + 10, so the left edge x = 10 gives y = 20 and the
  // bottom y = 79 gives x = 69. Ends may come back swapped: the right-to-left line returns its
  // left end first.
  const std::vector<LineCase> cases = {
      {"inside", 20, 30, 60, 50, true, 20, 30, 60, 50},
      {"across the left edge", 0, 30, 40, 30, true, 10, 30, 40, 30},
      {"from right to left through both sides", 200, 40, 0, 40, true, 10, 40, 109, 40},
      {"a slope cut at the left edge", 0, 20, 20, 40, true, 10, 30, 20, 40},
      {"down through the top and the bottom", 50, 0, 50, 100, true, 50, 20, 50, 79},
      {"a slope cut at both corners", 0, 10, 140, 150, true, 10, 20, 69, 79},
      {"wholly left", 0, 30, 9, 60, false, 0, 0, 0, 0},
      {"wholly below", 20, 80, 90, 90, false, 0, 0, 0, 0},
      {"past a corner", 0, 25, 25, 0, false, 0, 0, 0, 0},
      {"through a corner", 0, 40, 40, 0, true, 20, 20, 10, 30},
      {"on the clip's last column", 109, 0, 109, 200, true, 109, 20, 109, 79},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    int x1 = c.x1;
    int y1 = c.y1;
    int x2 = c.x2;
    int y2 = c.y2;
    ASSERT_EQ(ClipLine(clip, &x1, &y1, &x2, &y2), c.drawn);
    // For a rejected line the zeros in the table are only fillers, so its ends are not compared.
    if (c.drawn) {
      EXPECT_EQ(x1, c.cx1);
      EXPECT_EQ(y1, c.cy1);
      EXPECT_EQ(x2, c.cx2);
      EXPECT_EQ(y2, c.cy2);
    }
  }
}

}  // namespace
}  // namespace screen

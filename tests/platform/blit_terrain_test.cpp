// Tests of the terrain blitter.
#include "platform/blit_terrain.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/blit_target.h"

namespace platform {
namespace {

// Draws quads with BlitTerrainQuad into a small in-memory target of 16-bit pixels and reads the
// pixels back. The fixture points the shared draw target and the blitter's shared state at its own
// vectors; a test then fills the tile textures, and mask textures where it needs them, draws, and
// checks the result through the fixture's helpers. A drawn pixel is a table base plus the texel,
// so its value alone tells where it came from. SetUp leaves the tile pictures unset, so MakeTiles
// has to come before the first draw.
constexpr uint16_t kUntouched = 0xDEAD;

// A drawing target of 128 x 96 pixels, with textures and colour tables set up so that every drawn
// pixel tells which texel (and which table) it came from.
class TerrainBlit : public testing::Test {
 protected:
  static constexpr int kWidth = 128;
  static constexpr int kHeight = 96;

  void SetUp() override {
    pixels_.assign(kWidth * kHeight, kUntouched);
    // The target keeps a raw pointer into pixels_. Tests clear the picture with assign at the same
    // size, which does not reallocate, so the pointer stays valid between draws.
    MapDrawTarget() = {pixels_.data(), kWidth};
    for (int i = 0; i < 256; ++i) {
      // Table A gives 0x1000 to 0x10FF and table B 0x2000 to 0x20FF. The ranges do not overlap and
      // neither holds 0xDEAD, so a drawn pixel cannot pass for an untouched one.
      tableA_[i] = static_cast<uint16_t>(0x1000 + i);
      tableB_[i] = static_cast<uint16_t>(0x2000 + i);
    }
    tileIndexes_ = {0, 1, 5};  // square 2 names a tile that does not exist
    // The reset has to precede the assignments below, or it would wipe them.
    state() = {};
    state().tileIndexes = tileIndexes_.data();
    state().squareCount = static_cast<int>(tileIndexes_.size());
    state().colorTableA = tableA_;
    state().colorTableB = tableB_;
  }
  // Both structures outlive the fixture, while the vectors they point into do not, so the pointers
  // are dropped here.
  void TearDown() override {
    MapDrawTarget() = {};
    state() = {};
  }

  static TerrainBlitState& state() { return GetTerrainBlitState(); }

  // Two tiles of size x size: tile 0 holds its column in each texel, tile 1 its row; with size 16
  // a third layout, texel = row x 16 + column, names every texel.
  void MakeTiles(int size, bool uniqueTexels = false) {
    tiles_.assign(2 * size * size, 0);
    for (int v = 0; v < size; ++v) {
      for (int u = 0; u < size; ++u) {
        // Texels are bytes: at size 16 the largest value is 15 x 16 + 15 = 255 and just fits,
        // while a larger tile would wrap and repeat values.
        tiles_[v * size + u] = static_cast<uint8_t>(uniqueTexels ? v * size + u : u);
        tiles_[size * size + v * size + u] = static_cast<uint8_t>(v);
      }
    }
    state().tilePictures = tiles_.data();
    state().tileCount = 2;
  }

  uint16_t At(int x, int y) const { return pixels_[y * kWidth + x]; }
  // Counts over the whole target, so comparing with an expected area also catches pixels drawn
  // outside the quad.
  int Drawn() const {
    int n = 0;
    for (uint16_t p : pixels_) {
      n += p != kUntouched;
    }
    return n;
  }
  // Lengths of the runs of equal pixels along a row (or down a column).
  std::vector<int> Runs(int fixed, int from, int to, bool alongRow) const {
    // The range is from up to but not including to. A run opens at the first pixel and wherever
    // the value changes, so 0x1000, 0x1000, 0x1001 gives {2, 1}. The 0 used as the first pixel's
    // predecessor has no effect, because i == from already opens a run.
    std::vector<int> runs;
    for (int i = from; i < to; ++i) {
      const uint16_t p = alongRow ? At(i, fixed) : At(fixed, i);
      const uint16_t previous = i == from ? 0 : (alongRow ? At(i - 1, fixed) : At(fixed, i - 1));
      if (i == from || p != previous) {
        runs.push_back(0);
      }
      ++runs.back();
    }
    return runs;
  }

  std::vector<uint16_t> pixels_;
  std::vector<uint8_t> tiles_;
  std::vector<uint8_t> masks_;
  std::vector<uint16_t> tileIndexes_;
  uint16_t tableA_[256];
  uint16_t tableB_[256];
};

const QuadClip kWholeTarget = {0, 0, 128, 96};

QuadCorner Square(int x, int y) { return {x, y}; }

TEST_F(TerrainBlit, SquareOfTwiceTheTextureGivesTheBiasedTexelRuns) {
  MakeTiles(32);
  const std::vector<int> expected = [] {
    // 64 pixels over 32 texels: the first texel takes 3 pixels, the next 30 take 2 and the last
    // takes 1, and 3 + 60 + 1 = 64. An even split would be 2 each, so this pins the half-texel
    // shift.
    std::vector<int> runs = {3};
    runs.insert(runs.end(), 30, 2);
    runs.push_back(1);
    return runs;
  }();
  const QuadCorner corners[4] = {Square(10, 8), Square(74, 8), Square(74, 72), Square(10, 72)};
  state().currentSquare = 0;  // texel = column
  ASSERT_EQ(BlitTerrainQuad(corners, kWholeTarget, 0), 1);
  EXPECT_EQ(Drawn(), 64 * 64);
  EXPECT_EQ(Runs(40, 10, 74, true), expected);
  EXPECT_EQ(At(10, 8), tableA_[0]);
  EXPECT_EQ(At(73, 71), tableA_[31]);

  // Without clearing, pixels of the first drawing could hide gaps in the second.
  pixels_.assign(pixels_.size(), kUntouched);
  state().currentSquare = 1;  // texel = row
  ASSERT_EQ(BlitTerrainQuad(corners, kWholeTarget, 0), 1);
  // Tile 1 changes by row, so the same runs must now appear down a column, here x = 40 from y = 8
  // to 71.
  EXPECT_EQ(Runs(40, 8, 72, false), expected);
}

TEST_F(TerrainBlit, AxisAlignedSquaresAtLeastTheTextureSizeShowEveryTexelInOrder) {
  MakeTiles(16, /*uniqueTexels=*/true);
  // The largest square ends at x = 103 and y = 82, inside the target, so the pixel count below is
  // the full width x height with nothing clipped.
  for (int width : {16, 17, 23, 32, 47, 64, 100}) {
    for (int height : {16, 31, 80}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height);
      pixels_.assign(pixels_.size(), kUntouched);
      const QuadCorner corners[4] = {Square(3, 2), Square(3 + width, 2),
                                     Square(3 + width, 2 + height), Square(3, 2 + height)};
      ASSERT_EQ(BlitTerrainQuad(corners, kWholeTarget, 1), 1);
      ASSERT_EQ(Drawn(), width * height);
      std::vector<bool> seen(256, false);
      for (int y = 2; y < 2 + height; ++y) {
        for (int x = 3; x < 3 + width; ++x) {
          const int texel = At(x, y) - 0x1000;
          seen[texel] = true;
          if (x > 3) {
            // The texel column may not fall from left to right, nor the texel row from top to
            // bottom. Together with the check that each of the 256 texels was seen, this rules out
            // skipped and swapped texels.
            ASSERT_GE(texel % 16, (At(x - 1, y) - 0x1000) % 16);
          }
          if (y > 2) {
            ASSERT_GE(texel / 16, (At(x, y - 1) - 0x1000) / 16);
          }
        }
      }
      for (int t = 0; t < 256; ++t) {
        ASSERT_TRUE(seen[t]) << "texel " << t;
      }
    }
  }
}

TEST_F(TerrainBlit, DiamondDrawsRowsOneToThirtyOne) {
  MakeTiles(32);
  const QuadCorner corners[4] = {{32, 0}, {64, 16}, {32, 32}, {0, 16}};
  ASSERT_EQ(BlitTerrainQuad(corners, kWholeTarget, 0), 1);
  for (int x = 0; x < kWidth; ++x) {
    ASSERT_EQ(At(x, 0), kUntouched);
    ASSERT_EQ(At(x, 32), kUntouched);
  }
  for (int x = 0; x < kWidth; ++x) {
    // The upper edges move 2 pixels outwards per row. Row 1 therefore spans 30 up to but not
    // including 34, and row 16, the widest, spans 0 to 63. Row 0 has no width at the top corner
    // and stays empty.
    EXPECT_EQ(At(x, 1) != kUntouched, x >= 30 && x <= 33) << "row 1 column " << x;
    EXPECT_EQ(At(x, 16) != kUntouched, x < 64) << "row 16 column " << x;
  }
  for (int y = 1; y < 32; ++y) {
    EXPECT_NE(At(32, y), kUntouched) << "row " << y;
  }
}

TEST_F(TerrainBlit, QuadsOutsideTheClipOrWithoutAreaDrawNothing) {
  MakeTiles(32);
  struct Case {
    const char* name;
    QuadCorner corners[4];
    QuadClip clip;
  };
  // Right and bottom edges are exclusive for quads and clips alike. A quad ending at x = 0
  // therefore has no pixel in a clip starting at 0, and one starting at x = 40 has none in a clip
  // ending at 40.
  const Case cases[] = {
      {"left of the clip", {{-40, 10}, {-8, 10}, {-8, 42}, {-40, 42}}, {0, 0, 128, 96}},
      {"touching the clip's left from outside",
       {{-32, 10}, {0, 10}, {0, 42}, {-32, 42}},
       {0, 0, 128, 96}},
      {"right of the clip", {{40, 10}, {72, 10}, {72, 42}, {40, 42}}, {0, 0, 40, 96}},
      {"above the clip", {{10, 0}, {42, 0}, {42, 20}, {10, 20}}, {0, 20, 128, 96}},
      {"below the clip", {{10, 60}, {42, 60}, {42, 92}, {10, 92}}, {0, 0, 128, 60}},
      {"no width", {{10, 10}, {10, 10}, {10, 40}, {10, 40}}, {0, 0, 128, 96}},
      {"no height", {{10, 10}, {40, 10}, {40, 10}, {10, 10}}, {0, 0, 128, 96}},
      {"slanted left of the clip", {{-30, 0}, {-10, 10}, {-30, 20}, {-50, 10}}, {0, 0, 128, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BlitTerrainQuad(c.corners, c.clip, 0), 0);
    // The target is not cleared between cases, so one stray pixel also fails the cases after it.
    EXPECT_EQ(Drawn(), 0);
  }
}

TEST_F(TerrainBlit, SquaresNamingTexturesThatDoNotExistDrawNothing) {
  MakeTiles(32);
  // Valid masks are set up so that the mask cases can fail only through the mask number: with two
  // masks, 0 and 1 exist.
  masks_.assign(2 * 32 * 32, 1);
  state().maskPictures = masks_.data();
  state().maskCount = 2;
  struct Case {
    const char* name;
    int square, mask;
  };
  // Each case has one thing wrong. Square 2 is inside the index table but names tile 5 of 2, while
  // square 3 is already past the table's three entries.
  const Case cases[] = {{"tile number past the tiles", 2, 0},
                        {"square past the index table", 3, 0},
                        {"negative square", -1, 0},
                        {"mask number past the masks", 0, 2},
                        {"negative mask number", 0, -1}};
  const QuadCorner corners[4] = {Square(0, 0), Square(32, 0), Square(32, 32), Square(0, 32)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state().currentSquare = c.square;
    state().currentMask = c.mask;
    EXPECT_EQ(BlitTerrainQuad(corners, kWholeTarget, 0), 0);
    EXPECT_EQ(Drawn(), 0);
  }
}

TEST_F(TerrainBlit, MaskTexelsPickTableBWhenNotZero) {
  MakeTiles(16, /*uniqueTexels=*/true);
  // Mask 1: column 0 is 0, column 1 is 1, any other column 2 (damaged data reads as 1).
  masks_.assign(2 * 16 * 16, 0);
  for (int v = 0; v < 16; ++v) {
    // Starting at u = 1 leaves column 0 at zero. The offset 256 is the start of mask 1, after the
    // 16 x 16 texels of mask 0.
    for (int u = 1; u < 16; ++u) {
      masks_[256 + v * 16 + u] = static_cast<uint8_t>(u == 1 ? 1 : 2);
    }
  }
  state().maskPictures = masks_.data();
  state().maskCount = 2;
  state().currentMask = 1;
  const QuadCorner corners[4] = {Square(0, 0), Square(16, 0), Square(16, 16), Square(0, 16)};
  ASSERT_EQ(BlitTerrainQuad(corners, kWholeTarget, 1), 1);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const uint16_t* table = x == 0 ? tableA_ : tableB_;
      // The square is as large as the texture, so pixel (x, y) shows texel y x 16 + x and the
      // table can be checked pixel by pixel.
      ASSERT_EQ(At(x, y), table[y * 16 + x]) << x << "," << y;
    }
  }
}

// Clipping must cut the quad, not move its texture: the clipped drawing is the unclipped one
// seen through the clip rectangle, for squares and slanted quads, with and without a mask.
TEST_F(TerrainBlit, ClippedDrawingIsTheUnclippedDrawingSeenThroughTheClip) {
  MakeTiles(16, /*uniqueTexels=*/true);
  masks_.assign(2 * 16 * 16, 0);
  // The fixed seed repeats the same 400 rounds on each run, so a failing round number can be
  // replayed.
  std::mt19937 random(12345);
  for (uint8_t& m : masks_) {
    m = static_cast<uint8_t>(random() % 2);
  }
  state().maskPictures = masks_.data();
  state().maskCount = 2;
  auto coordinate = [&random](int low, int high) {
    // Both ends are included: coordinate(0, 60) takes the remainder by 61.
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    QuadCorner corners[4];
    // Even rounds draw upright rectangles, odd rounds slanted quads. Both stay within x 0 to 120
    // and y 0 to 90, so kWholeTarget cuts nothing and the first drawing really is the unclipped
    // one.
    if (round % 2 == 0) {
      const int x = coordinate(0, 60), y = coordinate(0, 40);
      const int w = coordinate(1, 60), h = coordinate(1, 50);
      corners[0] = {x, y};
      corners[1] = {x + w, y};
      corners[2] = {x + w, y + h};
      corners[3] = {x, y + h};
    } else {
      const int cx = coordinate(30, 90), cy = coordinate(25, 65);
      corners[0] = {cx + coordinate(-25, 5), cy + coordinate(-25, -5)};
      corners[1] = {cx + coordinate(5, 30), cy + coordinate(-25, 5)};
      corners[2] = {cx + coordinate(-5, 30), cy + coordinate(5, 25)};
      corners[3] = {cx + coordinate(-30, -5), cy + coordinate(-5, 25)};
    }
    state().currentMask = round % 3 == 0 ? 1 : 0;
    // Left never exceeds right, nor top bottom, but they can be equal (both 60, for instance), so
    // empty clips are covered too.
    const QuadClip clip = {coordinate(0, 60), coordinate(0, 45), coordinate(60, 128),
                           coordinate(45, 96)};

    pixels_.assign(pixels_.size(), kUntouched);
    const int whole = BlitTerrainQuad(corners, kWholeTarget, 1);
    // Taken before the target is cleared; blanking everything outside the clip turns this copy
    // into the picture the clipped call must give.
    std::vector<uint16_t> expected = pixels_;
    bool anyInside = false;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        if (!inside) {
          expected[y * kWidth + x] = kUntouched;
        } else {
          anyInside |= expected[y * kWidth + x] != kUntouched;
        }
      }
    }
    pixels_.assign(pixels_.size(), kUntouched);
    const int clipped = BlitTerrainQuad(corners, clip, 1);
    ASSERT_EQ(pixels_, expected);
    // The result must be 1 exactly when some pixel lands inside the clip, even if the quad's
    // bounds overlap it.
    ASSERT_EQ(clipped, anyInside ? 1 : 0);
    ASSERT_TRUE(whole == 1 || !anyInside);
  }
}

}  // namespace
}  // namespace platform

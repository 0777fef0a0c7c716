// A new map's forests: how green a minimap pixel looks, and the draw that decides a tree.
#include "game/newgame/forests.h"

#include <gtest/gtest.h>

#include "game/grid/byte_map.h"
#include "tests/game/newgame/population_fixture.h"
#include "world/random.h"
#include "world/world_map.h"

namespace game {
namespace {

using game_test::PopulationTest;

constexpr core::PixelMasks k565{0xF800, 0x07E0, 0x001F};
constexpr core::PixelMasks k555{0x7C00, 0x03E0, 0x001F};

TEST(TileGreennessTest, GreenCountsTwiceAndRedBlueAndBrightnessCountAgainst) {
  struct Case {
    uint16_t pixel;
    core::PixelMasks masks;
    int greenness;
  };
  const Case cases[] = {
      {0x07E0, k565, 100},  // pure green: 2 x 252 - 126 + 73 = 451, held to 100
      {0x0000, k565, 73},   // black
      {0x8410, k565, 23},   // grey 128: 256 - 89 - 153 - 64 + 73
      {0x8200, k565, 48},   // brown 128, 64, 0: 128 - 89 - 64 + 73
      {0xFFFF, k565, -19},  // white 248, 252, 248: 504 - 173 - 297 - 126 + 73
      {0x0200, k565, 100},  // dark green 0, 64, 0: 128 - 32 + 73 = 169, held to 100
      {0x4100, k555, 48},   // brown in 555: 128, 64, 0
      {0x0080, k565, 97},   // green 16: 32 - 8 + 73
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PixelGreenness(c.pixel, c.masks), c.greenness) << std::hex << c.pixel;
  }
}

// The draw the next MarkTreeSquare or TreeDrawPasses makes: 100 to 10000.
int NextTreeDraw() {
  world::RandomGenerator copy = world::GameRandom();
  return copy.Choice(9901) + 100;
}

TEST(TreeDrawTest, ATreeStandsWhenDensityTimesGreennessReachesTheDrawUpTo8500) {
  world::GameRandom().Seed(77);
  const int draw = NextTreeDraw();
  ASSERT_LE(draw, 8500);
  EXPECT_TRUE(TreeDrawPasses(1, draw));
  world::GameRandom().Seed(77);
  EXPECT_FALSE(TreeDrawPasses(1, draw - 1));
  // Without the limit of 8500, 150 x 100 would reach every draw.
  uint32_t seed = 1;
  while (world::GameRandom().Seed(seed), NextTreeDraw() <= 8500) {
    ++seed;
  }
  EXPECT_FALSE(TreeDrawPasses(150, 100));
  world::GameRandom().Seed(77);
  EXPECT_TRUE(TreeDrawPasses(150, 100));
}

class MarkTreeSquareTest : public PopulationTest {};

TEST_F(MarkTreeSquareTest, OnlyUnmarkedSquaresOfTheTreeSurfaceOnTheMapAreDrawnFor) {
  world_.UseMap({
      "....",
      ".~..",
      "....",
  });
  ByteMap marks;
  ForestMarks forest{marks, world::kSurfaceLand};
  world::GameRandom().Seed(5);
  const world::RandomGenerator before = world::GameRandom();
  MarkTreeSquare(forest, -1, 0, 150);
  MarkTreeSquare(forest, 4, 0, 150);
  MarkTreeSquare(forest, 1, 1, 150);  // water
  marks.Cell(2, 2) = 1;
  MarkTreeSquare(forest, 2, 2, 150);
  world::RandomGenerator after = world::GameRandom();
  world::RandomGenerator expected = before;
  EXPECT_EQ(after.Next(), expected.Next()) << "no draw for a square that cannot take a tree";
}

}  // namespace
}  // namespace game

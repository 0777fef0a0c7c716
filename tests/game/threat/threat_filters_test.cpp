// The threatened squares of a computer team's unit, as the path finder and the tasks see them.
#include "game/threat/threat_filters.h"

#include <gtest/gtest.h>

#include <tuple>

#include "game/grid/byte_map.h"
#include "game/threat/threat_map.h"
#include "tests/world/unit_fixture.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using world_test::UnitWorld;

// Team 0's threat map over a 10 x 10 map that team 1 watches whole, with a danger of 1 on square
// (2, 2), 4 on (6, 6) and 16 on (4, 4) for a tank without armor: 1 x 8 / 8, 1 x 8 / 2 and 2 x 8 / 1,
// the divisor being the team's own guns there.
class DangerWorld : public UnitWorld {
 public:
  explicit DangerWorld(uint8_t kind) {
    UseLandMap(10, 10);
    world::teams[0].kind = kind;
    ThreatMaps()[0].Init(0);
    world::teams[1].scanMap.assign(world::teams[1].scanMap.size(), 1);
    ThreatMap& map = ThreatMaps()[0];
    for (const auto& [x, y, sum, own] :
         {std::tuple{2, 2, 1, 8}, std::tuple{6, 6, 1, 2}, std::tuple{4, 4, 2, 1}}) {
      map.surfaceVsSurface.Cell(x, y) = {sum, 1};
      map.ownAntiSurface.Cell(x, y) = static_cast<int16_t>(own);
    }
    tank = Place(world::kTank, 0, 0, 0, 1);
  }
  ~DangerWorld() { ThreatMaps()[0].Free(); }

  world::UNITINFO* tank;
};

TEST(ThreatFiltersTest, AComputerUnitAvoidsDanger1AtLevel3AndDanger4AtTheOtherLevels) {
  const struct {
    int level;
    bool cleared1;
    bool cleared4;
  } cases[] = {{0, false, false}, {1, false, true}, {2, false, true}, {3, true, true}};
  for (const auto& c : cases) {
    DangerWorld world(world::kTeamComputer);
    ASSERT_EQ(ThreatMaps()[0].GetSquareDanger(*world.tank, world::PackSquare(2, 2)), 1);
    ASSERT_EQ(ThreatMaps()[0].GetSquareDanger(*world.tank, world::PackSquare(6, 6)), 4);
    ByteMap grid;
    grid.Cell(2, 2) = 4;
    grid.Cell(6, 6) = 4;
    FilterThreatenedSquares(grid, *world.tank, c.level, -5, -5, 50, 50);
    EXPECT_EQ(grid.At(2, 2) == 0, c.cleared1) << c.level;
    EXPECT_EQ(grid.At(6, 6) == 0, c.cleared4) << c.level;
    // One square alone is threatened from 16, or from 1 at level 3.
    ASSERT_EQ(ThreatMaps()[0].GetSquareDanger(*world.tank, world::PackSquare(4, 4)), 16);
    EXPECT_EQ(IsSquareThreatened(*world.tank, world::PackSquare(2, 2), c.level), c.level == 3)
        << c.level;
    EXPECT_EQ(IsSquareThreatened(*world.tank, world::PackSquare(6, 6), c.level), c.level == 3)
        << c.level;
    EXPECT_EQ(IsSquareThreatened(*world.tank, world::PackSquare(4, 4), c.level), c.level > 0)
        << c.level;
  }
}

TEST(ThreatFiltersTest, OnlyTheRectangleIsFilteredAndOnlyForAComputerUnit) {
  {
    DangerWorld world(world::kTeamComputer);
    ByteMap grid;
    grid.Cell(2, 2) = 4;
    grid.Cell(6, 6) = 4;
    FilterThreatenedSquares(grid, *world.tank, 3, 0, 0, 6, 6);  // (6, 6) lies outside
    EXPECT_EQ(grid.At(2, 2), 0);
    EXPECT_EQ(grid.At(6, 6), 4);
  }
  DangerWorld world(world::kTeamLocalHuman);
  ByteMap grid;
  grid.Cell(2, 2) = 4;
  FilterThreatenedSquares(grid, *world.tank, 3, 0, 0, 10, 10);
  EXPECT_EQ(grid.At(2, 2), 4);
  EXPECT_FALSE(IsSquareThreatened(*world.tank, world::PackSquare(2, 2), 3));
}

}  // namespace
}  // namespace game

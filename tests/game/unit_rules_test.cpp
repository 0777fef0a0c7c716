// Game flow's rules over the world's units: the tree cover a shot meets on a square, and whether
// a unit threatens a team.
#include <gtest/gtest.h>

#include "game/team_threat.h"
#include "game/tree_cover_finder.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using world_test::UnitWorld;

constexpr int kFighter = 59;

TEST(UnitRulesTest, TheTreeOnASquareIsTheFirstTreeCoverInPlay) {
  UnitWorld world;
  world.UseLandMap(8, 8);
  UnitWorld::Place(world::kTank, 0, 2, 2, 1);
  EXPECT_EQ(FindUnitAtSquare(2, 2), nullptr);
  UnitWorld::Place(world::kTree, world::kNeutralTeam, 2, 2, world::kNoUnitId);  // a marker, not in play
  EXPECT_EQ(FindUnitAtSquare(2, 2), nullptr);
  world::UNITINFO* tree = UnitWorld::Place(world::kTree, world::kNeutralTeam, 2, 2, 3);
  EXPECT_EQ(FindUnitAtSquare(2, 2), tree);
  EXPECT_EQ(FindUnitAtSquare(-1, 2), nullptr);
  EXPECT_EQ(FindUnitAtSquare(8, 2), nullptr);
}

TEST(UnitRulesTest, AUnitThreatensATeamItCanHitWithinItsRange) {
  UnitWorld world;
  world.UseLandMap(16, 16);
  world.Values(1, world::kTank).range = 3;
  world::UNITINFO* tank = UnitWorld::Place(world::kTank, 1, 5, 5, 8193);
  EXPECT_FALSE(IsUnitThreatToTeam(*tank, 0));
  world::UNITINFO* fighter = UnitWorld::Place(kFighter, 0, 5, 7, 1);
  fighter->flags |= world::kHovering;
  EXPECT_FALSE(IsUnitThreatToTeam(*tank, 0)) << "a tank cannot hit a flying fighter";
  UnitWorld::Place(world::kTank, 0, 5, 9, 2);
  EXPECT_FALSE(IsUnitThreatToTeam(*tank, 0)) << "4 squares off";
  UnitWorld::Place(world::kTank, 0, 5, 8, 3);
  EXPECT_TRUE(IsUnitThreatToTeam(*tank, 0)) << "exactly at its range";
  EXPECT_FALSE(IsUnitThreatToTeam(*tank, 2));
}

}  // namespace
}  // namespace game

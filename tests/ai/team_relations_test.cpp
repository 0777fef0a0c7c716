// Which teams a computer team treats as hostile, until it keeps relations of its own: every other
// team in the game and the neutral creatures.
#include "ai/team_relations.h"

#include <gtest/gtest.h>

#include "ai/world_ai_services.h"
#include "tests/support/test_world.h"
#include "world/team_info.h"

namespace ai {
namespace {

TEST(TeamRelations, EveryOtherTeamInTheGameAndTheNeutralTeamAreHostile) {
  testing_support::TestWorld world;
  world.SetTeam(0, world::kTeamComputer, 1);
  world.SetTeam(1, world::kTeamLocalHuman, 1);
  world.SetTeam(2, world::kTeamRemoteHuman, 1);
  world.StartGame();
  EXPECT_EQ(GetTeamRelation(0, 0), 0) << "itself";
  EXPECT_EQ(GetTeamRelation(0, 1), 1);
  EXPECT_EQ(GetTeamRelation(0, 2), 1);
  EXPECT_EQ(GetTeamRelation(0, 3), 0) << "not in the game";
  EXPECT_EQ(GetTeamRelation(0, world::kNeutralTeam), 1);
  EXPECT_EQ(GetTeamRelation(0, -1), 0);
  EXPECT_EQ(GetTeamRelation(0, 7), 0);
  WorldAiServices services;
  EXPECT_EQ(services.GetTeamRelation(1, 0), 1);
  EXPECT_EQ(services.GetTeamRelation(1, 4), 0);
}

}  // namespace
}  // namespace ai

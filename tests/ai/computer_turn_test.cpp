// Until the computer player plays, a computer team's turn ends as soon as it begins.
#include "ai/computer_turn.h"

#include <gtest/gtest.h>

#include "world/game_flow_state.h"
#include "world/team_info.h"

namespace ai {
namespace {

TEST(ComputerTurn, AComputerTeamsTurnEndsAtOnceAndNoOtherTeamsDoes) {
  world::GameFlow() = {};
  world::teams = {};
  world::GameFlow().PlayMode = world::kPlayModeTurns;
  world::teams[1].kind = world::kTeamComputer;
  world::teams[2].kind = world::kTeamLocalHuman;
  ComputerTurnServices services;
  world::GameFlow().GameState = world::kGameStatePlayingTurn;
  services.BeginComputerTurn(2);
  EXPECT_EQ(world::teams[2].turnEnded, 0);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStatePlayingTurn);
  services.BeginComputerTurn(1);
  EXPECT_EQ(world::teams[1].turnEnded, 1);
  EXPECT_EQ(world::GameFlow().GameState, world::kGameStateTurnEnded);
  services.BeginComputerTurn(9);  // no team: nothing
  world::GameFlow() = {};
  world::teams = {};
}

}  // namespace
}  // namespace ai

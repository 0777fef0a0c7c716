// What decides a game: the victory status, the flag that asks for an evaluation, and the per-team
// counters that unit events keep up to date. One record, so that a test resets it whole
// (Victory() = {}).
#pragma once

#include <array>
#include <cstdint>

#include "world/team_info.h"

namespace game {

// VictoryStatus.
constexpr int32_t kVictoryUndecided = 1;
constexpr int32_t kVictorySuccess = 2;
constexpr int32_t kVictoryFailed = 3;

// Victory types (core::CurrentVictoryType). Saved with a game: never renumber.
constexpr int kVictoryKillMiningStations = 0;
constexpr int kVictoryKillAllUnits = 1;
constexpr int kVictoryCaptureTheFlag = 2;
constexpr int kVictoryKillAllAnimals = 3;
constexpr int kVictoryCustom = 4;
constexpr int kVictoryTypeCount = 5;

// A unit's goal role (UNITINFO::missionFlags), set by scenario files; also the bits of the win
// and lose masks.
constexpr int32_t kRoleMustBeKilled = 1;
constexpr int32_t kRoleMustStayAlive = 2;
constexpr int32_t kRoleMustBeCaptured = 4;
constexpr int32_t kRoleMustBeDisabled = 8;
constexpr int kGoalRoleCount = 4;
// The index of a role in the goal arrays below; -1 for no role.
constexpr int GoalRoleIndex(int32_t role) {
  switch (role) {
    case kRoleMustBeKilled:
      return 0;
    case kRoleMustStayAlive:
      return 1;
    case kRoleMustBeCaptured:
      return 2;
    case kRoleMustBeDisabled:
      return 3;
    default:
      return -1;
  }
}

// A goal role's units of a team: those still to be dealt with (must stay alive: still alive;
// must be disabled: not disabled) and all there were at the start.
struct GoalCount {
  int32_t current = 0;
  int32_t total = 0;
};

// Counters can go below 0 when events reach units that were never counted: a team "has none"
// when its counter is at or below 0.
struct VictoryCounters {
  int32_t units = 0;
  // Selectable, armed, mobile units of a team in the game that are neither off the map nor frozen.
  int32_t armedMobile = 0;
  int32_t miningStations = 0;                   // Mining Stations and Material Harvesters
  int32_t builders = 0;                         // the plants, the breeders and the constructors
  std::array<GoalCount, kGoalRoleCount> goals;  // by GoalRoleIndex
  uint8_t mustStayAliveLost = 0;
  uint8_t present = 0;  // some unit of the team was counted
};

struct VictoryState {
  int32_t status = kVictoryUndecided;
  int32_t flag = 0;  // set by every unit event and at the end of every game turn
  std::array<VictoryCounters, world::kTeamCount> teams;
  int32_t animalsLeft = 0;
  // The goal-role totals of the teams other than the one evaluated, and the roles whose goals
  // decide: the win mask from the others' roles, the lose mask from the team's own.
  std::array<int32_t, kGoalRoleCount> othersTotals = {};
  int32_t winMask = 0;
  int32_t loseMask = 0;
  uint32_t decisionTick = 0;  // core::TimerNow when the status first left kVictoryUndecided
};

VictoryState& Victory();

}  // namespace game

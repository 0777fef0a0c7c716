// The goals of campaign missions and of some scenarios: the running mission's number, the units
// its goals track in four lists, its goal area and its counters, and the questions its rules ask
// of those lists.
#pragma once

#include <cstdint>

#include "core/smart_list.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// game_file_type of the games whose goals are their mission's.
constexpr int kCampaignGame = 2;
constexpr int kScenarioGame = 8;

// A rectangle of world pixels (64 a square) with right and bottom inside: 3200-3263 is exactly
// the squares of column 50.
struct GoalRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

struct MissionGoals {
  // The running mission or scenario: game_file_number of a campaign or scenario game, set as it
  // is loaded; 0 in a new game and once the game is left.
  int16_t number = 0;
  // GoalListA to GoalListD; the first unit of a list is its head.
  core::SmartList listA;
  core::SmartList listB;
  core::SmartList listC;
  core::SmartList listD;
  GoalRect area;                 // copied into a unit's destRect as it joins list B
  int32_t buildingsAtStart = 0;  // mission 34
  int32_t buildingsLeft = 0;
  int32_t seaUnitsAtStart = 0;  // mission 37: the other teams' sea units
  int32_t seaUnitsLeft = 0;
  int32_t landUnitsBuilt = 0;  // mission 35; mission 41 counts its Psi-Spawns here
  int32_t airUnitsBuilt = 0;
  int32_t researchCenterTurn = 0;  // mission 36: the turn a Research Center was finished
  int16_t lastEnemyTeam = 0;  // the last team other than CurrentTeam with a unit counted at start
  bool missingHeadLogged = false;  // a goal list a rule needed was empty, and that was logged
};

MissionGoals& Missions();
int16_t& MissionNumber();

// Whether the running game follows its mission's goals: a campaign mission, or a scenario whose
// number has goals of its own.
bool IsCampaignGame();
bool IsScenarioWithGoals();

// Empties the four lists, clears the mission counters and sets the goal area of the mission.
void SetUpMissionGoals();
// Empties the four lists, as a scenario game starts.
void ClearGoalLists();

// Appends the unit to list B with the mission's goal area as its own.
void AddToGoalListB(world::UNITINFO& unit);

// The team's units with hits of the type in the list.
int CountTeamUnitsOfType(const core::SmartList& list, int team, int type);
// Every unit with hits in the list is seen by CurrentTeam (team 6 sees all but the mines).
bool AreAllSeenByCurrentTeam(const core::SmartList& list);
// The team's units with hits in the list whose squares meet their goal area. With a minimum cost,
// the build costs of those units' types are summed, and the count is answered as soon as the sum
// reaches it (0 when it never does); with `all`, one such unit outside gives 0.
int CountUnitsInGoalArea(const core::SmartList& list, int team, bool all, int minimumCost);
// With `all` false: some unit with hits in the list is disabled; with `all`: every one is.
bool IsAnyUnitDisabled(const core::SmartList& list, bool all);
// A unit with hits of the type is in the list.
bool ListHasUnitOfType(const core::SmartList& list, int type);
// The first unit of the list; null for an empty list.
world::UNITINFO* GoalListHead(const core::SmartList& list);

}  // namespace game

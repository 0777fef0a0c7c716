// The mission's goal record, its goal areas by mission, and the questions the rules ask of the
// goal lists.
#include "game/victory/mission_goals.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/game_flow_state.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// Holds the one goal record of the running mission and answers questions about its lists.
// SetUpMissionGoals clears lists and counters and looks the goal area up by the mission number, so
// the number has to be set first. AddToGoalListB then copies that area into each unit that joins
// list B, and IsInGoalArea tests the unit against its own copy, not against the record. The
// questions pass over units without hits, so a destroyed unit may stay listed without counting;
// GoalListHead alone does not look at hits.
constexpr int kSquarePixels = 64;

struct MissionArea {
  int mission;
  GoalRect area;
};

// The goal areas of the missions that have one; the others have 0, 0, 0, 0.
constexpr MissionArea kMissionAreas[] = {
    {15, {1152, 2112, 1919, 2623}}, {19, {0, 0, 1151, 1279}},    {21, {3200, 3200, 3263, 3263}},
    {23, {5888, 128, 6975, 1215}},  {27, {0, 0, 7167, 7167}},    {28, {0, 0, 319, 319}},
    {32, {0, 3456, 1087, 4543}},    {37, {0, 6720, 7167, 7167}}, {47, {4160, 1600, 4863, 2623}},
    {49, {0, 0, 7167, 7167}},
};

// The scenarios whose numbers have goals of their own.
constexpr int kScenariosWithGoals[] = {3, 8, 15, 17, 18, 19, 21, 22, 23, 24};

int GameFileType() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type);
}

// The cast holds only as long as nothing but units is put into the goal lists.
const world::UNITINFO& Unit(const core::ListNode* node) {
  return *static_cast<const world::UNITINFO*>(node->payload.Get());
}

bool IsDisabled(const world::UNITINFO& unit) { return (unit.status & world::kStatusDisabled) != 0; }

// The unit's squares in world pixels meet its goal area (both with right and bottom inside). The
// unit's own squares are the same for every player, unlike its picture on each player's view.
bool IsInGoalArea(const world::UNITINFO& unit) {
  // A building covers two squares each way. At grid_x 49 it spans 3136 to 3263 and meets mission
  // 21's area, which begins at 3200; a unit of one square there ends at 3199 and misses it.
  const int size = (unit.flags & world::kBuilding) != 0 ? 2 : 1;
  const int32_t left = unit.grid_x * kSquarePixels;
  const int32_t top = unit.grid_y * kSquarePixels;
  const int32_t right = left + size * kSquarePixels - 1;
  const int32_t bottom = top + size * kSquarePixels - 1;
  return left <= unit.destRect_lrx && right >= unit.destRect_ulx && top <= unit.destRect_lry &&
         bottom >= unit.destRect_uly;
}

}  // namespace

// The record is made at the first call and lives until the program ends, so references to it stay
// valid.
MissionGoals& Missions() {
  static MissionGoals goals;
  return goals;
}

// Answers a reference, so a caller can set the number through it as well as read it.
int16_t& MissionNumber() { return Missions().number; }

bool IsCampaignGame() { return GameFileType() == kCampaignGame; }

bool IsScenarioWithGoals() {
  if (GameFileType() != kScenarioGame) {
    return false;
  }
  for (int number : kScenariosWithGoals) {
    if (number == MissionNumber()) {
      return true;
    }
  }
  return false;
}

void ClearGoalLists() {
  MissionGoals& goals = Missions();
  for (core::SmartList* list : {&goals.listA, &goals.listB, &goals.listC, &goals.listD}) {
    list->Clear();
  }
}

void SetUpMissionGoals() {
  ClearGoalLists();
  MissionGoals& goals = Missions();
  goals.buildingsAtStart = 0;
  goals.buildingsLeft = 0;
  goals.seaUnitsAtStart = 0;
  goals.seaUnitsLeft = 0;
  goals.landUnitsBuilt = 0;
  goals.airUnitsBuilt = 0;
  goals.researchCenterTurn = 0;
  goals.missingHeadLogged = false;
  // Cleared before the search, so that a mission without a row gets the empty area and not that of
  // the mission before.
  goals.area = {};
  for (const MissionArea& entry : kMissionAreas) {
    if (entry.mission == goals.number) {
      goals.area = entry.area;
    }
  }
}

void AddToGoalListB(world::UNITINFO& unit) {
  const GoalRect& area = Missions().area;
  // The unit keeps a copy, so SetUpMissionGoals must have run before the first unit joins. Nothing
  // here looks for duplicates; a caller that may meet a unit twice asks FindNode first.
  unit.destRect_ulx = area.left;
  unit.destRect_uly = area.top;
  unit.destRect_lrx = area.right;
  unit.destRect_lry = area.bottom;
  Missions().listB.PushBack(&unit);
}

int CountTeamUnitsOfType(const core::SmartList& list, int team, int type) {
  int count = 0;
  for (const core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& unit = Unit(node);
    // The condition spans the whole && chain, so a unit adds 1 only when all three tests hold.
    count += unit.hits > 0 && unit.team == team && unit.unit_type == type ? 1 : 0;
  }
  return count;
}

bool AreAllSeenByCurrentTeam(const core::SmartList& list) {
  const int viewer = world::GameFlow().CurrentTeam;
  for (const core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& unit = Unit(node);
    if (unit.hits == 0) {
      continue;
    }
    // The neutral team is handled apart from visible_to, and the bound keeps a larger team number
    // from reading past the array: such a viewer sees nothing.
    const bool seen = viewer == world::kNeutralTeam
                          ? !world::IsMineType(unit.unit_type)
                          : viewer < world::kTeamCount && unit.visible_to[viewer] != 0;
    if (!seen) {
      return false;
    }
  }
  // An empty list, or one whose units have no hits left, also answers true.
  return true;
}

int CountUnitsInGoalArea(const core::SmartList& list, int team, bool all, int minimumCost) {
  int count = 0;
  int cost = 0;
  for (const core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& unit = Unit(node);
    if (unit.hits == 0 || unit.team != team) {
      continue;
    }
    if (!IsInGoalArea(unit)) {
      if (all) {
        return 0;
      }
      continue;
    }
    ++count;
    // With a minimum of 40 and three units costing 15 each, the sum passes 40 at the third (45)
    // and the answer is 3; with only two of them it stays at 30 and the answer is 0.
    if (minimumCost > 0) {
      cost += world::GetBuildCostPerTurn(unit.unit_type, 1);
      if (cost >= minimumCost) {
        return count;
      }
    }
  }
  return minimumCost > 0 ? 0 : count;
}

bool IsAnyUnitDisabled(const core::SmartList& list, bool all) {
  for (const core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& unit = Unit(node);
    if (unit.hits == 0) {
      continue;
    }
    // One test serves both questions: with `all` false the first disabled unit settles it as true,
    // with `all` true the first working unit settles it as false.
    if (IsDisabled(unit) != all) {
      return !all;
    }
  }
  // Nothing settled it, so an empty list answers true with `all` and false without.
  return all;
}

bool ListHasUnitOfType(const core::SmartList& list, int type) {
  for (const core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const world::UNITINFO& unit = Unit(node);
    if (unit.hits > 0 && unit.unit_type == type) {
      return true;
    }
  }
  return false;
}

world::UNITINFO* GoalListHead(const core::SmartList& list) {
  const core::ListNode* head = list.Head();
  return head != nullptr ? static_cast<world::UNITINFO*>(head->payload.Get()) : nullptr;
}

}  // namespace game

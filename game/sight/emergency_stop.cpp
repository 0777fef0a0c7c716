// Danger, exposure and the stop.
#include "game/sight/emergency_stop.h"

#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "world/net_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace game {
namespace {

// Each bit is one way of being hurt, so masks can be OR-ed over several enemies or group members
// and one AND tells whether a danger meets an exposure. An ordinary armed enemy gives 8 | 4 = 12,
// which meets a seen submarine (8) but neither an aircraft (16) nor an unseen submarine (2).
constexpr int kAir = 16;
constexpr int kSea = 8;
constexpr int kLand = 4;  // also a stealthy unit that some enemy sees
constexpr int kHiddenSubmerged = 2;
constexpr int kHiddenStealthy = 1;

// Some team in the game other than the unit's own sees it.
bool SeenByAnotherTeam(const world::UNITINFO& unit) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    // A mark in the slot of a team that is not in the game does not count as being seen.
    if (team != unit.team && world::teams[team].kind != world::kTeamNone &&
        unit.visible_to[team] != 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

int EnemyDangerBits(const world::UNITINFO& enemy) {
  const world::UnitValues* values = enemy.BaseValues();
  if (values == nullptr || values->attack == 0 ||
      (enemy.status & (world::kStatusDisabled | world::kStatusFrozen)) != 0) {
    return 0;
  }
  switch (enemy.unit_type) {
    case world::kAntiAircraftTurret:  // anti-aircraft guns and fighters
    case world::kMobileAntiAircraft:
    case world::kFighter:
    case world::kAntiAirPod:
    case world::kAlienMobileAntiAircraft:
    case world::kAlienFighter:
      return kAir;
    case world::kInfiltrator:  // infantry and creatures find stealthy units
    case world::kInfantry:
    case world::kPsiSpawn:
    case world::kSpawn:
      return kSea | kLand | kHiddenStealthy;
    case world::kCorvette:  // corvettes hunt submarines
    case world::kAlienCorvette:
      return kSea | kHiddenSubmerged;
    case world::kSubmarine:
    case world::kAlienSubmarine:
      return kSea;
    case world::kAlienGroundAttackPlane:
      return kAir | kSea | kLand;
    // Mines get here with a nonzero attack, so without this case they would take the default and
    // halt ships and land units.
    case world::kLandMine:
    case world::kSeaMine:
      return 0;
    default:
      return kSea | kLand;
  }
}

int ExposureBits(const world::UNITINFO& unit) {
  // Stealth is tested before the movement flags, so a stealthy unit gives 4 or 1 and never kAir,
  // even with kMobileAirUnit set.
  if ((unit.status & world::kStatusStealthy) != 0) {
    return SeenByAnotherTeam(unit) ? kLand : kHiddenStealthy;
  }
  if (world::IsSubmerged(unit)) {
    return SeenByAnotherTeam(unit) ? kSea : kHiddenSubmerged;
  }
  if ((unit.flags & world::kMobileAirUnit) != 0) {
    return kAir;
  }
  return (unit.flags & world::kMobileSeaUnit) != 0 ? kSea : kLand;
}

void StopForSightedEnemies(world::UNITINFO& unit, int dangerMask) {
  // IsUnitTeam has to pass before unit.team is used as an index into the teams table below.
  if (dangerMask == 0 || !world::IsUnitTeam(unit.team) || unit.orders == world::kOrderAwaiting ||
      core::GlobalSettings().GetSettingInt(core::SettingKey::enemy_halt) == 0) {
    return;
  }
  const uint8_t kind = world::teams[unit.team].kind;
  if (kind != world::kTeamLocalHuman && kind != world::kTeamComputer) {
    return;
  }
  std::vector<world::UNITINFO*> members;
  if (unit.group_list != nullptr) {
    for (core::ListNode* node = unit.group_list->Head(); node != nullptr; node = node->Next()) {
      members.push_back(world::ListUnit(node));
    }
  } else {
    members.push_back(&unit);
  }
  // The unit's own exposure comes first, so it counts even if its group list should not hold it;
  // adding it twice changes nothing. One exposed member halts the whole group: with danger 16, a
  // single aircraft among tanks makes the exposure 16 | 4 = 20, and all members stop.
  int exposure = ExposureBits(unit);
  for (const world::UNITINFO* member : members) {
    exposure |= ExposureBits(*member);
  }
  if ((exposure & dangerMask) == 0) {
    return;
  }
  for (world::UNITINFO* member : members) {
    // The orders are not changed here; each member gets its own event, and its own packet in a
    // network game.
    world::PendingUnitEvents.PushBack(new world::UnitEventEmergencyStop(member));
    if (net::NetworkGameActive != 0) {
      world::Services<world::NetServices>().SendUnitEmergencyStopPacket(*member);
    }
  }
}

}  // namespace game

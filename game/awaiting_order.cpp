// Units awaiting orders.
#include "game/awaiting_order.h"

#include <array>

#include "game/unit_idle_step.h"
#include "net/net_state.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/net_services.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

constexpr int32_t kStateStop = 21;
constexpr int32_t kStateCancel = 10;
constexpr int kFlag = 133;
constexpr int kStopSound = 5;
constexpr uint8_t kSoundKindMoving = 3;

bool RestsAlways(int type) {
  switch (type) {
    case world::kRoad:
    case world::kWaterPlatform:
    case world::kPlatform:
    case world::kAlienRoad:
    case world::kMaterialDeposit:
    case world::kGoldDeposit:
    case world::kTree:
      return true;
    default:
      return false;
  }
}

// A mine under a unit that stopped on it goes off. The check is made once: the unit stands (state
// 1) from then on, so that the same mine does not hit it again while it burns out.
void CheckForMine(world::UNITINFO& unit) {
  unit.state = world::kStateStanding;
  world::UNITINFO* mine = world::FindEnemyMineAtSquare(unit.team, unit.grid_x, unit.grid_y);
  if (mine == nullptr) {
    if (!world::IsRemoteTeam(unit.team)) {
      unit.NotifyTasks(false);
    }
    return;
  }
  if (world::IsRemoteTeam(mine->team)) {
    return;
  }
  const core::SmartPointer keepMine(mine);
  mine->RevealToTeam(unit.team);
  mine->SetOrder(world::kOrderExploding, world::kStateKilled);
  const int direction = MineHitDirection(unit.angle);
  if (net::NetworkGameActive != 0) {
    world::Services<world::NetServices>().SendUnitAttackedPacket(
        unit, *mine, mine->effective_attack, 0, direction);
    ++unit.damage_pending;
  } else {
    unit.TakeHit(mine, mine->effective_attack, 0, direction);
  }
}

void Stop(world::UNITINFO& unit) {
  unit.path = nullptr;
  unit.waypoints.Clear();
  unit.PopOrder();
  if (world::IsMoveOrder(unit.orders)) {
    unit.PopOrder();
  }
  if (world::IsSelected(unit)) {
    if (unit.sound == kSoundKindMoving) {
      world::GameScreenState().deferredEvents.QueueUnitSound(&unit, kStopSound, 0);
    }
    world::RefreshPanelIfSelected(unit);
    world::Services<world::ScreenServices>().InvalidateMapView();
  }
}

// The eight squares around a flag, west first and clockwise: a walk from the south-west corner
// two steps north, two east, two south and two west.
constexpr std::array<world::Point, 8> kFlagNeighbours = {
    world::Point{-1, 0}, world::Point{-1, -1}, world::Point{0, -1}, world::Point{1, -1},
    world::Point{1, 0},  world::Point{1, 1},   world::Point{0, 1},  world::Point{-1, 1}};

// A flag goes over to the one other team whose land units stand beside it, unless its own team's
// land units, or a second team's, stand there too.
void CaptureFlag(world::UNITINFO& flag) {
  int captor = -1;
  for (const world::Point step : kFlagNeighbours) {
    const int x = flag.grid_x + step.x;
    const int y = flag.grid_y + step.y;
    if (!world::IsMapSquare(x, y)) {
      continue;
    }
    for (core::ListNode* node =
             world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
         node != nullptr; node = node->Next()) {
      const world::UNITINFO& other = *world::ListUnit(node);
      if ((other.flags & world::kMobileLandUnit) == 0) {
        continue;
      }
      if (other.team == flag.team || (captor >= 0 && other.team != captor)) {
        return;
      }
      captor = other.team;
    }
  }
  if (captor < 0) {
    return;
  }
  world::ChangeTeam(flag, captor, world::TeamChangeReport::kSilent);
  if (net::NetworkGameActive != 0) {
    world::Services<world::NetServices>().SendUnitTeamPacket(flag);
  }
}

// A creature that waits to join the neutral side does so, and roams.
void JoinNeutralSide(world::UNITINFO& creature) {
  world::ChangeTeam(creature, world::kNeutralTeam, world::TeamChangeReport::kSilent);
  if (world::teams[world::kNeutralTeam].kind == world::kTeamRemoteHuman) {
    creature.surveying = 0;
    return;
  }
  if (creature.GetTask() == nullptr) {
    world::Services<world::AiServices>().StartAutoSurvey(creature);
  }
  creature.NotifyTasks(false);
}

void WaitingSteps(world::UNITINFO& unit) {
  if (world::IsBridgeType(unit.unit_type) && unit.IsBridgeRaised() &&
      world::FindSelectableUnitAtSquare(unit.grid_x, unit.grid_y, world::kMobileSeaUnit) ==
          nullptr) {
    unit.SetOrder(world::kOrderMoving, world::kStateLowerBridge);
  }
  if (unit.build_list->length > 0) {
    if (world::IsRemoteTeam(unit.team)) {
      return;
    }
    unit.SetOrder(world::kOrderBuilding, 0);
  }
  if ((unit.unit_type == kFlag || unit.unit_type == world::kMobileFlag) &&
      !world::IsRemoteTeam(unit.team)) {
    CaptureFlag(unit);
  }
  if (world::IsCreatureType(unit.unit_type) && unit.surveying != 0 && unit.speed > 0 &&
      world::GameFlow().PlayMode != world::kPlayModeEndPhase) {
    JoinNeutralSide(unit);
  }
  UnitIdleStep(unit);
}

}  // namespace

int MineHitDirection(int angle) { return (angle + 4) % 7; }

void ProcessAwaitingOrder(world::UNITINFO& unit) {
  if (RestsAlways(unit.unit_type)) {
    return;
  }
  const core::SmartPointer keep(&unit);
  switch (unit.state) {
    case world::kStateStoppedByMine:
      CheckForMine(unit);
      break;
    case kStateStop:
      Stop(unit);
      WaitingSteps(unit);
      break;
    case world::kStateStanding:
      WaitingSteps(unit);
      break;
    default:
      break;
  }
}

void ProcessHaltOrder(world::UNITINFO& unit) {
  if (unit.state == kStateCancel) {
    unit.CancelBuilding(unit.orders == world::kOrderBuildHalted);
  }
}

}  // namespace game

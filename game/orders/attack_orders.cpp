// The attack move and turning to fire.
#include "game/orders/attack_orders.h"

#include <algorithm>

#include "game/directions.h"
#include "game/orders/reaction_fire.h"
#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/game_flow_state.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

constexpr int kShockTank = 91;
constexpr int32_t kStateShotBegins = 5;
// A unit without orders after its target was given up.
constexpr int32_t kStateTargetLost = 21;
// Turning clockwise is shorter while the wanted direction lies less than five steps on.
constexpr int kClockwiseSteps = 5;
// Heard by the player whose unit fires out of view.
constexpr int32_t kVoiceUnitFiring = 2011;

bool IsSeaHunter(int type) {
  return type == world::kSubmarine || type == world::kAlienSubmarine || type == world::kCorvette ||
         type == world::kAlienCorvette;
}

// A Constructor waiting for materials counts as at work too.
bool IsConstructorAtWork(const UNITINFO& unit) {
  return (unit.unit_type == world::kConstructor || unit.unit_type == world::kAlienConstructor) &&
         (unit.orders == world::kOrderBuilding || unit.orders == world::kOrderMaterialsNeeded);
}

// A unit without values gets range 0, which callers can use without a test.
int BaseRange(const UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->range : 0;
}

bool IsSequentialPlay() { return world::GameFlow().PlayMode != world::kPlayModeRealTime; }

bool IsMovingTarget(const UNITINFO& target) {
  return world::IsMoveOrder(target.orders) && target.state != world::kStateStanding;
}

// Whether the target is given up, and whether the unit's tasks hear of it at once.
enum class Keep { kTarget, kDropQuietly, kDropAndTell };

// The conditions that end the attack for good come first and are reported. Being out of reach, or
// the team being out of the game, drops the target quietly. The reach is a squared distance, as is
// the value compared with it.
Keep JudgeTarget(UNITINFO& unit, const UNITINFO& target, uint32_t aim, int32_t reach) {
  // Losing sight matters only for a target that can move. An unseen one with speed 0 is still
  // where it was and is kept.
  const bool hidden = !world::TeamSeesUnit(unit.team, target) && target.effective_speed > 0;
  const bool infected = target.infection_timer > 0 && unit.unit_type == world::kIncubator;
  if (target.hits == 0 || (target.status & world::kStatusOffMap) != 0 || hidden ||
      !world::CanUnitAttackUnit(unit, target) || infected) {
    return Keep::kDropAndTell;
  }
  const uint8_t kind = world::teams[unit.team].kind;
  // Such a unit does not follow its target, so one beyond reach is dropped. A mobile unit of any
  // other team keeps the target and moves towards it.
  const bool staysPut = kind == world::kTeamComputer || unit.effective_speed == 0;
  if ((staysPut && world::UnitPointDistanceSquared(&unit, aim) > reach) ||
      kind == world::kTeamOut) {
    return Keep::kDropQuietly;
  }
  return Keep::kTarget;
}

void DropTarget(UNITINFO& unit) {
  // The link goes first, so that the new order and the tasks told below find no target on the
  // unit.
  unit.first_link = nullptr;
  unit.ReplaceOrder(world::kOrderAwaiting, kStateTargetLost);
  unit.NotifyTasks(false);
  world::RefreshPanelIfSelected(unit);
}

// A frozen target is fired on only by stasis weapons, which freeze it for longer.
bool MayFireAt(const UNITINFO& unit, const UNITINFO* target) {
  // Without a target the shot is aimed at a bare square, and nothing there can forbid it.
  return target == nullptr || (target->status & world::kStatusFrozen) == 0 ||
         world::TypeAttackKind(unit.unit_type) == world::kAttackStasis;
}

}  // namespace

// Gives the one square that range, path and turning are measured against. A building covers four
// squares, so its own grid position would often not be the nearest.
uint32_t GetAttackAimSquare(const UNITINFO& unit, const UNITINFO& target) {
  const UNITINFO* aimed = &target;
  // A Constructor at work is aimed at through its team's marker on the square. Without a marker
  // the Constructor itself remains the aim.
  if (IsConstructorAtWork(target)) {
    if (const UNITINFO* marker =
            world::FindTeamMarkerAtSquare(target.team, target.grid_x, target.grid_y)) {
      aimed = marker;
    }
  }
  int x = aimed->grid_x;
  int y = aimed->grid_y;
  if ((aimed->flags & world::kBuilding) == 0) {
    return world::PackSquare(x, y);
  }
  if (IsSeaHunter(unit.unit_type)) {
    // A sea hunter needs a corner on water or coast, and takes the first in this order. When all
    // four are dry, the nearest corner below is used.
    for (const world::Point corner : {world::Point{1, 1}, {0, 1}, {1, 0}, {0, 0}}) {
      const uint8_t surface = world::GetSquareSurface(x + corner.x, y + corner.y);
      if (surface == world::kSurfaceWater || surface == world::kSurfaceCoast) {
        return world::PackSquare(x + corner.x, y + corner.y);
      }
    }
  }
  // The aim moves to the building's second column or row if the unit lies beyond the first. For a
  // building at (10, 10) and a unit at (12, 9) it is (11, 10).
  if (unit.grid_x > x) {
    ++x;
  }
  if (unit.grid_y > y) {
    ++y;
  }
  return world::PackSquare(x, y);
}

// True means that a shot or a move was begun, and MoveStates then skips the idle step. False
// covers both waiting and a target given up, so the unit idles and asks again later.
bool TryStartAttack(UNITINFO& unit) {
  ReactionState& reactions = Reactions();
  // At most one attacker per team may be pending. Units of remote teams are left out, they do not
  // start attacks here.
  if (unit.hits == 0 || unit.orders != world::kOrderAttacking ||
      unit.state != world::kStateStanding || unit.delayed_reaction != 0 || unit.fire_delay != 0 ||
      !world::IsUnitTeam(unit.team) || reactions.PendingAttackers[unit.team] != 0 ||
      world::IsRemoteTeamUnit(unit)) {
    return false;
  }
  const int range = BaseRange(unit);
  // The floor of 2 lets a range of 1 reach diagonal neighbours, whose squared distance is 1 + 1 =
  // 2.
  const int32_t reach = std::max(range * range, 2);
  const core::SmartPointer targetHeld = unit.first_link;
  auto* target = static_cast<UNITINFO*>(targetHeld.Get());
  uint32_t aim = world::PackSquare(unit.target_grid_x, unit.target_grid_y);
  if (target != nullptr) {
    aim = GetAttackAimSquare(unit, *target);
    const Keep keep = JudgeTarget(unit, *target, aim, reach);
    if (keep != Keep::kTarget) {
      if (keep == Keep::kDropAndTell) {
        // The tasks hear of it while the unit still holds its target, so this must stay ahead of
        // DropTarget.
        unit.NotifyTasks(true);
      }
      DropTarget(unit);
      return false;
    }
  }
  const world::Point aimSquare = world::UnpackSquare(aim);
  const bool inRange = world::IsSquareInRange(&unit, aimSquare.x, aimSquare.y, range);
  const bool headingThere =
      unit.path != 0 && unit.target_grid_x == aimSquare.x && unit.target_grid_y == aimSquare.y;
  // A unit already on its way to the aim square gets no second move order. If it is not yet in
  // range it waits here and tries again.
  if (inRange || headingThere) {
    if (!MayFireAt(unit, target) || unit.shots == 0 || !inRange ||
        (target != nullptr && target->damage_pending != 0)) {
      return false;
    }
    // In real time the shot starts at once. Otherwise the unit is only entered as its team's
    // pending attacker, and not while a projectile is in flight.
    if (!IsSequentialPlay()) {
      BeginAttackFire(unit);
      return true;
    }
    if (world::ProjectileUnits.count != 0) {
      return false;
    }
    reactions.PendingAttackers[unit.team] = &unit;
    reactions.ReactionsPending = 1;
    return true;
  }
  if (IsSequentialPlay() && target != nullptr && IsMovingTarget(*target)) {
    return false;  // it waits for the target to stand
  }
  // Out of range with no path there: the attack order starts again as a move, in the beginning
  // state that fits the play mode.
  unit.RestoreAndSetOrder(world::kOrderAttacking, IsSequentialPlay() ? world::kStateWaypointsBegin
                                                                     : world::kStateMoveBegins);
  return true;
}

void BeginAttackFire(UNITINFO& unit) {
  const core::SmartPointer keep(&unit);
  const core::SmartPointer targetHeld = unit.first_link;
  auto* target = static_cast<UNITINFO*>(targetHeld.Get());
  if (target != nullptr) {
    const world::Point aim = world::UnpackSquare(GetAttackAimSquare(unit, *target));
    // Stored because TurnToFire takes its direction from these fields, not from the target.
    unit.target_grid_x = static_cast<int16_t>(aim.x);
    unit.target_grid_y = static_cast<int16_t>(aim.y);
    const world::UnitValues* values = unit.BaseValues();
    // A computer unit that can fire on the move gives up the attack with its last shot, so it is
    // free to go on with its earlier order. With two shots left it keeps the target.
    const bool lastShotOnTheMove =
        world::IsUnitTeam(unit.team) && world::teams[unit.team].kind == world::kTeamComputer &&
        values != nullptr && values->move_and_fire != 0 && unit.shots == 1;
    if (lastShotOnTheMove) {
      unit.first_link = nullptr;
      unit.PopOrderAndSend();
    }
  } else {
    // An attack on a bare square is popped before the firing order goes in, while one on a unit
    // normally stays to be replaced.
    unit.PopOrderAndSend();
  }
  unit.second_link = unit.first_link;  // the unit fired at
  // State 0 makes FireStates put the unit into the firing queue on its next step.
  unit.ReplaceOrder(world::kOrderFiring, 0);
  // The voice is for a player who would otherwise miss the shot, so a selected unit or one in view
  // stays silent.
  if (unit.team == world::GameFlow().CurrentTeam && !world::IsSelected(unit) &&
      !world::Services<world::ScreenServices>().IsUnitInView(unit)) {
    world::GameScreenState().deferredEvents.PlayVoice(kVoiceUnitFiring, kVoiceUnitFiring);
  }
  world::RefreshPanelIfSelected(unit);
}

// Turns by one direction per call and answers false until the unit faces its target. A unit with a
// turret turns only that, the hull keeps its direction.
bool TurnToFire(UNITINFO& unit) {
  const bool turret = (unit.flags & world::kTurretSprite) != 0;
  const int facing = turret ? unit.turret_angle : unit.angle;
  const int wanted =
      DirectionFromDelta(unit.target_grid_x - unit.grid_x, unit.target_grid_y - unit.grid_y);
  // This type fires without turning, whatever way it faces.
  if (wanted != facing && unit.unit_type != kShockTank) {
    const int turn =
        (wanted - facing + world::kDirections) % world::kDirections < kClockwiseSteps ? 1 : -1;
    // The same addition wraps the step: from direction 0 a turn of -1 gives the last direction.
    const int next = (facing + turn + world::kDirections) % world::kDirections;
    if (turret) {
      unit.TurnTurretTowards(next, true);
    } else {
      unit.TurnTowards(next);
    }
    return false;
  }
  // From here FireStates plays the shot and does not come back to aiming, so the reveal below
  // happens once per shot.
  unit.SetOrderState(world::kOrderFiring, kStateShotBegins);
  // A shot gives the firer away to every team whose scan reaches it.
  for (int viewer = 0; viewer < world::kPlayerTeams; ++viewer) {
    const uint8_t kind = world::teams[viewer].kind;
    // The firing team itself, empty places and teams out of the game are passed over.
    if (viewer != unit.team && kind != world::kTeamNone && kind != world::kTeamOut &&
        world::CoverageAt(world::teams[viewer].scanMap, unit.grid_x, unit.grid_y) > 0) {
      unit.RevealToTeam(viewer);
    }
  }
  return true;
}

}  // namespace game

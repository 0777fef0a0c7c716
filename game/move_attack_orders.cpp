// Move and attack steps of the order dispatcher.
#include "game/move_attack_orders.h"

#include "game/directions.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace game {
namespace {

constexpr int kShockTank = 91;
constexpr int32_t kStateShotBegins = 5;
// Turning clockwise is shorter while the wanted direction lies less than five steps on.
constexpr int kClockwiseSteps = 5;

}  // namespace

bool StartMove(world::UNITINFO& /*unit*/) { return false; }

bool TryStartAttack(world::UNITINFO& /*unit*/) { return false; }

bool TurnToFire(world::UNITINFO& unit) {
  const bool turret = (unit.flags & world::kTurretSprite) != 0;
  const int facing = turret ? unit.turret_angle : unit.angle;
  const int wanted =
      DirectionFromDelta(unit.target_grid_x - unit.grid_x, unit.target_grid_y - unit.grid_y);
  if (wanted != facing && unit.unit_type != kShockTank) {
    const int turn =
        (wanted - facing + world::kDirections) % world::kDirections < kClockwiseSteps ? 1 : -1;
    const int next = (facing + turn + world::kDirections) % world::kDirections;
    if (turret) {
      unit.TurnTurretTowards(next, true);
    } else {
      unit.TurnTowards(next);
    }
    return false;
  }
  unit.SetOrderState(world::kOrderFiring, kStateShotBegins);
  // A shot gives the firer away to every team whose scan reaches it.
  for (int viewer = 0; viewer < world::kPlayerTeams; ++viewer) {
    const uint8_t kind = world::teams[viewer].kind;
    if (viewer != unit.team && kind != world::kTeamNone && kind != world::kTeamOut &&
        world::CoverageAt(world::teams[viewer].scanMap, unit.grid_x, unit.grid_y) > 0) {
      unit.RevealToTeam(viewer);
    }
  }
  return true;
}

}  // namespace game

// What hurts without firing: a Gas Cloud's gas, weaker at each stage it thins, and a burning tree,
// which hurts what stands in it and sets the trees around it alight.
#include "world/attack_rules.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace world {

void UNITINFO::GasCloudAttack(UNITINFO* target, int squareX, int squareY) {
  if (IsRemoteTeam(team)) {
    return;
  }
  // The gas is its maker's weapon: a cloud whose maker is gone hurts no one.
  auto* maker = static_cast<UNITINFO*>(parent_unit.Get());
  if (maker == nullptr) {
    return;
  }
  const core::SmartPointer keep(this);
  const core::SmartPointer keepMaker(maker);
  if (target == nullptr) {
    target = FindAttackTargetAtSquare(maker, squareX, squareY, false);
  }
  if (target == nullptr) {
    return;
  }
  // The cloud's stage (its angle) weakens the gas as distance from a blast does.
  maker->ResolveShotAt(target, squareX, squareY, angle + 1);
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    fire_delay = kTicksPerTurn;
  } else {
    shots = 0;
  }
}

void UNITINFO::BurnNeighbours() {
  if (IsRemoteTeam(team)) {
    return;
  }
  const core::SmartPointer keep(this);
  const uint32_t square = PackSquare(grid_x, grid_y);
  // A held cursor: a unit that burns to death leaves the square.
  for (core::SmartPointer node = mapHashTable.FindAt(grid_x, grid_y); node != 0; core::SmartList::AdvanceCursor(node)) {
    UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(node.Get()));
    if ((unit->flags & kSelectable) != 0 && CanUnitAttackUnitAt(*this, *unit, square)) {
      DeliverHit(*this, *unit, 0, 0);
    }
  }
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nearX = grid_x + dx;
      const int nearY = grid_y + dy;
      if ((dx == 0 && dy == 0) || !IsMapSquare(nearX, nearY)) {
        continue;
      }
      if (UNITINFO* tree = Services<GameFlowServices>().FindUnitAtSquare(nearX, nearY)) {
        DeliverHit(*this, *tree, 0, 0);
      }
    }
  }
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    fire_delay = static_cast<int16_t>(kTicksPerTurn / (2 * FiringRounds(*this)));
  }
}

}  // namespace world

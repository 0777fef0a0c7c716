// A projectile's end: its shot is resolved where it landed, a gas weapon leaves a cloud, and a
// lightning bolt jumps on to its next victim before it goes.
#include "world/game_flow_services.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_orders.h"

namespace world {
namespace {

constexpr uint8_t kMostBoltJumps = 2;
// The state in which a bolt that found nobody to jump to plays out.
constexpr int32_t kStateFizzle = 22;

}  // namespace

void UNITINFO::ProjectileArrived() {
  const core::SmartPointer keep(this);
  // The shooter may be gone by the time the projectile lands; the shot goes with it.
  auto* shooter = static_cast<UNITINFO*>(parent_unit.Get());
  if (shooter != nullptr) {
    const core::SmartPointer keepShooter(shooter);
    shooter->ResolveShotAt(static_cast<UNITINFO*>(second_link.Get()), grid_x, grid_y,
                           2 * bolt_jumps);
    if ((shooter->type_flags2 & kTypeGasWeapon) != 0) {
      if (UNITINFO* cloud =
              Services<GameFlowServices>().CreateUnit(kGasCloud, team, grid_x, grid_y, 0, false)) {
        cloud->parent_unit = shooter;
        cloud->DriftWithWind();
      }
    }
  }
  if (shooter != nullptr && shooter->unit_type == kLightningCannon) {
    LightningJump();
  } else {
    Services<GameFlowServices>().DestroyUnitObject(*this);
  }
}

void UNITINFO::LightningJump() {
  const core::SmartPointer keep(this);
  if (bolt_jumps >= kMostBoltJumps || second_link == 0) {
    Services<GameFlowServices>().DestroyUnitObject(*this);
    return;
  }
  ++bolt_jumps;
  if (IsRemoteTeam(team)) {
    SetOrder(kOrderAwaiting, kStateStanding);  // its owner sends where it goes
    return;
  }
  if (UNITINFO* next = Services<GameFlowServices>().FindLightningTarget(*this)) {
    first_link = second_link;
    second_link = next;
    target_grid_x = next->grid_x;
    target_grid_y = next->grid_y;
    if (IsMoveOrder(orders)) {
      PopOrderAndSend();
    }
    SetOrder(kOrderMoving, 0);
  } else {
    SetOrder(kOrderExploding, kStateFizzle);
  }
  SendOrder();
}

}  // namespace world

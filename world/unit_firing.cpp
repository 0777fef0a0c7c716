// A shot as an order of its own (order 3): the firing frames and the recoil, what the shot costs
// (the reload in real-time play, a shot and a share of the movement in turns), then the hit at
// once or a projectile launched at the target; and the reload running down in real-time play.
#include <algorithm>
#include <cstdlib>

#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace world {
namespace {

constexpr int32_t kStateShotBegins = 5;
constexpr int32_t kStateRecoil = 6;
constexpr int kSoundEventFiring = 12;
// Firing pictures come in groups of eight frames, one a direction.
constexpr int kFrameGroup = 8;

constexpr int kEscort = 52;

// Projectile types.
constexpr int kMissile = 121;
constexpr int kTorpedo = 122;
constexpr int kTankPlasmaBall = 124;
constexpr int kArtilleryPlasmaBall = 125;

// The projectile a unit type launches.
int ProjectileTypeOf(int shooter) {
  switch (shooter) {
    case 53: case 55: case 99: case 100:
      return kTorpedo;
    case 78: case 94: case 102: case 104: case 105: case 111:
      return kAlienMissile;
    case 108: case 109:
      return kTankPlasmaBall;
    case 92: case 101: case 110:
      return kArtilleryPlasmaBall;
    default:
      return kMissile;
  }
}

// Frames per direction of the firing animation, at least 1.
int FiringFrames(const UNITINFO& unit) {
  return std::max(1, (unit.death_image_base - unit.firing_image_base) / kFrameGroup);
}

bool ShowsTurret(const UNITINFO& unit) { return (unit.flags & kTurretSprite) != 0; }

// The firing animation steps the turret's frame on a turret unit, the body's on any other.
int FiringFrame(const UNITINFO& unit) { return ShowsTurret(unit) ? unit.turret_image_index : unit.image_index; }

void ShowFiringFrame(UNITINFO& unit, int frame) {
  if (ShowsTurret(unit)) {
    unit.SetTurretFrame(static_cast<int16_t>(frame));
  } else {
    unit.SetImageIndex(static_cast<int16_t>(frame));
  }
}

// The frame step of one recoil frame: 0 for none.
int RecoilFrameStep(const UNITINFO& unit) {
  const int left = unit.recoil_delay;
  switch (unit.unit_type) {
    case kAntiAircraftTurret:
    case kMobileAntiAircraft:
    case kEscort:
      // The guns flash: the frame goes forward and back every frame.
      return left % 2 == 0 ? kFrameGroup : -kFrameGroup;
    case kIncubator: {
      // Forward when bit 2 of the frames left comes on, back when it goes off.
      const bool now = (left & 4) != 0;
      const bool before = ((left + 1) & 4) != 0;
      return now == before ? 0 : now ? kFrameGroup : -kFrameGroup;
    }
    default:
      return (unit.flags & kWalkingUnit) != 0 || left % 3 == 0 ? kFrameGroup : 0;
  }
}

}  // namespace

int FiringRounds(const UNITINFO& unit) {
  const UnitValues* values = unit.BaseValues();
  return values != nullptr && values->rounds > 0 ? values->rounds : 1;
}

void UNITINFO::FireStep() {
  const core::SmartPointer keep(this);
  if (state == kStateShotBegins) {
    BeginShot();
  } else if (state == kStateRecoil) {
    RecoilStep();
  }
}

void UNITINFO::BeginShot() {
  const int frames = FiringFrames(*this);
  const bool longRecoil = unit_type == kAntiAircraftTurret || unit_type == kIncubator;
  recoil_delay = static_cast<uint8_t>(std::min(UINT8_MAX, (longRecoil ? 6 : 3) * frames));
  if ((flags & kHasFiringSprite) != 0) {
    if (ShowsTurret(*this)) {
      SetTurretFrame(static_cast<int16_t>(firing_image_base + turret_angle));
    } else {
      SetImageIndex(static_cast<int16_t>(firing_image_base + angle));
      if ((flags & kWalkingUnit) != 0) {
        recoil_delay = static_cast<uint8_t>(std::min(UINT8_MAX, frames));
      }
    }
  }
  Services<SoundServices>().PlayUnitSound(*this, kSoundEventFiring, 0);
  const int rounds = FiringRounds(*this);
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    // Stasis and gas weapons reload at the full rate of their rounds, others twice as fast.
    const bool fullReload = TypeAttackKind(unit_type) == kAttackStasis || (type_flags2 & kTypeGasWeapon) != 0;
    fire_delay = static_cast<int16_t>(fullReload ? kTicksPerTurn / rounds : kTicksPerTurn / (2 * rounds));
  } else {
    if (shots > 0) {
      --shots;
    }
    const UnitValues* values = BaseValues();
    if (values == nullptr || values->move_and_fire == 0) {
      // Each shot costs an equal share of the turn's movement; the shares add up to all of it.
      const int movement = effective_speed;
      const int cost = movement * (shots + 1) / rounds - movement * shots / rounds;
      speed = static_cast<uint8_t>(std::max(0, speed - cost));
    }
    RefreshPanelIfSelected(*this);
  }
  state = kStateRecoil;
  UpdateThreatMaps();
}

void UNITINFO::RecoilStep() {
  recoil_delay = static_cast<uint8_t>(recoil_delay > 0 ? recoil_delay - 1 : 0);
  if (recoil_delay == 0) {
    EndShot();
    return;
  }
  if ((flags & kHasFiringSprite) != 0) {
    const int step = RecoilFrameStep(*this);
    if (step != 0) {
      ShowFiringFrame(*this, FiringFrame(*this) + step);
    }
  }
  if ((flags & kFiresMissiles) != 0 && recoil_delay == (3 * FiringFrames(*this) + 1) / 2) {
    LaunchProjectile();
  }
}

void UNITINFO::LaunchProjectile() {
  const int type = ProjectileTypeOf(unit_type);
  const int dx = target_grid_x - grid_x;
  const int dy = target_grid_y - grid_y;
  GameFlowServices& flow = Services<GameFlowServices>();
  const int facing = flow.ProjectileFacing(dx, dy, type);
  int startX = grid_x;
  int startY = grid_y;
  // Missiles leave from the square in front of the launcher.
  if (type == kMissile || type == kAlienMissile) {
    if (std::abs(dx) >= 2) {
      startX += dx > 0 ? 1 : -1;
    }
    if (std::abs(dy) >= 2) {
      startY += dy > 0 ? 1 : -1;
    }
  }
  if (UNITINFO* projectile = flow.CreateUnit(type, team, startX, startY, facing, true)) {
    projectile->target_grid_x = target_grid_x;
    projectile->target_grid_y = target_grid_y;
    projectile->parent_unit = this;
    projectile->SetOrder(kOrderMoving, 0);
    projectile->second_link = second_link;
  }
  second_link = nullptr;
  flow.QueueUnitForReaction(*this);
}

void UNITINFO::EndShot() {
  if ((flags & kHasFiringSprite) != 0) {
    if (ShowsTurret(*this)) {
      SetTurretFrame(static_cast<int16_t>(turret_image_base + turret_angle));
    } else {
      SetImageIndex(static_cast<int16_t>(image_base + angle));
    }
  }
  PopOrder();
  RefreshPanelIfSelected(*this);
  if ((flags & kFiresMissiles) == 0) {
    const core::SmartPointer victimHeld = second_link;
    auto* victim = static_cast<UNITINFO*>(victimHeld.Get());
    const UnitValues* values = BaseValues();
    if (values != nullptr && values->range == 0) {
      // A weapon without range strikes its own square; the Incubator the square it was aimed at.
      if (unit_type == kIncubator) {
        ResolveShotAt(nullptr, target_grid_x, target_grid_y, 0);
      } else {
        ResolveShotAt(victim, grid_x, grid_y, 0);
      }
    } else if (victim != nullptr) {
      ResolveShotAt(victim, victim->grid_x, victim->grid_y, 0);
    } else {
      ResolveShotAt(nullptr, target_grid_x, target_grid_y, 0);
    }
    second_link = nullptr;
    Services<GameFlowServices>().QueueUnitForReaction(*this);
  }
  if (speed > 0) {
    NotifyTasks(true);
  }
}

void UNITINFO::RealTimeFireStep() {
  if (fire_delay <= 0) {
    return;
  }
  fire_delay = static_cast<int16_t>(fire_delay - FrameTicks());
  const bool reloaded = fire_delay <= 0;
  if (reloaded) {
    fire_delay = 0;
    UpdateThreatMaps();
  }
  RefreshPanelIfSelected(*this);
  if (!reloaded) {
    return;
  }
  if (unit_type == kGasCloud) {
    GasCloudAttack(nullptr, grid_x, grid_y);
  } else if (unit_type == kTree) {
    BurnNeighbours();
  } else {
    AutoFire();
  }
}

int UNITINFO::GetThreatRange() const {
  const UnitValues* values = BaseValues();
  if (values == nullptr || values->rounds <= 0) {
    return 0;
  }
  const int movement = effective_speed;
  return values->move_and_fire != 0 ? values->range + movement / 2
                                    : values->range + movement * (values->rounds - 1) / values->rounds;
}

}  // namespace world

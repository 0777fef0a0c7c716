// Explosions and the end of dead units.
#include "game/exploding_order.h"

#include <algorithm>
#include <cstdint>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/unit_birth.h"
#include "game/unit_death.h"
#include "game/unit_placement.h"
#include "world/game_flow_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_types.h"

namespace game {
namespace {

constexpr int32_t kStateStart = 0;
constexpr int32_t kStateRemove = 22;
constexpr int kSoundStop = 0;
constexpr int kSoundHit = 13;
constexpr int kSoundDeath = 14;
// Death frames come in four directions.
constexpr int kDeathDirections = 4;

constexpr uint32_t kKindFlags = world::kGroundCover | world::kStationary | world::kMobileLandUnit |
                                world::kMobileSeaUnit | world::kMobileAirUnit | world::kMissileUnit;

// The kind that lists an explosion just above its victim: over ground cover the mobile units, over
// land and sea units the stationary ones, over those the aircraft, over aircraft the projectiles.
uint32_t ExplosionKind(uint32_t victimFlags) {
  if ((victimFlags & world::kGroundCover) != 0) {
    return world::kMobileLandUnit;
  }
  if ((victimFlags & (world::kMobileLandUnit | world::kMobileSeaUnit)) != 0) {
    return world::kStationary;
  }
  if ((victimFlags & world::kStationary) != 0) {
    return world::kMobileAirUnit;
  }
  return world::kMissileUnit;
}

int DeathFrames(const world::UNITINFO& unit) {
  return std::max(0, unit.total_images - unit.death_image_base);
}

// The victim waits for its explosion. A firing unit keeps its order against SetOrder, and one whose
// stack is empty stays exploding: a dead unit must wait all the same.
void WaitForExplosion(world::UNITINFO& victim) {
  victim.SetOrder(world::kOrderAwaiting, world::kStateFinal);
  victim.orders = world::kOrderAwaiting;
  victim.state = world::kStateFinal;
}

void PlayDeathFrames(world::UNITINFO& unit) {
  const int perDirection = DeathFrames(unit) / kDeathDirections;
  unit.animation_delay = 1;
  unit.image_base = static_cast<int16_t>(unit.angle / 2 * perDirection + unit.death_image_base);
  unit.image_index_max = static_cast<int16_t>(unit.image_base + perDirection - 1);
  unit.SetImageIndex(unit.image_base);
  unit.state = world::kStateFinal;
  unit.SetParent(nullptr);
  unit.flags &= ~world::kSpinningTurret;
}

void SpawnExplosion(world::UNITINFO& victim) {
  const core::SmartPointer made = CreateUnit(victim.explosion_id, victim.team, victim.grid_x,
                                             victim.grid_y, victim.explosion_start_frame, true);
  auto* explosion = static_cast<world::UNITINFO*>(made.Get());
  if (explosion != nullptr) {
    // The kind is kept on the explosion, not on its type: it is listed just above its victim.
    RemoveUnitFromKindLists(*explosion);
    explosion->flags = (explosion->flags & ~kKindFlags) | ExplosionKind(victim.flags);
    world::AddUnitToLists(explosion, 0);
    RelocateUnitToPixel(*explosion, victim.x, victim.y);
    explosion->Invalidate();
  }
  victim.PopOrder();
  if (victim.hits > 0) {
    return;
  }
  if (explosion != nullptr) {
    explosion->SetParent(&victim);
  }
  WaitForExplosion(victim);
  if (world::IsSelected(victim) &&
      core::GlobalSettings().GetSettingInt(core::SettingKey::auto_select) != 0) {
    world::GameScreenState().deferredEvents.flags |= world::kDeferredSelectNext;
  }
}

}  // namespace

void ProcessExplodingOrder(world::UNITINFO& unit) {
  const core::SmartPointer keep(&unit);
  switch (unit.state) {
    case kStateStart:
      StartExplosion(unit);
      break;
    case world::kStateKilled:
      unit.hits = 0;
      world::Services<world::GameFlowServices>().OnUnitEventForVictory(unit.team, unit, &unit,
                                                                       world::kEventUnitLost);
      unit.GetExplosionType(unit.unit_type, 0);
      world::CountUnitLost(unit.team, unit.unit_type);
      world::RefreshPanelIfSelected(unit);
      StartExplosion(unit);
      break;
    case world::kStateFinal:
      StepExplosion(unit);
      break;
    case kStateRemove:
      DestroyUnitObject(unit);
      break;
    default:
      break;
  }
}

void StartExplosion(world::UNITINFO& unit) {
  unit.Invalidate();
  if (world::IsUnitType(unit.unit_type) &&
      (world::UnitTypes[unit.unit_type].flags & world::kExploding) != 0) {
    unit.state = world::kStateFinal;
    return;
  }
  world::SoundServices& sound = world::Services<world::SoundServices>();
  if (unit.hits > 0) {
    sound.PlayUnitSound(unit, kSoundHit, 0);
  } else {
    if (world::IsSelected(unit)) {
      sound.PlayUnitSound(unit, kSoundStop, 0);
    }
    sound.PlayUnitSound(unit, kSoundDeath, 0);
  }
  if (unit.hits == 0 && (unit.flags & (world::kMobileAirUnit | world::kWalkingUnit)) != 0) {
    PlayDeathFrames(unit);
    return;
  }
  SpawnExplosion(unit);
}

void StepExplosion(world::UNITINFO& unit) {
  const core::SmartPointer keep(&unit);
  const bool over = unit.image_index >= unit.image_index_max;
  const core::SmartPointer parentHeld = unit.parent_unit;
  auto* parent = static_cast<world::UNITINFO*>(parentHeld.Get());
  // The wreck goes at the explosion's middle frame; an explosion of too few frames to have one
  // still takes it at its end, or the wreck would wait for it, and hold up the turn, for ever.
  if (parent != nullptr &&
      (over || unit.image_index == (unit.image_base + unit.image_index_max) / 2)) {
    unit.SetParent(nullptr);
    if (parent->hits == 0) {
      while (parent->state == world::kStateFinal && parent->prior_orders.length > 0) {
        parent->PopOrder();
      }
      DestroyUnitWithRubble(*parent, true);
    }
  }
  if (over) {
    DestroyUnitObject(unit);
    return;
  }
  if (unit.animation_delay > 0) {
    --unit.animation_delay;
  }
  if (unit.animation_delay == 0) {
    unit.Invalidate();
    ++unit.image_index;
    unit.UpdateScreenRects();
    unit.animation_delay = 1;
    unit.Invalidate();
  }
}

}  // namespace game

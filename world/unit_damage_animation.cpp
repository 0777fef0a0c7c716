// What a hurt unit shows: the smoke or fire overlay of its damage, and the explosion of a hit or
// of its death.
#include <algorithm>

#include "world/game_flow_state.h"
#include "world/random.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

// The smoke trail's frame-data record is the table of damage overlays: frames per sequence, the
// damage sequences, further sequences for stationary units, and the fire sequences of trees.
enum SmokeTable {
  kSmokeFrames = 0,
  kSmokeDamageSequences = 1,
  kSmokeStationarySequences = 2,
  kSmokeFireSequences = 3
};
// An explosion's frame-data record: frames per sequence, variants, and 8 when it has one
// sequence per direction.
enum ExplosionRecord { kExplosionFrames = 0, kExplosionVariants = 1, kExplosionDirections = 2 };

constexpr int16_t kBurnTicks = 2560;
// From this share of its hits down a unit smokes; the less it has, the heavier.
constexpr int kSmokeFromPercent = 50;

// Second type word: the weapon's hits show the electric hit effects.
constexpr uint32_t kTypeElectricHits = 0x8;

// Explosion types, and the alien set that lies 81 further for the death explosions.
constexpr int kLandExplosion = 31;
constexpr int kAirExplosion = 32;
constexpr int kSeaExplosion = 33;
constexpr int kBuildingExplosion = 34;
constexpr int kShotExplosion = 35;
constexpr int kAlienExplosionOffset = 81;
constexpr int kAlienShotExplosion = 116;
constexpr int kElectricHit = 117;
constexpr int kLargeElectricHit = 118;
constexpr int kShieldHit = 119;
constexpr int kLargeShieldHit = 120;

uint8_t SmokeTableByte(SmokeTable entry) {
  return TypeFrameDataByte(UnitTypes[kSmokeTrailType], entry);
}

}  // namespace

void UNITINFO::UpdateDamageAnimation() {
  if (!IsUnitType(unit_type) || UnitTypes[unit_type].damageOverlay.empty()) {
    return;
  }
  const int frames = SmokeTableByte(kSmokeFrames);
  const int damageSequences = SmokeTableByte(kSmokeDamageSequences);
  const int stationarySequences = SmokeTableByte(kSmokeStationarySequences);
  int sequence = 0;
  if ((flags & kTreeCover) != 0) {
    sequence = damageSequences + stationarySequences +
               GameRandom().Choice(SmokeTableByte(kSmokeFireSequences));
    burn_time = kBurnTicks;
    if (GameFlow().PlayMode == kPlayModeRealTime && BaseValues() != nullptr) {
      fire_delay = static_cast<int16_t>(kTicksPerTurn / (2 * FiringRounds(*this)));
    }
  } else if (unit_type == kLargeRubble || unit_type == kSmallRubble) {
    sequence = std::max(damageSequences - 1, 0);
    burn_time = kBurnTicks;
  } else if (unit_type == kKnib) {
    sequence = damageSequences;
  } else {
    const int percent = effective_hits > 0 ? hits * 100 / effective_hits : 100;
    if (percent > kSmokeFromPercent || hits == 0) {
      // The smoke goes from the map too: nothing else redraws a unit that regenerates.
      if (showing_damage != 0) {
        showing_damage = 0;
        Invalidate();
      }
      return;
    }
    const int sequences = damageSequences + ((flags & kStationary) != 0 ? stationarySequences : 0);
    sequence = (kSmokeFromPercent - percent) * sequences / kSmokeFromPercent;
  }
  const auto base = static_cast<uint8_t>(sequence * frames);
  if (base == damage_base && showing_damage != 0) {
    return;
  }
  damage_base = base;
  damage_max = static_cast<uint8_t>(base + frames);
  damage_index = static_cast<uint8_t>(base + GameRandom().Choice(frames));
  damage_delay = 0;
  const FrameOffset offset = TypeDamageOverlayOffset(UnitTypes[unit_type], angle);
  damage_offset_x = offset.x;
  damage_offset_y = offset.y;
  showing_damage = 1;
}

void UNITINFO::GetExplosionType(int attackerType, int direction) {
  const bool large = (flags & kBuilding) != 0;
  const bool alien = (flags & kAlienClanUnit) != 0;
  int type = kShotExplosion;
  if (hits == 0) {
    if (large) {
      type = kBuildingExplosion;
    } else if ((flags & kMobileLandUnit) != 0) {
      type = kLandExplosion;
    } else if ((flags & kMobileAirUnit) != 0) {
      type = kAirExplosion;
    } else if ((flags & kMobileSeaUnit) != 0) {
      type = kSeaExplosion;
    } else {
      type = kLandExplosion;
    }
    if (alien) {
      type += kAlienExplosionOffset;
    }
  } else if (IsUnitType(attackerType) &&
             (UnitTypes[attackerType].flags2 & kTypeElectricHits) != 0 &&
             (flags & kTreeCover) == 0) {
    type = large ? kLargeElectricHit : kElectricHit;
  } else if (shield_strength > 0) {
    type = large ? kLargeShieldHit : kShieldHit;
  } else if (alien) {
    type = kAlienShotExplosion;
  }
  explosion_id = type;
  const UnitTypeInfo& explosion = UnitTypes[type];
  const int frames = TypeFrameDataByte(explosion, kExplosionFrames);
  const int variants = TypeFrameDataByte(explosion, kExplosionVariants);
  explosion_start_frame = TypeFrameDataByte(explosion, kExplosionDirections) == kDirections
                              ? static_cast<int16_t>(frames * variants * direction)
                              : int16_t{0};
  if (variants > 1) {
    explosion_start_frame =
        static_cast<int16_t>(explosion_start_frame + frames * GameRandom().Choice(variants));
  }
}

}  // namespace world

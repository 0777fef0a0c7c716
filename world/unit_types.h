// The 141 unit types: what every unit of a type shares (flag words, attack, terrain, cargo,
// names) and the resources of its pictures. DefaultUnitTypes is fixed before main runs;
// UnitTypes, the table every rule reads, is refilled from it by resource start-up and at the start
// of each game, and loads its pictures on first use.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "world/unit_flags.h"

namespace world {

constexpr int kUnitTypeCount = 141;

// Type ids the code names. They index saved games and packets: never renumber.
constexpr int kSmokeTrailType = 127;
constexpr int kStasisBubbleType = 130;

// The first word's bits are the unit flags (unit_flags.h).
// Second-word bit: the type can be infected, the only targets of an infection attack.
constexpr uint32_t kTypeInfectable = 0x2;
// Second-word bit: the type animates all the time (its animation frames step every frame).
constexpr uint32_t kTypeContinuousAnimation = 0x10;
// Second-word bit: a gas weapon, whose shots leave a drifting Gas Cloud; it reloads at the full
// rate in real-time play.
constexpr uint32_t kTypeGasWeapon = 0x20;
// Second-word bit: the body frames step as the unit moves, as a walking unit's do (aircraft).
constexpr uint32_t kTypeAnimatedBody = 0x40;
// Second-word bit: the body and turret frames are drawn at full scale; the pictures are large.
constexpr uint32_t kTypeLargePictures = 0x80;
// Second-word bit: the shadow frames are drawn at full scale.
constexpr uint32_t kTypeLargeShadows = 0x100;
// Second-word bit: a building that shows its working frames while it works.
constexpr uint32_t kTypeWorkingAnimation = 0x200;

// Cargo kinds of the stores (UnitTypeInfo::cargoKind).
constexpr int32_t kCargoMaterial = 1;
constexpr int32_t kCargoGold = 2;

// Grammatical gender of a type's name; messages choose their format by it.
constexpr int32_t kGenderNeuter = 0;
constexpr int32_t kGenderMasculine = 1;
constexpr int32_t kGenderFeminine = 2;

// One sound of a type: an event number and the sound's resource id. A table ends with event 0.
struct UnitSoundEntry {
  int32_t event;
  int32_t resource;
};

// Attack kinds (UnitTypeInfo::attackKind).
constexpr int32_t kAttackNone = 0;
constexpr int32_t kAttackOrdinary = 1;
constexpr int32_t kAttackStasis = 2;
constexpr int32_t kAttackArmor = 3;  // wears the target's armor down
constexpr int32_t kAttackInfection = 4;

struct UnitTypeInfo {
  uint32_t flags = 0;   // unit flag bits; the team bits 0x400-0x8000 are always clear here
  uint32_t flags2 = 0;  // copied into each unit as its type_flags2
  uint32_t flags3 = 0;  // copied into each unit as its type_flags3
  int32_t attackKind = 0;  // 0 none, 1 ordinary, 2 stasis, 3 armor-damaging, 4 infection
  int32_t frameDataResource = 0;
  // Run-time table only: the frame-data record (body, turret and firing frame counts, the
  // animation delay, then a signed x and y turret offset per direction 0-7), held by the
  // resource cache; null when the resource is missing.
  const std::vector<uint8_t>* frameData = nullptr;
  // Where the damage overlay goes: a count n, then signed x and y offsets, the entry of direction
  // d being d x n. Empty for a type that shows no damage. It carries its size because a record
  // may hold fewer entries than a direction asks for: a reader checks before it reads.
  std::span<const uint8_t> damageOverlay;
  int32_t portraitResource = 0;  // -1 for none
  int32_t iconResource = 0;      // -1 for none
  const UnitSoundEntry* sound_table = nullptr;
  uint8_t terrainMask = 0;  // surface bits the type may enter; 255 for effects and projectiles
  int32_t cargoKind = 0;    // 0 nothing, 1 raw material, 2 gold, 3 land, 4 sea, 5 air units
  int32_t gender = kGenderNeuter;
  const char* name = nullptr;
  const char* pluralName = nullptr;  // empty for effects and ground objects
  const char* description = nullptr;
  const char* secondDescription = nullptr;
  // Resource ids of the frame sets: the image (the type id), its shadow and a second animation,
  // -1 for none.
  int32_t imageResource = 0;
  int32_t shadowResource = 0;
  int32_t animationResource = 0;
  // Run-time table only: the loaded frame sets, held by the resource cache; null until first use.
  const std::vector<uint8_t>* image = nullptr;
  const std::vector<uint8_t>* shadow = nullptr;
  const std::vector<uint8_t>* animation = nullptr;
  // Run-time table only: the icon frame set at the size lists draw it, held by the resource
  // cache; null until first drawn.
  const std::vector<uint8_t>* icon = nullptr;

  // "F" feminine, "M" masculine, "N" neuter, in either case; any other letter changes nothing.
  void SetGender(char letter);
};

extern const std::array<UnitTypeInfo, kUnitTypeCount> DefaultUnitTypes;
extern std::array<UnitTypeInfo, kUnitTypeCount> UnitTypes;

// Type ids arrive from files and packets: anything read from outside is checked with this before
// it indexes the tables.
inline bool IsUnitType(int type) { return type >= 0 && type < kUnitTypeCount; }

// A deposit marker's angle picks the picture of its amount, 1 to 16.
constexpr int kDepositPictures = 16;

// How many facings a unit of the type takes, its `angle` staying below: a projectile's pictures
// face 16 ways, and the alien missile counts its facings double (0 to 30); a deposit marker has
// its kDepositPictures; every other unit faces the 8 directions. 8 for a number that is no type.
int TypeFacingCount(int type);

// The type's attack kind; none for a number that is no type.
inline int32_t TypeAttackKind(int type) { return IsUnitType(type) ? UnitTypes[type].attackKind : kAttackNone; }

// The power of two by which lists reduce the type's icon: large pictures (drawn at full scale on
// the map) by 4 for buildings and 2 for others; other pictures by 2 for buildings, else not.
int IconReduction(const UnitTypeInfo& type);

// The frames of the type's picture (its image loaded); 0 without one.
int16_t TypeImageFrameCount(const UnitTypeInfo& type);

// The frame-data record's frames per direction: body, turret and firing frames. All 0 when the
// type has no record.
struct FrameCounts {
  int16_t body = 0;
  int16_t turret = 0;
  int16_t firing = 0;
};
FrameCounts TypeFrameCounts(const UnitTypeInfo& type);

// The ticks between two frames of the type's idle animation (frame-data byte 3); 0 without a
// record.
uint8_t TypeAnimationDelay(const UnitTypeInfo& type);

// Byte `index` of the type's frame-data record; 0 where the record holds none. Effects keep their
// own tables in the first bytes (an explosion: frames per sequence, variants, directions; the
// smoke trail: frames per sequence, damage, building and tree-fire sequences).
uint8_t TypeFrameDataByte(const UnitTypeInfo& type, int index);

// An overlay's pixel offset from the unit's centre.
struct FrameOffset {
  int8_t x = 0;
  int8_t y = 0;
};
// The turret's offset for direction 0 to 7 from the frame-data record; (0, 0) where the record
// holds none.
FrameOffset TypeTurretOffset(const UnitTypeInfo& type, int direction);
// The damage overlay's offset for direction 0 to 7: entry direction x n of the record, n being
// its first byte; (0, 0) where the record holds none.
FrameOffset TypeDamageOverlayOffset(const UnitTypeInfo& type, int direction);

// The type's singular name, or null for a number that is no type. Clan attribute lines are keyed
// by it.
const char* UnitTypeName(int type);

}  // namespace world

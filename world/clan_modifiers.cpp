// Clan modifiers applied to unit values.
#include "world/clan_modifiers.h"

#include <cstdint>

#include "core/clan_attributes.h"

namespace world {
namespace {

// Changes a record of unit values by a clan's modifiers for one unit type. ApplyClanModifiers
// finds the clan's entry, then reads its modifiers in turn and hands each to ApplyClanModifier,
// which picks the field. The record is altered in place, so applying the same modifiers to it
// twice adds the raises twice.
void Raise(int16_t& field, int value) { field = static_cast<int16_t>(field + value); }

}  // namespace

void ApplyClanModifier(UnitValues& values, int attribute, int value) {
  switch (attribute) {
    case core::kClanAttributeTurns:
      // Replaces instead of adding, so the last of several turns modifiers wins, while repeated
      // raises add up.
      values.turns = static_cast<int16_t>(value);
      break;
    case core::kClanAttributeHits:
      Raise(values.hits, 2 * value);
      break;
    case core::kClanAttributeArmor:
      Raise(values.armor, value);
      break;
    case core::kClanAttributeAttack:
      Raise(values.attack, value);
      break;
    case core::kClanAttributeReload:
      values.move_and_fire = static_cast<uint8_t>(values.move_and_fire + value);
      break;
    case core::kClanAttributeSpeed:
      Raise(values.speed, value);
      break;
    case core::kClanAttributeRange:
      Raise(values.range, value);
      break;
    case core::kClanAttributeRounds:
      Raise(values.rounds, value);
      break;
    case core::kClanAttributeScan:
      Raise(values.scan, value);
      break;
    case core::kClanAttributeStorage:
      Raise(values.storage, value);
      break;
    case core::kClanAttributeDisable:
      Raise(values.attack_radius, value);
      break;
    case core::kClanAttributeUnknown:
      Raise(values.agent_adjust, value);
      break;
    default:  // kClanAttributeArea changes nothing
      break;
  }
}

void ApplyClanModifiers(UnitValues& values, int clan, int type) {
  // The lookup has to come first: ReadClanModifier is told neither clan nor type and relies on the
  // entry found here.
  if (!core::FindClanUnitEntry(clan, type)) {
    return;
  }
  int16_t attribute = 0;
  int16_t value = 0;
  while (core::ReadClanModifier(&attribute, &value)) {
    ApplyClanModifier(values, attribute, value);
  }
}

}  // namespace world

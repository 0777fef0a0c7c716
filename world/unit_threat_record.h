// What one team's threat map last received for a unit: six of these live in every unit, one per
// team 0 to 5. The computer player fills and applies them; the unit only holds them. They are not
// saved, and a copied unit starts with empty ones.
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace world {

// What one unit projects on one team's threat map.
struct ThreatFootprint {
  int16_t attack = 0;  // the unit's effective attack
  int16_t x = 0;       // the unit's square as the team saw it
  int16_t y = 0;
  int16_t innerRadius = 0;  // squares
  int16_t innerWeight = 0;
  int16_t outerRadius = 0;  // squares
  int16_t outerWeight = 0;
  uint8_t valid = 0;  // the footprint is applied to the team's map
};

struct UnitThreatRecord {
  core::SmartPointer attackTask;  // the attack task this team runs against the unit, or null
  ThreatFootprint footprint;
  uint8_t recorded = 0;  // set once the record was updated
};

}  // namespace world

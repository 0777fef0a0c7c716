// What one team's threat map last received for a unit: six of these live in every unit, one per
// team 0 to 5. The computer player fills and applies them; the unit only holds them. They are not
// saved, and a copied unit starts with empty ones.
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace world {

class UNITINFO;

// What one unit projects on one team's threat map: within the inner radius (its weapon range) the
// inner and the outer weight, out to the outer radius (how far it can move and still fire) the
// outer weight, each times its attack.
struct ThreatFootprint {
  // The unit's footprint at the packed square for the viewing team (0 to 6); valid tells whether
  // it applies. An unarmed, disabled, frozen or off-map unit, one without an id, an unseen
  // stealthy unit or submarine, and for a computer team a unit of a team it is not hostile to,
  // project nothing.
  void Compute(const UNITINFO& unit, uint32_t square, int viewer);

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

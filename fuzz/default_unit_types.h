// What the targets that read units need first: the default unit type table and the team flags,
// set up once for the whole run.
#pragma once

#include "world/team_unit_values.h"
#include "world/unit_types.h"

namespace fuzz_support {

inline void UseDefaultUnitTypes() {
  static const bool ready = [] {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    return true;
  }();
  (void)ready;
}

}  // namespace fuzz_support

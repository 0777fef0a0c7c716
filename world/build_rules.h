// The build rules' state that the menus read: which unit types the game's scenario forbids.
#pragma once

#include <array>
#include <cstdint>

#include "world/unit_types.h"

namespace world {

// Per unit type, non-zero when the scenario forbids building it; the build menus leave such
// types out. A new game clears it; a saved game keeps it.
extern std::array<int32_t, kUnitTypeCount> UnitTypeDisabled;

}  // namespace world

// What builds what, and where a unit type may stand. One table gives every builder type (a
// constructor, an engineer, a factory, an alien breeder) the types it can produce; a scenario
// can forbid types, and the forbidden flags are saved with the game.
#pragma once

#include <array>
#include <cstdint>

#include "core/object_array.h"
#include "world/unit_types.h"

namespace world {

class UNITINFO;

// The builder table: groups of {builder type, count n, the n types it builds}, in this order.
constexpr int kBuilderTableLength = 119;
extern const std::array<int16_t, kBuilderTableLength> BuilderTable;

// Per unit type, non-zero when the scenario forbids building it; the build menus leave such
// types out. A new game clears it; a saved game keeps it.
extern std::array<int32_t, kUnitTypeCount> UnitTypeDisabled;

// The CanPlaceTypeAtSquare mode that does not test the move cost.
constexpr int kPlaceWithoutMoveCost = 128;

// Every type allowed again (a new game).
void ClearDisabledUnitTypes();
// The builder of the first group, in table order, that lists the type; -1 when none does.
int GetBuilderOf(int type);
// A new array of 32-bit types: those the builder's group lists, in table order, that are not
// forbidden. Empty for a type that heads no group, and while the setting game_file_type is 1.
core::SmartArray GetBuildableTypes(int builder);
// Whether a unit of the type of the team may stand on square (x, y): on the map, enterable by
// the move-cost rule with `mode` as its flags (not tested with mode 128), and, for a 2 x 2
// building, with the squares to its right, below and below right enterable too (unless mode
// is 128).
bool CanPlaceTypeAtSquare(int team, int type, int16_t x, int16_t y, int mode);
// Whether the unit could stand on (x, y) as a unit of `type` without blocking itself: always for
// a building; otherwise tested with the unit off the square hash, to which it returns at the
// front of its squares.
bool CanUnitBecomeType(UNITINFO* unit, int16_t x, int16_t y, int type);

}  // namespace world

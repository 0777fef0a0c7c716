// The builder table and the placement rules.
#include "world/build_rules.h"

#include <span>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace world {
namespace {

// The game-file type of a game whose builds come from its scenario, not from the table.
constexpr int32_t kScenarioBuildsOnly = 1;

constexpr int16_t kBuildableTypesStep = 5;

// Calls visit(builder, types) for each group of the table in order, until visit answers true.
// A count that would run past the table ends the walk.
template <class Visit>
void ForEachBuilderGroup(Visit visit) {
  const std::span<const int16_t> table(BuilderTable);
  size_t at = 0;
  while (at + 2 <= table.size()) {
    const int builder = table[at];
    const size_t count = static_cast<size_t>(table[at + 1]);
    if (at + 2 + count > table.size()) {
      return;
    }
    if (visit(builder, table.subspan(at + 2, count))) {
      return;
    }
    at += 2 + count;
  }
}

}  // namespace

// clang-format off
const std::array<int16_t, kBuilderTableLength> BuilderTable = {
    36, 10, 28, 15, 16, 17, 14, 20, 2, 3, 4, 18,              // Constructor
    45, 11, 1, 21, 0, 22, 23, 24, 25, 27, 19, 26, 13,         // Engineer
    15, 10, 37, 45, 49, 50, 51, 47, 42, 43, 46, 48,           // Light Units Plant
    16, 8, 36, 44, 38, 39, 40, 41, 109, 110,                  // Heavy Units Plant
    14, 8, 52, 53, 54, 55, 56, 57, 58, 108,                   // Shipyard
    17, 5, 59, 60, 61, 62, 111,                               // Air Units Plant
    86, 10, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73,           // alien Constructor
    87, 11, 74, 75, 63, 77, 79, 76, 78, 80, 81, 82, 83,       // alien Engineer
    65, 5, 85, 87, 95, 88, 89,                                // Light Breeder
    66, 7, 86, 90, 91, 92, 93, 94, 84,                        // Heavy Breeder
    68, 6, 98, 99, 101, 100, 103, 102,                        // Sea Breeder
    67, 4, 104, 105, 106, 107,                                // Air Breeder
};
// clang-format on

std::array<int32_t, kUnitTypeCount> UnitTypeDisabled{};

void ClearDisabledUnitTypes() { UnitTypeDisabled.fill(0); }

int GetBuilderOf(int type) {
  int found = -1;
  ForEachBuilderGroup([type, &found](int builder, std::span<const int16_t> types) {
    for (const int16_t listed : types) {
      if (listed == type) {
        found = builder;
        return true;
      }
    }
    return false;
  });
  return found;
}

core::SmartArray GetBuildableTypes(int builder) {
  core::SmartArray buildable(kBuildableTypesStep, sizeof(int32_t));
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::game_file_type) == kScenarioBuildsOnly) {
    return buildable;
  }
  ForEachBuilderGroup([builder, &buildable](int groupBuilder, std::span<const int16_t> types) {
    if (groupBuilder != builder) {
      return false;
    }
    for (const int16_t listed : types) {
      const int32_t type = listed;
      if (IsUnitType(type) && UnitTypeDisabled[type] == 0) {
        buildable->Insert(&type, core::ObjectArray::kMaxLength);
      }
    }
    return true;
  });
  return buildable;
}

bool CanPlaceTypeAtSquare(int team, int type, int16_t x, int16_t y, int mode) {
  if (!IsMapSquare(x, y) || !IsUnitType(type)) {
    return false;
  }
  if (mode == kPlaceWithoutMoveCost) {
    return true;
  }
  const uint32_t flags = static_cast<uint32_t>(mode);
  if (GetSquareMoveCost(type, team, x, y, flags) == 0) {
    return false;
  }
  const uint32_t typeFlags = UnitTypes[type].flags;
  if ((typeFlags & kStationary) == 0 || (typeFlags & kBuilding) == 0) {
    return true;
  }
  // The move-cost rule answers 0 off the map, which refuses a building over the map's edge.
  return GetSquareMoveCost(type, team, x + 1, y, flags) != 0 && GetSquareMoveCost(type, team, x, y + 1, flags) != 0 &&
         GetSquareMoveCost(type, team, x + 1, y + 1, flags) != 0;
}

bool CanUnitBecomeType(UNITINFO* unit, int16_t x, int16_t y, int type) {
  if (unit == nullptr) {
    return false;
  }
  if ((unit->flags & kStationary) != 0) {
    return true;
  }
  const core::SmartPointer keep(unit);  // the square hash may hold its only reference
  mapHashTable.RemoveUnit(unit);
  const bool fits = CanPlaceTypeAtSquare(unit->team, type, x, y, kMoveEveryTeamBlocks);
  mapHashTable.AddUnit(unit, false);
  return fits;
}

}  // namespace world

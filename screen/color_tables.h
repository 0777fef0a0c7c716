// 16-bit colour tables made from 8-bit palettes: one palette's table, the six shaded tables of the
// map tiles, and a unit type's table in a team's colours.
#pragma once

#include <array>
#include <cstdint>

#include "core/resource_colors.h"

namespace screen {

// The 256 screen pixels of a palette of 256 red, green, blue bytes, in the current format; only
// entry 0 may be 0 (the transparent pixel).
void PaletteToColorTable(const uint8_t* palette, core::ColorTable* table);

// The map tiles' tables from the world's palette, in three brightness levels: full (only entry 0
// may be 0), 65 % and 45 % (each component c x level / 100, truncated); and the same three levels
// of the red component alone.
struct ShadedColorTables {
  static constexpr int kLevels = 3;
  static constexpr std::array<int, kLevels> kPercent = {100, 65, 45};
  std::array<core::ColorTable, kLevels> full{};
  std::array<core::ColorTable, kLevels> redOnly{};
};

void BuildShadedColorTables(const uint8_t* palette);
const ShadedColorTables& GetShadedColorTables();

// The colour table of the unit type's main picture: the first table of the resource file that
// holds it (frame sets name no table of their own). Selectable types carry team markers in
// colour index 1: entry 1 of that shared table becomes the team's colour when `marked` is set and
// the team is 0 to 5, else 0 (transparent), so the caller draws at once, before anyone else asks.
// Null when the type or its picture does not exist. Another picture of the type (its icon) may be
// named instead of the main picture: its own file's table is taken then.
const uint16_t* GetTeamColorTable(int unitType, int team, bool marked, int picture = -1);

}  // namespace screen

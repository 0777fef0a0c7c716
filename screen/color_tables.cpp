// Colour tables: palette conversion, the shaded tile tables and the team tables of unit types.
#include "screen/color_tables.h"

#include "core/resources.h"
#include "screen/screen_color.h"
#include "world/unit_types.h"

namespace screen {
namespace {

// Converts 8-bit palettes to 16-bit tables in the current screen format. BuildShadedColorTables
// fills one shared set that GetShadedColorTables hands out, so it must run first and again after a
// change of palette or format. GetTeamColorTable instead changes one entry in a table the resource
// archive holds.
constexpr int kMarkerEntry = 1;
constexpr int kPlayingTeams = 6;

ShadedColorTables& Shaded() {
  static ShadedColorTables tables;
  return tables;
}

}  // namespace

void PaletteToColorTable(const uint8_t* palette, core::ColorTable* table) {
  core::ConvertColorTable(palette, CurrentHiColorFormat().masks, table);
}

void BuildShadedColorTables(const uint8_t* palette) {
  const HiColorFormat& format = CurrentHiColorFormat();
  ShadedColorTables& tables = Shaded();
  PaletteToColorTable(palette, &tables.full[0]);
  for (int level = 0; level < ShadedColorTables::kLevels; ++level) {
    const int percent = ShadedColorTables::kPercent[level];
    // The product is an int, so it cannot overflow a byte before the division: 200 at 65 % gives
    // 130, 255 at 45 % gives 114.
    auto dim = [percent](uint8_t c) { return static_cast<uint8_t>(c * percent / 100); };
    for (int i = 0; i < 256; ++i) {
      const uint8_t* rgb = palette + 3 * i;
      // Level 0 was already filled by PaletteToColorTable above.
      if (level > 0) {
        tables.full[level][i] = format.Convert(dim(rgb[0]), dim(rgb[1]), dim(rgb[2]));
      }
      tables.redOnly[level][i] = format.Convert(dim(rgb[0]), 0, 0);
    }
  }
}

const ShadedColorTables& GetShadedColorTables() { return Shaded(); }

const uint16_t* GetTeamColorTable(int unitType, int team, bool marked, int picture) {
  if (unitType < 0 || unitType >= world::kUnitTypeCount) {
    return nullptr;
  }
  const world::UnitTypeInfo& type = world::UnitTypes[unitType];
  core::ResourceArchive& archive = core::Resources();
  uint16_t* table = archive.FileColorTable(archive.FileOf(picture != -1 ? picture : type.imageResource), 0);
  // Types that are not selectable keep entry 1 as it is, since it is no marker for them.
  if (table != nullptr && (type.flags & world::kSelectable) != 0) {
    table[kMarkerEntry] =
        marked && team >= 0 && team < kPlayingTeams ? ScreenColours().team[team] : 0;
  }
  return table;
}

}  // namespace screen

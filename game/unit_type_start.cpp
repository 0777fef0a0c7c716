// Start-up of the unit types and the minimap pictures over freshly opened resources.
#include "game/unit_type_start.h"

#include <new>

#include "core/resource_archive.h"
#include "screen/minimap_buffer.h"
#include "screen/unit_type_graphics.h"
#include "world/overview_map.h"
#include "world/team_unit_values.h"
#include "world/unit_types.h"

namespace game {

int StartUnitTypes() {
  try {
    world::overviewMap.plain.assign(world::kOverviewMapPixels, 0);
    world::overviewMap.shown.assign(world::kOverviewMapPixels, 0);
    screen::minimapScreenBuffer.assign(world::kOverviewMapPixels, 0);
  } catch (const std::bad_alloc&) {
    return core::kResourceNoMemory;
  }
  world::SetTeamFlags();
  ResetUnitTypes();
  return core::kResourceOk;
}

void ResetUnitTypes() {
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    screen::InitUnitTypeFromDefaults(world::UnitTypes[type], world::DefaultUnitTypes[type]);
  }
  screen::LoadUnitTypeGraphics(world::UnitTypes[world::kStasisBubbleType],
                               world::kStasisBubbleType);
  screen::LoadUnitTypeGraphics(world::UnitTypes[world::kSmokeTrailType], world::kSmokeTrailType);
}

void DropUnitGraphics() {
  for (world::UnitTypeInfo& record : world::UnitTypes) {
    screen::ResetUnitTypeGraphics(record);
    // The frame-data record lives in the same cache; keeping it would leave a dangling pointer
    // until the records are refilled.
    record.frameData = nullptr;
  }
}

}  // namespace game

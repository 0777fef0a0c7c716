// The current planet's tables.
#include "world/world_map.h"

#include "core/setting_keys.h"
#include "core/settings.h"

namespace world {

WorldMap worldMap;
bool revealAll = false;

bool LowDetail() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::enhanced_graphics) == 0;
}

// Width and height start at 0, so no square passes before a map is loaded; afterwards x ==
// mapWidth already fails.
bool IsMapSquare(int x, int y) { return x >= 0 && y >= 0 && x < worldMap.mapWidth && y < worldMap.mapHeight; }

}  // namespace world

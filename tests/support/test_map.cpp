// Test maps from text.
#include "tests/support/test_map.h"

#include "world/team_info.h"
#include "world/world_map.h"

namespace testing_support {

// Replaces the global world map with one drawn from text. There must be at least one row, and the
// first sets the width, so all rows need its length.
void UseTestMap(const std::vector<std::string>& rows,
                const std::vector<std::vector<int16_t>>& cornerHeights) {
  const std::string symbols = ".~,#^w";
  world::WorldMap& map = world::worldMap;
  map = {};
  map.mapWidth = static_cast<int16_t>(rows.front().size());
  map.mapHeight = static_cast<int16_t>(rows.size());
  for (const std::string& row : rows) {
    for (char symbol : row) {
      // The symbol's position picks the bit: '.' gives 1, '~' 2 and 'w' 32.
      map.surfaceMap.push_back(static_cast<uint8_t>(1u << symbols.find(symbol)));
    }
  }
  // A map of 3 by 2 squares has 4 by 3 corners; heights not given stay 0 and surplus ones are
  // ignored.
  map.cornerHeights.assign(static_cast<size_t>(map.mapWidth + 1) * (map.mapHeight + 1), 0);
  for (size_t y = 0; y < cornerHeights.size() && y <= static_cast<size_t>(map.mapHeight); ++y) {
    for (size_t x = 0; x < cornerHeights[y].size() && x <= static_cast<size_t>(map.mapWidth); ++x) {
      map.cornerHeights[y * (map.mapWidth + 1) + x] = cornerHeights[y][x];
    }
  }
  map.depositIndexGrid.Allocate(map.mapWidth, map.mapHeight);
  map.surveyGrid.Allocate(map.mapWidth, map.mapHeight);
  world::AllocateTeamMaps(map.mapWidth, map.mapHeight);
}

}  // namespace testing_support

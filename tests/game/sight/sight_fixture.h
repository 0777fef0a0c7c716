// A world for the line-of-sight tests: the unit fixture's teams and maps with the settings
// line_of_sight and enemy_halt at their defaults (on), units placed with a scan value in one call,
// the coverage counts read by square, and maps whose square centres stand at given heights.
#pragma once

#include <cstdint>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/team_info.h"
#include "world/world_map.h"

namespace game_test {

class SightWorld : public world_test::UnitWorld {
 public:
  SightWorld() {
    SetSetting(core::SettingKey::line_of_sight, 1);
    SetSetting(core::SettingKey::enemy_halt, 1);
  }

  // A unit in play on (x, y) whose type has `scan` (and `attack`) in its team's values.
  world::UNITINFO* PlaceScanner(int type, int team, int x, int y, int scan, int attack = 0) {
    world::UnitValues& values = Values(team, type);
    values.scan = static_cast<int16_t>(scan);
    values.attack = static_cast<int16_t>(attack);
    world::UNITINFO* unit = Place(type, team, x, y, nextUnitId++);
    unit->effective_attack = static_cast<int16_t>(attack);
    return unit;
  }

  static uint8_t Count(const std::vector<uint8_t>& map, int x, int y) {
    return map[static_cast<size_t>(world::SquareIndex(x, y))];
  }
  static uint8_t ScanCount(int team, int x, int y) {
    return Count(world::teams[team].scanMap, x, y);
  }
  static uint8_t RadarCount(int team, int x, int y) {
    return Count(world::teams[team].radarMap, x, y);
  }

  // A map one row high whose squares' centres stand at the given heights: the corners of column x
  // are chosen so that the mean of columns x and x + 1 is square x's height.
  void UseHeightRow(const std::vector<int>& squareHeights) {
    const int width = static_cast<int>(squareHeights.size());
    UseLandMap(width, 1);
    std::vector<int> columns = {squareHeights[0]};
    for (int x = 0; x < width; ++x) {
      columns.push_back(2 * squareHeights[x] - columns.back());
    }
    for (int y = 0; y <= 1; ++y) {
      for (int x = 0; x <= width; ++x) {
        world::worldMap.cornerHeights[static_cast<size_t>(y) * (width + 1) + x] =
            static_cast<int16_t>(columns[x]);
      }
    }
  }
};

}  // namespace game_test

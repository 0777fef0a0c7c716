// The world the sight and threat benchmarks run in: a 112 x 112 map of hills and valleys
// (heights 0 to 90) with teams 0 and 1 in the game and their coverage maps, the setting
// line_of_sight on; all put back when it goes.
#pragma once

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/team_info.h"
#include "world/unit_lists.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace bench_support {

constexpr int kMapSize = world::kMaxMapSize;

struct RollingMap {
  RollingMap() {
    world::UnitTypes = world::DefaultUnitTypes;
    world::WorldMap& map = world::worldMap;
    map = {};
    map.mapWidth = map.mapHeight = kMapSize;
    map.surfaceMap.assign(kMapSize * kMapSize, world::kSurfaceLand);
    for (int y = 0; y <= kMapSize; ++y) {
      for (int x = 0; x <= kMapSize; ++x) {
        const int wave = (x * 7 + y * 3) % 40 + (x * 2 + y * 5) % 30 + (x * y) % 20;
        map.cornerHeights.push_back(static_cast<int16_t>(wave));
      }
    }
    map.surveyGrid.Allocate(kMapSize, kMapSize);
    world::teams[0].kind = world::kTeamLocalHuman;
    world::teams[1].kind = world::kTeamLocalHuman;
    world::AllocateTeamMaps(kMapSize, kMapSize);
    previousLineOfSight = core::GlobalSettings().SetSettingInt(core::SettingKey::line_of_sight, 1);
  }
  ~RollingMap() {
    core::GlobalSettings().SetSettingInt(core::SettingKey::line_of_sight, previousLineOfSight);
    for (core::SmartList* list :
         {&world::MobileUnits, &world::StationaryUnits, &world::MapOrderedUnits}) {
      list->Clear();
    }
    world::mapHashTable.Clear();
    world::worldMap = {};
    world::ResetTeams();
  }
  RollingMap(const RollingMap&) = delete;
  RollingMap& operator=(const RollingMap&) = delete;

  int32_t previousLineOfSight = 0;
};

}  // namespace bench_support

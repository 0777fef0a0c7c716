// A world for the victory rules: the unit world of the world tests on a 112 x 112 land map (large
// enough for every mission's goal area), the victory and mission records cleared before and after,
// the game's victory type and kind of game set for the test only, and units put in play with hits.
#pragma once

#include <cstdint>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/victory/mission_goals.h"
#include "game/victory/victory_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"

namespace game_test {

class VictoryWorld : public world_test::UnitWorld {
 public:
  static constexpr int kMapSquares = 112;

  VictoryWorld() : savedVictoryType_(core::CurrentVictoryType) {
    UseLandMap(kMapSquares, kMapSquares);
    Clear();
    world::GameFlow().CurrentTeam = 0;
  }
  ~VictoryWorld() {
    Clear();
    core::CurrentVictoryType = savedVictoryType_;
  }

  // A victory-type game (game_file_type 0) of the type.
  void UseVictoryType(int type) {
    SetSetting(core::SettingKey::game_file_type, 0);
    core::CurrentVictoryType = static_cast<int16_t>(type);
  }
  // A campaign mission or a scenario (game_file_type 2 or 8) of the number.
  void UseMission(int fileType, int number) {
    SetSetting(core::SettingKey::game_file_type, fileType);
    game::MissionNumber() = static_cast<int16_t>(number);
  }

  // A unit of the type in play on square (x, y) with 10 hits.
  world::UNITINFO* Add(int type, int team, int x = 1, int y = 1) {
    world::UNITINFO* unit = Place(type, team, x, y, nextUnitId++);
    unit->hits = 10;
    return unit;
  }

 private:
  static void Clear() {
    game::Victory() = {};
    game::ClearGoalLists();
    game::Missions() = {};
  }

  int16_t savedVictoryType_;
};

}  // namespace game_test

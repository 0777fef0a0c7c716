// The game-flow test world.
#include "tests/support/game_world.h"

#include "game/unit_birth.h"
#include "game/unit_death.h"
#include "tests/support/test_map.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace testing_support {

// Sets up a small game whose flow hooks run the real unit creation and destruction code, with two
// local human teams on a 16 x 16 land map and the frame clock at a fixed tick. Tests then swap
// teams, play mode or map through the Use methods, and add units with Create, which calls the
// creation code directly rather than through the hook.
GameWorld::GameWorld() {
  gameFlow.createUnit = [](int type, int team, int x, int y, int facing, bool noId) {
    return static_cast<world::UNITINFO*>(game::CreateUnit(type, team, x, y, facing, noId).Get());
  };
  gameFlow.destroyUnit = [](world::UNITINFO& unit) { game::DestroyUnitObject(unit); };
  gameFlow.removeLeavingRubble = [](world::UNITINFO& unit, bool leaveRubble) {
    game::DestroyUnitWithRubble(unit, leaveRubble);
  };
  UseTeams({world::kTeamLocalHuman, world::kTeamLocalHuman, world::kTeamNone, world::kTeamNone,
            world::kTeamNone, world::kTeamNone});
  UseLandMap(16, 16);
  world::GameFlow().FrameStartTick = kStartTick;
}

void GameWorld::UseTeams(const std::array<uint8_t, 6>& kinds) {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    SetTeam(team, kinds[team], kinds[team] != world::kTeamNone ? 1 : 0);
  }
  // Without a loaded map the size falls back to 16 x 16, which the constructor may need because it
  // chooses the teams before the map.
  StartGame(world::worldMap.mapWidth > 0 ? world::worldMap.mapWidth : 16,
            world::worldMap.mapHeight > 0 ? world::worldMap.mapHeight : 16);
}

void GameWorld::UsePlayMode(uint8_t mode, int16_t gameSpeed) {
  world::GameFlow().PlayMode = mode;
  world::GameFlow().GameSpeed = gameSpeed;
}

void GameWorld::UseMap(const std::vector<std::string>& rows,
                       const std::vector<std::vector<int16_t>>& cornerHeights) {
  UseTestMap(rows, cornerHeights);
}

void GameWorld::UseLandMap(int width, int height) {
  UseMap(std::vector<std::string>(height, std::string(width, '.')));
}

world::UNITINFO* GameWorld::Create(int type, int team, int x, int y, int angle) {
  return static_cast<world::UNITINFO*>(game::CreateUnit(type, team, x, y, angle, false).Get());
}

// Gives the team's current values themselves, not a copy, so a test's change takes effect in
// place; the type must have current values.
world::UnitValues& GameWorld::Values(int team, int type) {
  return *world::teamUnitValues[team].Current(type);
}

}  // namespace testing_support

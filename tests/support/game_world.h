// A game world for the tests of game flow: a TestWorld whose units are made and removed by game
// flow itself (game::CreateUnit, DestroyUnitObject, DestroyUnitWithRubble, also where the world
// model asks for them through the recording services), on a virtual clock, with the teams and the
// play mode a test chooses and a map drawn from text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "os/ticks.h"
#include "tests/support/test_world.h"

namespace world {
class UNITINFO;
struct UnitValues;
}  // namespace world

namespace testing_support {

class GameWorld : public TestWorld {
 public:
  // The clock's reading when a test begins.
  static constexpr uint32_t kStartTick = 1000;

  // Teams 0 and 1 local humans of clan 1, the others not in the game; one team after another;
  // a 16 x 16 land map; the frame's start tick kStartTick.
  GameWorld();

  // The kinds of teams 0 to 5 (clan 1 for those in the game): the teams' records and values are
  // made anew for them, so a test chooses them before it makes units.
  void UseTeams(const std::array<uint8_t, 6>& kinds);
  // The play mode and, for real-time play, the ticks a frame step advances.
  void UsePlayMode(uint8_t mode, int16_t gameSpeed = 10);
  // A map drawn as testing_support::UseTestMap draws it.
  void UseMap(const std::vector<std::string>& rows,
              const std::vector<std::vector<int16_t>>& cornerHeights = {});
  void UseLandMap(int width, int height);

  // A unit made by game flow on square (x, y) facing `angle`, held by the game's lists.
  world::UNITINFO* Create(int type, int team, int x, int y, int angle = 0);
  // The team's current values of the type, which new units take.
  world::UnitValues& Values(int team, int type);

  os::ScopedVirtualClock clock{kStartTick};
};

}  // namespace testing_support

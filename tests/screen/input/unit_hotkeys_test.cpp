// The hot keys of the game screen: Ctrl and a digit store the selected unit's group, the digit
// recalls it; letters run the selected unit's commands when its order lets it take them.
#include "screen/input/unit_hotkeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "screen/input/map_input_state.h"
#include "screen/map/map_view.h"
#include "tests/support/game_screen_fixture.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

// Each test starts a new game after the base fixture's own set-up, so the units it places and the
// selection it makes are its own. Tests write SelectedUnit directly, then press a key through
// HandleUnitHotkey and check both its return value and what it changed.
class UnitHotkeysTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
  }
  static world::UNITINFO* Selected() {
    return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  }
};

TEST_F(UnitHotkeysTest, CtrlThreeStoresTheTanksGroupAndThreeSelectsItLater) {
  world::UNITINFO* tank = Place(world::kTank, 0, 20, 20);
  world::UNITINFO* other = Place(world::kTank, 0, 4, 4);
  world::GameScreenState().SelectedUnit = tank;
  ASSERT_EQ(tank->group_list, nullptr);
  GameMapInput().ctrl = true;
  // Empties the sound log, so that the sound checked below can only come from the key press.
  TakeInterfaceSounds();
  EXPECT_TRUE(HandleUnitHotkey('3'));
  ASSERT_NE(tank->group_list, nullptr);
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[3], tank->group_list);
  EXPECT_EQ(TakeInterfaceSounds(), std::vector<int>({3189}));

  GameMapInput().ctrl = false;
  world::GameScreenState().SelectedUnit = other;
  EXPECT_FALSE(HandleUnitHotkey('4'));  // an empty slot
  EXPECT_TRUE(HandleUnitHotkey('3'));
  EXPECT_EQ(Selected(), tank);
  // Recalling a group must also move the view: its origin has to land within one 64-unit square of
  // the tank on each axis.
  EXPECT_LE(std::abs(MainMapView().originX - tank->x), 64);
  EXPECT_LE(std::abs(MainMapView().originY - tank->y), 64);
}

TEST_F(UnitHotkeysTest, ALetterRunsTheCommandOnlyInAnOrderThatTakesCommands) {
  world::UNITINFO* tank = Place(world::kTank, 0, 4, 4);
  world::GameScreenState().SelectedUnit = tank;
  struct Case {
    int32_t order;
    int32_t state;
    bool used;
  };
  const std::vector<Case> cases = {
      {world::kOrderAwaiting, world::kStateStanding, true},
      {world::kOrderMoving, world::kStateStanding, true},
      {world::kOrderMoving, world::kStateMoving, false},
      {world::kOrderAttacking, world::kStateMoveBegins, false},
  };
  for (const Case& c : cases) {
    tank->ResetOrder(c.order, c.state);
    // An accepted 'a' leaves the targeting mode set, so it is cleared on each pass; otherwise the
    // refused cases would see the mode left by an earlier one.
    tank->targeting_mode = 0;
    EXPECT_EQ(HandleUnitHotkey('a'), c.used) << c.order << "/" << c.state;
    // The return value alone is not enough: a refused letter must also leave the unit's targeting
    // mode untouched.
    EXPECT_EQ(tank->targeting_mode != 0, c.used);
  }
  // Another team's unit takes no commands.
  world::GameScreenState().SelectedUnit = Place(world::kTank, 1, 8, 8);
  EXPECT_FALSE(HandleUnitHotkey('a'));
}

}  // namespace
}  // namespace screen

// Selecting units: what the selection brings with it (the previous unit's sound stopped, the
// working sound, the group order, the panels drawn back without a unit), walking the team's units
// and the view following, the automatic selection, and the world model reaching all of it through
// the services the screen installs.
#include "screen/input/unit_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/frame/game_screen.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_view.h"
#include "screen/map/unit_overlays.h"
#include "tests/support/game_screen_fixture.h"
#include "world/screen_services.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

// Each test starts a new game and selects units through the screen's functions or the world's
// services. The effects are read back from the recorded sound calls, the panes' pixels and the
// units' own fields.
class UnitSelectionTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
  }

  world::UNITINFO* Selected() const {
    return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  }

  // The unit sound events asked for a unit since the last call.
  std::vector<int> TakeUnitSounds(const world::UNITINFO& unit) {
    std::vector<int> events;
    // The comma and space after the id end the match, so that unit 1 does not pick up the sounds
    // of unit 12.
    const std::string prefix = "PlayUnitSound(" + std::to_string(unit.id) + ", ";
    for (const std::string& call : testing_support::CallsNamed(world_->calls, "PlayUnitSound")) {
      if (call.rfind(prefix, 0) == 0) {
        // What follows the prefix begins with the event number, and stoi stops at the first
        // character that is not a digit: "8)" gives 8.
        events.push_back(std::stoi(call.substr(prefix.size())));
      }
    }
    // Clears the calls of all units, not just this one's. Asking for one unit's sounds throws away
    // those another unit made in the same step.
    world_->calls.clear();
    return events;
  }

  // Scribbles over a pane's window, as anything drawn there would.
  void Scribble(int pane) {
    WindowRect* target = TheGameScreen().GetPane(pane);
    // In a helper this assertion returns from the helper only; the calling test runs on, marked as
    // failed.
    ASSERT_NE(target, nullptr);
    // The rectangle's right and bottom are the last column and row inside it, hence the <= here
    // and the + 1 in ShowsBackground.
    for (int y = 0; y <= target->bottom; ++y) {
      for (int x = 0; x <= target->right; ++x) {
        target->pixels[y * target->pitch + x] = 0x1234;
      }
    }
  }

  bool ShowsBackground(int pane) {
    const ScreenPane& p = TheGameScreen().pane(pane);
    // Compares whole rows of the pitch's length, so the pane and its background picture must share
    // one pitch.
    const std::vector<uint16_t> shown(p.rect.pixels,
                                      p.rect.pixels + (p.rect.bottom + 1) * p.rect.pitch);
    const std::vector<uint16_t> background(
        p.background->pixels(), p.background->pixels() + (p.rect.bottom + 1) * p.rect.pitch);
    return shown == background;
  }
};

TEST_F(UnitSelectionTest, WithoutAUnitToGoToTheSelectionEndsAndThePanelsAreDrawnBack) {
  world::UNITINFO* enemy = Place(world::kTank, 1, 5, 5);
  // Set directly rather than through SelectUnit, so that selecting the enemy has no side effects
  // of its own before the step under test.
  world::GameScreenState().SelectedUnit = enemy;
  Scribble(kUnitPicturePane);
  Scribble(kUnitPicturePane + 1);
  // Makes sure the scribble really shows; otherwise the checks after the selection could pass
  // without any redraw.
  ASSERT_FALSE(ShowsBackground(kUnitPicturePane));
  SelectNextUnit(true);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_TRUE(ShowsBackground(kUnitPicturePane));
  EXPECT_TRUE(ShowsBackground(kUnitPicturePane + 1));
}

TEST_F(UnitSelectionTest, WalkingTheTeamsUnitsBringsEachIntoView) {
  world::UNITINFO* near = Place(world::kTank, 0, 6, 6);
  world::UNITINFO* far = Place(world::kTank, 0, 26, 28);
  Place(world::kTank, 1, 8, 8);
  near->speed = far->speed = 4;
  SelectUnit(near);
  // The far tank must start outside the view, or seeing it afterwards would not prove that the
  // view followed.
  ASSERT_FALSE(IsUnitInView(*far));
  SelectNextUnit(true);
  EXPECT_EQ(Selected(), far);
  EXPECT_TRUE(IsUnitInView(*far));
  // With two units on the team, either direction leads to the other one. The enemy tank must not
  // be visited on the way.
  SelectNextUnit(false);
  EXPECT_EQ(Selected(), near);
  EXPECT_TRUE(IsUnitInView(*near));
}

TEST_F(UnitSelectionTest, SelectingStopsThePreviousUnitsSoundAndPlaysTheNewOnesAtWorkOrAtRest) {
  world::UNITINFO* tank = Place(world::kTank, 0, 6, 6);
  world::UNITINFO* factory = Place(world::kResearchCenter, 0, 8, 8);
  ASSERT_NE(factory->flags & world::kBuilding, 0u);
  ASSERT_EQ(factory->flags & world::kConstructorUnit, 0u);
  world::UNITINFO* plant = Place(world::kHeavyUnitsPlant, 0, 11, 8);
  world::UNITINFO* builder = Place(world::kConstructor, 0, 4, 6);
  world::UNITINFO* station = Place(world::kRadarStation, 0, 4, 4);
  SelectUnit(tank);
  // In these checks event 1 is the sound of a unit at rest, 8 that of one at work, and 0 stops the
  // unit's sound.
  EXPECT_EQ(TakeUnitSounds(*tank), std::vector<int>{1});
  SelectUnit(factory);  // a finished 2 x 2 building works; a plant only while it builds
  EXPECT_EQ(TakeUnitSounds(*tank), std::vector<int>{0});
  SelectUnit(builder);
  // The factory's own start sound was discarded when the tank's sounds were taken, so the factory
  // is selected once more below to check its event 8.
  EXPECT_EQ(TakeUnitSounds(*factory), std::vector<int>{0});
  SelectUnit(factory);
  EXPECT_EQ(TakeUnitSounds(*factory), std::vector<int>{8});
  SelectUnit(plant);
  EXPECT_EQ(TakeUnitSounds(*plant), std::vector<int>{1});
  plant->orders = world::kOrderBuilding;
  plant->state = 8;
  // Selecting nothing first ends the plant's old sound, so the log holds the stop and then the
  // working sound: 0, 8.
  SelectUnit(nullptr);
  SelectUnit(plant);
  EXPECT_EQ(TakeUnitSounds(*plant), (std::vector<int>{0, 8}));
  // A 1 x 1 building works while its power is on.
  station->status &= static_cast<uint16_t>(~world::kStatusPowerOn);
  SelectUnit(station);
  EXPECT_EQ(TakeUnitSounds(*station), std::vector<int>{1});
  station->status |= world::kStatusPowerOn;
  SelectUnit(nullptr);
  SelectUnit(station);
  EXPECT_EQ(TakeUnitSounds(*station), (std::vector<int>{0, 8}));
  // A builder at work.
  builder->orders = world::kOrderBuilding;
  builder->state = 8;
  SelectUnit(builder);
  EXPECT_EQ(TakeUnitSounds(*builder), std::vector<int>{8});
}

TEST_F(UnitSelectionTest, TheSelectedUnitMovesToTheEndOfItsGroupAndForgetsItsModes) {
  world::UNITINFO* a = Place(world::kTank, 0, 6, 6);
  world::UNITINFO* b = Place(world::kTank, 0, 7, 6);
  a->CreateGroupList();
  // The first tank joins its own group ahead of the second, so finding it at the tail later shows
  // that the selection moved it.
  a->JoinGroup(*a);
  b->JoinGroup(*a);
  a->targeting_mode = 1;
  a->cursor = 7;
  SelectUnit(a);
  EXPECT_EQ(a->group_list->Tail()->payload.Get(), a);
  EXPECT_EQ(a->targeting_mode, 0);
  EXPECT_EQ(a->cursor, 0);
  a->LeaveGroup();
  b->LeaveGroup();
}

TEST_F(UnitSelectionTest, AnAutomaticSelectionWaitsUntilTheUnitIsDone) {
  world_->SetSetting(core::SettingKey::auto_select, 1);
  world::UNITINFO* done = Place(world::kTank, 0, 6, 6);
  world::UNITINFO* next = Place(world::kTank, 0, 9, 6);
  // The next tank can still move, which makes it a unit worth going on to.
  next->speed = 2;
  done->speed = 3;
  SelectUnit(done);
  AutoSelectNextUnit(*done);
  EXPECT_EQ(Selected(), done);  // it can still move
  done->speed = 0;
  AutoSelectNextUnit(*done);
  EXPECT_EQ(Selected(), next);
  // The unit that was left is marked as skipped.
  EXPECT_NE(done->status & world::kStatusSkipped, 0);
  // Without the setting, nothing moves on.
  world_->SetSetting(core::SettingKey::auto_select, 0);
  // Out of speed, this tank would be left behind if the setting were on, so only the setting can
  // be what keeps it selected.
  next->speed = 0;
  AutoSelectNextUnit(*next);
  EXPECT_EQ(Selected(), next);
}

TEST_F(UnitSelectionTest, TheWorldModelReachesTheScreenThroughItsServices) {
  world::UNITINFO* tank = Place(world::kTank, 0, 6, 6);
  world::ScreenServices& services = world::Services<world::ScreenServices>();
  services.SelectUnit(tank);
  EXPECT_EQ(Selected(), tank);
  EXPECT_EQ(TakeUnitSounds(*tank), std::vector<int>{1});
  services.SelectUnit(nullptr);
  EXPECT_EQ(Selected(), nullptr);

  // The selections above may have marked parts of the map, so the list and the mark are both reset
  // before the call under test.
  MainDirtyRects().clear();
  world::GameScreenState().ScreenRefreshMark = 0;
  // Exactly the map square (6, 6): units 384 to 447 on both axes, with the last one included.
  services.InvalidateMapRect({6 * 64, 6 * 64, 7 * 64 - 1, 7 * 64 - 1}, 0);
  EXPECT_FALSE(MainDirtyRects().empty());
  EXPECT_EQ(world::GameScreenState().ScreenRefreshMark, 1);
  EXPECT_TRUE(services.IsUnitInView(*tank));
}

}  // namespace
}  // namespace screen

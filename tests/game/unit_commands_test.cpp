// The unit command panel: the commands each kind of unit offers and their order, the modes a
// group leader passes to its members, Stop letting a moving unit finish its square, and the
// self-destruct confirmation driven by scripted keys on the virtual clock.
#include "game/unit_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/self_destruct.h"
#include "game/unit_command_groups.h"
#include "os/trace.h"
#include "screen/input/unit_popup.h"
#include "tests/support/game_screen_fixture.h"
#include "world/command_set.h"
#include "world/game_timer.h"
#include "world/team_unit_values.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using Captions = std::vector<std::string>;

// Base for the panel tests. Its helpers fill a command set for a unit and read back captions or
// handlers, so a test can change a unit's fields and compare the whole list again.
class UnitCommandsTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
    // An unlimited turn clock keeps time from running out during a test; the cancel test sets it
    // to 0 to get just that effect.
    world::TheGameTimer().SetSeconds(world::GameTimer::kUnlimitedSeconds);
  }
  // The command set is shared by the program and would carry its handlers into the next test. It
  // is cleared and the popup closed before the base class takes the screen down.
  void TearDown() override {
    world::UnitCommands().Clear();
    screen::CloseUnitPopup(false, true);
    GameScreenFixture::TearDown();
  }

  // Filling replaces what the shared set held before, so the helper can be called repeatedly for
  // one unit. The order of the captions is part of the result.
  static Captions Entries(world::UNITINFO& unit) {
    world::CommandSet& set = world::UnitCommands();
    world::FillUnitCommands(unit, set);
    Captions captions;
    for (int i = 0; i < set.entryCount; ++i) {
      captions.push_back(set.entries[i].caption);
    }
    return captions;
  }

  // Gives null when the unit does not offer the letter, so callers assert on it before the call.
  // The handler is returned by value and stays usable after the shared set is filled for another
  // unit.
  static world::CommandHandler Hotkey(world::UNITINFO& unit, char letter) {
    world::CommandSet& set = world::UnitCommands();
    world::FillUnitCommands(unit, set);
    for (int i = 0; i < set.hotkeyCount; ++i) {
      if (set.hotkeys[i].letter == letter) {
        return set.hotkeys[i].handler;
      }
    }
    return nullptr;
  }

  // Works on a set of its own and leaves the shared panel alone. It also checks that the targeting
  // modes bring no hotkeys with them.
  static Captions TargetingEntries(world::UNITINFO& unit) {
    world::CommandSet set;
    AddTargetingModeCommands(unit, set, false, true);
    Captions captions;
    for (int i = 0; i < set.entryCount; ++i) {
      captions.push_back(set.entries[i].caption);
    }
    EXPECT_EQ(set.hotkeyCount, 0);
    return captions;
  }
};

// Units are compared before and after a change of state, so the difference between two lists shows
// what the change governs. Losing attack and path together costs the tank Stop and Autofire, while
// Attack stays even at an attack of 0.
TEST_F(UnitCommandsTest, EachKindOfUnitOffersItsCommandsInKeyOrder) {
  world::UNITINFO* tank = Place(world::kTank, 0, 4, 4);
  tank->effective_attack = 10;
  tank->flags |= world::kSentryUnit;
  tank->path = new core::SmartObject;
  EXPECT_EQ(Entries(*tank), Captions({"I Info", "A Attack", "S Stop", "E Enter", "C Continue",
                                      "F Autofire", "M Automove"}));

  tank->effective_attack = 0;
  tank->path = nullptr;
  EXPECT_EQ(Entries(*tank),
            Captions({"I Info", "A Attack", "E Enter", "C Continue", "M Automove"}));
  EXPECT_EQ(TargetingEntries(*tank), Captions({"N None"}));
  tank->effective_attack = 10;
  EXPECT_EQ(TargetingEntries(*tank), Captions({"L All", "T Threats", "N None"}));

  // The infiltrator has no attack either, yet it gets Disable and Steal where the tank was left
  // with None alone.
  world::UNITINFO* infiltrator = Place(world::kInfiltrator, 0, 5, 4);
  infiltrator->effective_attack = 0;
  EXPECT_EQ(TargetingEntries(*infiltrator), Captions({"B Disable", "Q Steal", "N None"}));

  world::UNITINFO* plant = Place(world::kHeavyUnitsPlant, 0, 10, 10);
  plant->hits = 20;
  plant->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  plant->base_values = world::teamUnitValues[0].Current(world::kHeavyUnitsPlant);
  EXPECT_EQ(Entries(*plant), Captions({"I Info", "B Build", "X Destruct"}));
  // Upgrades depend on whether the unit's values are the very object the team holds as current.
  // Null differs from it, so both upgrade commands appear between Build and Destruct.
  plant->base_values = nullptr;  // older values than the team's current ones
  EXPECT_EQ(Entries(*plant),
            Captions({"I Info", "B Build", "U Upgrade", "G Upg All", "X Destruct"}));

  world::UNITINFO* station = Place(world::kMiningStation, 0, 14, 14);
  station->hits = 10;
  station->base_values = world::teamUnitValues[0].Current(world::kMiningStation);
  EXPECT_EQ(Entries(*station), Captions({"I Info", "X Destruct"}));
  // A mining station is not ready in its first state, nor after being given the awaiting order
  // that makes other kinds ready, so its kind decides.
  EXPECT_FALSE(IsUnitReadyForOrders(*station));
  station->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  EXPECT_FALSE(IsUnitReadyForOrders(*station));
}

// Every unit gets the same order and state, which leaves the type as the only difference between
// the cases. The units are never placed on the map; the SmartPointer alone keeps each alive for
// its turn of the loop.
TEST_F(UnitCommandsTest, ReadinessOfTheGroupsLeftOpen) {
  struct Case {
    int type;
    bool ready;
  };
  for (const Case c :
       {Case{world::kInfiltrator, true}, Case{world::kPsiSpawn, true}, Case{world::kEwPod, true},
        Case{world::kResearchCenter, false}, Case{world::kResearchStations, false},
        Case{world::kGoldMiningStation, false}, Case{69, false}}) {
    const core::SmartPointer held(new world::UNITINFO(c.type, 0, 1, 0));
    auto& unit = *static_cast<world::UNITINFO*>(held.Get());
    unit.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    EXPECT_EQ(IsUnitReadyForOrders(unit), c.ready) << c.type;
  }
}

// All three start at 2 so that the 0 set by Hold is visible. The builder is a member as well, but
// its building order means it does not offer move modes, and its 2 survives.
TEST_F(UnitCommandsTest, TheLeadersHoldReachesTheMembersThatOfferMoveModes) {
  world::UNITINFO* leader = Place(world::kTank, 0, 4, 4);
  world::UNITINFO* tank = Place(world::kTank, 0, 5, 4);
  world::UNITINFO* builder = Place(world::kConstructor, 0, 6, 4);
  for (world::UNITINFO* unit : {leader, tank, builder}) {
    unit->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    unit->auto_move = 2;
  }
  tank->JoinGroup(*leader);
  builder->JoinGroup(*leader);
  builder->SetOrder(world::kOrderBuilding, 8);  // at work: no move modes
  world::CommandHandler hold = Hotkey(*leader, 'H');
  ASSERT_NE(hold, nullptr);
  hold(0, *leader);
  EXPECT_EQ(leader->auto_move, 0);
  EXPECT_EQ(tank->auto_move, 0);
  EXPECT_EQ(builder->auto_move, 2);

  // Given to a member that does not lead, it stays with that member.
  leader->auto_move = 1;
  tank->auto_move = 1;
  world::CommandHandler retreatThenHold = Hotkey(*tank, 'H');
  ASSERT_NE(retreatThenHold, nullptr);
  retreatThenHold(0, *tank);
  EXPECT_EQ(tank->auto_move, 0);
  EXPECT_EQ(leader->auto_move, 1);
}

// SetOrder lays the move over the awaiting order. Stop keeps the move on top, changes its state
// and leaves the stop waiting underneath, where PopOrder finds it as awaiting with state 21. A
// unit that is not moving has nothing to finish and goes to the same order and state at once.
TEST_F(UnitCommandsTest, StopLetsAMovingUnitFinishItsSquareFirst) {
  world::UNITINFO* tank = Place(world::kTank, 0, 4, 4);
  tank->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  tank->SetOrder(world::kOrderMoving, world::kStateMoving);
  StopUnit(0, *tank);
  EXPECT_EQ(tank->orders, world::kOrderMoving);
  EXPECT_EQ(tank->state, world::kStateStackedMove);
  tank->PopOrder();
  EXPECT_EQ(tank->orders, world::kOrderAwaiting);
  EXPECT_EQ(tank->state, 21);

  world::UNITINFO* standing = Place(world::kTank, 0, 6, 4);
  standing->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  StopUnit(0, *standing);
  EXPECT_EQ(standing->orders, world::kOrderAwaiting);
  EXPECT_EQ(standing->state, 21);
}

// Adds a trace file in the test's folder and a plant to destroy. The dialog leaves its drawing in
// the trace, which lets the tests check the timing of the cover without looking at the screen.
class SelfDestructTest : public UnitCommandsTest {
 protected:
  void SetUp() override {
    UnitCommandsTest::SetUp();
    tracePath_ = (folder() / "trace.txt").string();
    ASSERT_TRUE(os::SetTraceFile(tracePath_));
    plant_ = Place(world::kHeavyUnitsPlant, 0, 10, 10);
  }
  void TearDown() override {
    os::SetTraceFile("");
    UnitCommandsTest::TearDown();
  }

  // The times at which the cover's frames were shown.
  std::vector<uint32_t> CoverTimes() {
    os::SetTraceFile("");
    std::ifstream in(tracePath_);
    std::vector<uint32_t> times;
    std::string line;
    while (std::getline(in, line)) {
      if (line.find("self-destruct-cover") != std::string::npos) {
        times.push_back(static_cast<uint32_t>(std::stoul(line)));
      }
    }
    return times;
  }

  std::string tracePath_;
  world::UNITINFO* plant_ = nullptr;
};

// The keys are queued beforehand because ConfirmSelfDestruct does not return until it has an
// answer. The first Enter arms the dialog and opens the cover, the second confirms. Six frames
// make five gaps, and each may be longer than 20 but not shorter.
TEST_F(SelfDestructTest, EnterTwiceConfirmsAfterTheCoverOpensFrameByFrame) {
  TypeKey(13);
  TypeKey(13);
  EXPECT_TRUE(ConfirmSelfDestruct(*plant_));
  const std::vector<uint32_t> times = CoverTimes();
  ASSERT_EQ(times.size(), 6u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 20u) << i;
  }
}

// Three ways to cancel: Escape at once, Escape after arming, and a turn clock at 0 against which
// even two Enters do not count. The frames of all three dialogs land in one trace, so a total of
// six means one cover opened.
TEST_F(SelfDestructTest, EscapeOrTheClockRunningOutCancels) {
  TypeKey(27);
  EXPECT_FALSE(ConfirmSelfDestruct(*plant_));
  TypeKey(13);
  TypeKey(27);
  EXPECT_FALSE(ConfirmSelfDestruct(*plant_));
  world::TheGameTimer().SetSeconds(0);
  TypeKey(13);
  TypeKey(13);
  EXPECT_FALSE(ConfirmSelfDestruct(*plant_));
  EXPECT_TRUE(CoverTimes().size() == 6u);  // only the second dialog was armed
}

// The handler opens the confirmation itself, so both Enters have to be queued before it is called.
// The plant is set to the awaiting order first, the state in which its panel listed Destruct in
// the earlier test.
TEST_F(SelfDestructTest, TheDestructCommandBlowsUpAConfirmedBuilding) {
  plant_->hits = 20;
  plant_->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  world::CommandHandler destruct = Hotkey(*plant_, 'X');
  ASSERT_NE(destruct, nullptr);
  TypeKey(13);
  TypeKey(13);
  destruct(0, *plant_);
  EXPECT_EQ(plant_->orders, world::kOrderExploding);
  EXPECT_EQ(plant_->state, world::kStateKilled);
}

}  // namespace
}  // namespace game

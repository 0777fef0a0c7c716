// What the screen tells of units: the alerts with their voices and the F1 tag, the report of a
// turn's new units as one sentence, the build budget shared among a team's factories, and the
// world model reaching them through the installed services.
#include "screen/input/unit_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "screen/map/map_view.h"
#include "screen/message_logs.h"
#include "tests/support/game_screen_fixture.h"
#include "world/complex.h"
#include "world/screen_services.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace screen {
namespace {

class UnitReportsTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
    // The alert tag and the message logs are global and outlive a test, so each test starts with
    // both emptied.
    UnitAlertTag() = AlertTag{};
    ClearMessageLogs();
  }
  void TearDown() override {
    // Cleared before the base fixture's tear-down, so that the tag does not go on referring to a
    // unit of this test's game.
    UnitAlertTag() = AlertTag{};
    GameScreenFixture::TearDown();
  }

  // Reads log 0 only. An empty log gives an empty string, which is how the tests tell that nothing
  // was reported.
  static std::string LastLogged() {
    const MessageLog& log = MessageLogs()[0];
    return log.empty() ? std::string() : log.back().text;
  }
  // Returns the voices played since the last call and then clears the whole call log, not only its
  // voices. A bare call therefore serves as a reset before the step under test.
  testing_support::CallLog Voices() {
    testing_support::CallLog voices = testing_support::CallsNamed(world_->calls, "PlayVoice");
    world_->calls.clear();
    return voices;
  }
  static std::string Name(int type) { return world::UnitTypeName(type); }
  static std::string Plural(int type) { return world::UnitTypes[type].pluralName; }
  // A square the main view does not show.
  static int OutOfViewX() { return MainMapView().right + 3; }
};

TEST_F(UnitReportsTest, TheTurnReportListsTheNewTypesInRisingOrderAsOneSentence) {
  world::GameFlow().TurnNumber = 7;
  struct Case {
    std::vector<std::pair<int, int>> counts;  // type, count
    uint8_t playMode;
    std::string text;
  };
  const std::vector<Case> cases = {
      {{{world::kTank, 1}},
       world::kPlayModeTurns,
       "Begin turn 7.\nA new " + Name(world::kTank) + " is available this turn."},
      {{{37, 2}, {world::kTank, 1}},
       world::kPlayModeTurns,
       "Begin turn 7.\n2 new " + Plural(37) + " and a new " + Name(world::kTank) +
           " are available this turn."},
      {{{world::kFighter, 1}, {37, 2}, {world::kTank, 1}},
       world::kPlayModeTurns,
       "Begin turn 7.\n2 new " + Plural(37) + ", a new " + Name(world::kTank) + " and a new " +
           Name(world::kFighter) + " are available this turn."},
      {{{world::kTank, 1}},
       world::kPlayModeRealTime,
       "A new " + Name(world::kTank) + " is available this turn."},
      {{}, world::kPlayModeTurns, "Begin turn 7.\n"},
  };
  for (const Case& c : cases) {
    world::GameFlow().PlayMode = c.playMode;
    // One count per unit type, indexed by the type's id, with zero for no new units. The order in
    // which a case names its types is lost here: the third case names the fighter first, yet the
    // sentence ends with it.
    std::vector<int16_t> counts(world::kUnitTypeCount, 0);
    for (const auto& [type, count] : c.counts) {
      counts[type] = static_cast<int16_t>(count);
    }
    ClearMessageLogs();
    // Goes through the installed service, while the call after the loop uses the screen's function
    // directly, so both ways in are covered.
    world::Services<world::ScreenServices>().ReportTurnStart(counts.data());
    EXPECT_EQ(LastLogged(), c.text);
  }
  // Nothing at all in real-time play without new units.
  ClearMessageLogs();
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  std::vector<int16_t> none(world::kUnitTypeCount, 0);
  ReportTurnStart(none.data());
  EXPECT_EQ(LastLogged(), "");
}

TEST_F(UnitReportsTest, ATypeThatTakesTurnsToBuildIsAnnouncedByVoiceOutsideRealTime) {
  // The premise of the test: the tank must need more than one turn to build for its arrival to
  // count as one worth a voice.
  ASSERT_GT(world::Services<world::ScreenServices>().GetBuildTurns(world::kTank, 0), 1);
  std::vector<int16_t> counts(world::kUnitTypeCount, 0);
  counts[world::kTank] = 1;
  Voices();
  ReportTurnStart(counts.data());
  // One new tank is announced with voice 2029, and two of them, below, with voice 2028.
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2029, 2029, 40)"}));
  counts[world::kTank] = 2;
  ReportTurnStart(counts.data());
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2028, 2028, 40)"}));
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  ReportTurnStart(counts.data());
  EXPECT_TRUE(Voices().empty());
}

TEST_F(UnitReportsTest, TheBudgetKeepsTheFirstFactoryBuildingAndTheSecondWaitsForMaterials) {
  std::vector<world::UNITINFO*> plants = {Place(world::kHeavyUnitsPlant, 0, 10, 10),
                                          Place(world::kHeavyUnitsPlant, 0, 14, 10)};
  const world::BuildEntry tank{world::kTank, 0, 0};
  // Both plants get the same tank to build and the same build time, so that they differ only in
  // their place in the list.
  for (world::UNITINFO* plant : plants) {
    plant->build_list.Append(&tank);
    plant->build_time = 1280;
    plant->ResetOrder(world::kOrderBuilding, world::kStateStanding);
  }
  // The budget goes to the factories in the order of the stationary units' list.
  if (world::StationaryUnits.FindNode(plants[0]) == nullptr) {
    FAIL() << "the plants are not listed";
  }
  // Whichever plant the walk meets first becomes plants[0], and the walk stops there. The checks
  // below can then speak of a first and a second payer without relying on the order in which units
  // are listed when placed.
  for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    if (node->payload.Get() == plants[1]) {
      std::swap(plants[0], plants[1]);
      break;
    }
    if (node->payload.Get() == plants[0]) {
      break;
    }
  }
  const int cost = plants[0]->GetBuildCostPerTurn();
  // With a cost of zero any stock would pay for both plants, and the second would never have to
  // wait.
  ASSERT_GT(cost, 0);
  world::Complex* totals = world::teamUnitValues[0].Totals();
  ASSERT_NE(totals, nullptr);
  // Room for one and a half turns of building: the first pays, the second waits.
  totals->material.storage = (cost + cost / 2) * world::kStockScale;
  // With a cost of 10 the stock covers 15: the first plant takes 10, and the 5 left do not pay for
  // the second. The first goes on to state 8, while the second's order changes to waiting for
  // materials.
  world::Services<world::ScreenServices>().AllocateTurnBuildBudget(0);
  EXPECT_EQ(plants[0]->orders, world::kOrderBuilding);
  EXPECT_EQ(plants[0]->state, 8);
  EXPECT_EQ(plants[1]->orders, world::kOrderMaterialsNeeded);
  EXPECT_EQ(plants[1]->state, world::kStateStanding);
  // Exactly two turns' worth keeps both building.
  totals->material.storage = 2 * cost * world::kStockScale;
  for (world::UNITINFO* plant : plants) {
    // The first allocation changed the state of one plant and the order of the other, so both go
    // back to the same starting point.
    plant->ResetOrder(world::kOrderBuilding, world::kStateStanding);
  }
  AllocateTurnBuildBudget(0);
  // Only the second plant is checked, as it is the one that would go short.
  EXPECT_EQ(plants[1]->orders, world::kOrderBuilding);
  // Nothing in real-time play.
  plants[1]->ResetOrder(world::kOrderBuilding, world::kStateStanding);
  // An empty stock would make the plant wait in turn play, so an unchanged order shows that
  // real-time play skips the allocation.
  totals->material.storage = 0;
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  AllocateTurnBuildBudget(0);
  EXPECT_EQ(plants[1]->orders, world::kOrderBuilding);
}

TEST_F(UnitReportsTest, AnAttackAlertTagsTheUnitAndSpeaksOnlyWhenItIsOutOfView) {
  world::UNITINFO* seen = Place(world::kTank, 0, 6, 6);
  world::UNITINFO* unseen = Place(world::kTank, 0, OutOfViewX(), 6);
  // Hits above zero make the attack alert say that the unit is under attack; with zero hits the
  // same alert reports it destroyed, as the last part of the test shows.
  seen->hits = 10;
  unseen->hits = 10;
  Voices();
  world::Services<world::ScreenServices>().ShowUnitAlert(*seen, kAlertAttacked);
  EXPECT_TRUE(Voices().empty());
  // The tag is set even though no voice was played: being in view silences the alert but does not
  // suppress it.
  EXPECT_EQ(UnitAlertTag().unit.Get(), seen);
  EXPECT_EQ(LastLogged(), Name(world::kTank) + " under attack! Press F1.");
  EXPECT_EQ(MessageLogs()[0].back().unit.Get(), seen);

  ShowUnitAlert(*unseen, kAlertAttacked);
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2009, 2009, 40)"}));
  // The newest alert replaces the tag of the earlier one, and the tag keeps the unit's position as
  // well.
  EXPECT_EQ(UnitAlertTag().unit.Get(), unseen);
  EXPECT_EQ(UnitAlertTag().x, unseen->x);

  // Destroyed out of view: the voice, and the tag is dropped.
  unseen->hits = 0;
  ShowUnitAlert(*unseen, kAlertAttacked);
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2010, 2010, 40)"}));
  EXPECT_EQ(UnitAlertTag().unit.Get(), nullptr);
  EXPECT_EQ(LastLogged(), Name(world::kTank) + " has been destroyed!");
}

TEST_F(UnitReportsTest, AnEnemySpottedInRadarRangeIsLoggedAndHeardAtMostEveryFiveSeconds) {
  world::UNITINFO* enemy = Place(world::kTank, 1, OutOfViewX(), 8);
  // No team has seen the tank yet, so the RevealToTeam call below counts as a first sighting and
  // raises the alert from the world model.
  enemy->visible_to.fill(0);
  enemy->ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  Voices();
  // Moves the clock past the gap first, so that the time of an earlier radar voice cannot silence
  // this one.
  Advance(kRadarVoiceGapMs + 1);
  enemy->RevealToTeam(0);
  EXPECT_EQ(LastLogged(), "Enemy " + Name(world::kTank) + " in radar range. Press F1.");
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2012, 2012, 40)"}));
  // The gap has to be exceeded, not just reached: an alert exactly kRadarVoiceGapMs after the
  // voice stays silent.
  Advance(kRadarVoiceGapMs);
  ShowUnitAlert(*enemy, kAlertRadar);
  EXPECT_TRUE(Voices().empty());
  Advance(kRadarVoiceGapMs + 1);
  ShowUnitAlert(*enemy, kAlertRadar);
  EXPECT_EQ(Voices(), testing_support::CallLog({"PlayVoice(2012, 2012, 40)"}));
}

}  // namespace
}  // namespace screen

// Work from turn to turn: what a build pays and when it falls back, pauses and resumes, finished
// builds counted or reported, the power check's single warning, and the power totals that units
// enter and withdraw.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/setting_keys.h"
#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

constexpr int32_t kUnit = kStockScale;  // one unit of material in the stock

// Runs builds one AdvanceWorkTurn call at a time and compares build_time, orders and state with
// the team's totals. Factory() brings a build to its working state, the test then adjusts stock or
// status, and one or more calls advance it. Tests of power use the same totals but place their
// units directly. The totals belong to team 0 and are shared by its units, so tests that loop
// restore them between cases.
class WorkTurnTest : public ::testing::Test {
 protected:
  WorkTurnTest() {
    world.UseLandMap(16, 16);
    world.PlayUnitCreation();
    // Kept as a pointer so that tests can change the team's stock and power and then see what the
    // units did to the same object.
    totals = teamUnitValues[0].Totals();
    // The cost is set in the neutral team's values although the builder belongs to team 0, while
    // the number of turns is set in team 0's own values.
    world.Values(kNeutralTeam, kTank).build_cost_per_turn = 2;  // 8 at rate 2, 24 at rate 4
    world.Values(0, kTank).turns = 10;
    world.Values(kNeutralTeam, kMiningStation).build_cost_per_turn = 2;
    world.Values(0, kMiningStation).turns = 10;
  }

  // A factory at work on one unit of `type`, paying at `rate`, with the team's stock.
  UNITINFO* Factory(int type, int rate, int32_t stock) {
    // The id is taken from nextUnitId and advanced, so factories made one after another in a loop
    // do not share an id.
    UNITINFO* factory = UnitWorld::Place(kHeavyUnitsPlant, 0, 4, 4, world.nextUnitId++);
    const BuildEntry entry{type, 0, 0};
    factory->build_list->Insert(&entry, 0);
    // The rate is set before the build starts, so the starting calls already work with the rate
    // under test.
    factory->build_rate = static_cast<int16_t>(rate);
    factory->StartBuilding();
    factory->BeginBuild();
    // The stock is set last, so nothing the start of the build does to the totals can alter the
    // amount the test asked for.
    totals->material.storage = stock;
    return factory;
  }

  UnitWorld world;
  Complex* totals = nullptr;
};

TEST_F(WorkTurnTest, ABuildPaysItsRateOrFallsBackToRateOneOrPauses) {
  struct Case {
    const char* name;
    int rate;
    int32_t stock;
    int16_t workDone;
    int32_t stockAfter;
    int32_t order;
  };
  // At rate 1 a turn costs 2 units and does one turn of work; rate 2 costs 8 for two turns, rate 4
  // costs 24 for four. With 23 units rate 4 cannot be paid, so the build does one turn at rate 1
  // and leaves 21, although rate 2 would have been affordable. Below 2 units nothing is paid and
  // the order becomes kOrderMaterialsNeeded.
  const Case cases[] = {
      {"rate 1 paid", 1, 10 * kUnit, kTicksPerTurn, 8 * kUnit, kOrderBuilding},
      {"rate 2 paid", 2, 10 * kUnit, 2 * kTicksPerTurn, 2 * kUnit, kOrderBuilding},
      {"rate 4 paid", 4, 30 * kUnit, 4 * kTicksPerTurn, 6 * kUnit, kOrderBuilding},
      {"rate 4 falls back to rate 1", 4, 23 * kUnit, kTicksPerTurn, 21 * kUnit, kOrderBuilding},
      {"rate 1 pauses", 1, 2 * kUnit - 1, 0, 2 * kUnit - 1, kOrderMaterialsNeeded},
      {"rate 4 pauses", 4, 1 * kUnit, 0, 1 * kUnit, kOrderMaterialsNeeded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UNITINFO* factory = Factory(kTank, c.rate, c.stock);
    const int16_t before = factory->build_time;
    factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
    EXPECT_EQ(before - factory->build_time, c.workDone);
    EXPECT_EQ(totals->material.storage, c.stockAfter);
    EXPECT_EQ(factory->orders, c.order);
    // Falling back or pausing applies to this turn alone: the chosen rate stays stored, so a
    // factory set to 4 is still set to 4.
    EXPECT_EQ(factory->build_rate, c.rate);
    // Ends this case's build and clears the consumption it added, as the next case places another
    // factory for the same team.
    factory->ResetOrder(kOrderAwaiting, 1);
    totals->material.consumption = 0;
  }
}

TEST_F(WorkTurnTest, APausedBuildResumesOnlyWithTwoUnitsToSpare) {
  UNITINFO* factory = Factory(kTank, 1, 0);
  factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  ASSERT_EQ(factory->orders, kOrderMaterialsNeeded);
  EXPECT_EQ(factory->state, 1);
  // A paused build gives back its share of the team's consumption and shows its idle frame,
  // image_base without the 1 added while working.
  EXPECT_EQ(totals->material.consumption, 0);
  EXPECT_EQ(factory->image_index, factory->image_base);

  // Resuming asks for the turn's cost of 2 plus 2 in reserve, so one step below 4 units is still
  // too little, although it would pay for the turn.
  totals->material.storage = 4 * kUnit - 1;  // the need is 2 units
  factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(factory->orders, kOrderMaterialsNeeded);

  totals->material.storage = 4 * kUnit;
  factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(factory->orders, kOrderBuilding);
  EXPECT_EQ(factory->state, 1);
  // The call that resumes the build also works and pays: one of ten turns is done and 4 - 2 = 2
  // units remain. Consumption counts whole units, so it is 2 and not 2 * kUnit.
  EXPECT_EQ(factory->build_time, 9 * kTicksPerTurn);
  EXPECT_EQ(totals->material.storage, 2 * kUnit);
  EXPECT_EQ(totals->material.consumption, 2);
  EXPECT_EQ(factory->image_index, factory->image_base + 1);
}

TEST_F(WorkTurnTest, TheSelectedMiningStationsPanelFollowsABuildThatResumesOrFinishes) {
  // The mining panel shows the team's material flow, which a resumed or finished build changes.
  UNITINFO* station = UnitWorld::Place(kMiningStation, 0, 9, 9, world.nextUnitId++);
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 11, 11, world.nextUnitId++);
  for (UNITINFO* selected : {station, tank}) {
    SCOPED_TRACE(selected->unit_type);
    const bool refreshed = selected == station;
    UNITINFO* factory = Factory(kTank, 1, 0);
    // Half a turn is left, so the quarter turn below resumes the build without finishing it, and
    // the full turn after that completes it. The two refreshes can then be checked apart.
    factory->build_time = kTicksPerTurn / 2;
    factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
    ASSERT_EQ(factory->orders, kOrderMaterialsNeeded);
    GameScreenState().SelectedUnit = selected;
    GameScreenState().deferredEvents.flags = 0;
    totals->material.storage = 4 * kUnit;
    factory->AdvanceWorkTurn(nullptr, kTicksPerTurn / 4);  // resumes
    ASSERT_EQ(factory->orders, kOrderBuilding);
    EXPECT_EQ((GameScreenState().deferredEvents.flags & kDeferredStatusPanel) != 0, refreshed)
        << "resumed";
    // Cleared again so that the next check sees the refresh caused by finishing and not the one
    // left by resuming.
    GameScreenState().deferredEvents.flags = 0;
    factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);  // finishes
    ASSERT_EQ(factory->state, kStateAwaitingPlacement);
    EXPECT_EQ((GameScreenState().deferredEvents.flags & kDeferredStatusPanel) != 0, refreshed)
        << "finished";
    GameScreenState().SelectedUnit = nullptr;
    // The finished tank is reached through the factory's parent_unit, so its own link has to be
    // cut first; once the next line has run, the factory no longer leads to it.
    static_cast<UNITINFO*>(factory->parent_unit.Get())->parent_unit = nullptr;
    factory->parent_unit = nullptr;
  }
}

TEST_F(WorkTurnTest, AMineSiteTakesWhatIsLeftAndClearingAndFreeBuildsCostNothing) {
  // One unit is half the cost of a turn. A tank build would pause here, but the mining station
  // takes the single unit, does a full turn of work and leaves the stock at 0.
  UNITINFO* station = Factory(kMiningStation, 1, kUnit);
  station->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(station->orders, kOrderBuilding);
  EXPECT_EQ(station->build_time, 9 * kTicksPerTurn);
  EXPECT_EQ(totals->material.storage, 0);
  station->ResetOrder(kOrderAwaiting, 1);

  UNITINFO* bulldozer = UnitWorld::Place(kBulldozer, 0, 2, 2, world.nextUnitId++);
  bulldozer->orders = kOrderClearing;
  bulldozer->state = 2;
  bulldozer->build_time = 2 * kTicksPerTurn;
  // The stock is already 0, so clearing would have to stop here if it needed material; instead it
  // goes from two turns to one.
  bulldozer->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(bulldozer->build_time, kTicksPerTurn);
  EXPECT_EQ(totals->material.storage, 0);

  // A computer team at opponent level 4 builds a one-turn type for nothing.
  world.SetTeam(0, kTeamComputer, 1);
  teams[0].kind = kTeamComputer;
  world.SetSetting(core::SettingKey::opponent, 4);
  // Set before Factory() is called, because the build time is fixed when the build starts.
  world.Values(0, kTank).turns = 1;
  UNITINFO* factory = Factory(kTank, 1, 0);
  factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(factory->build_time, 0);
  EXPECT_EQ(factory->state, kStateAwaitingPlacement);
  EXPECT_EQ(totals->material.storage, 0);
  factory->parent_unit = nullptr;
}

TEST_F(WorkTurnTest, AFinishedTypeIsCountedOrReportedAtOnce) {
  world.Values(0, kTank).turns = 1;
  UNITINFO* factory = Factory(kTank, 1, 10 * kUnit);
  // One counter for each unit type, indexed by the type. Given this array, a finished build is
  // added to it and nothing is reported; given null, the build is reported at once.
  std::array<int16_t, kUnitTypeCount> counts = {};
  factory->AdvanceWorkTurn(counts.data(), kTicksPerTurn);
  EXPECT_EQ(counts[kTank], 1);
  EXPECT_EQ(factory->state, kStateAwaitingPlacement);
  EXPECT_TRUE(CallsNamed(world.calls, "ReportTurnStart").empty());
  factory->parent_unit = nullptr;

  UNITINFO* other = Factory(kTank, 1, 10 * kUnit);
  other->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  // The first factory logged no report, so this single entry can only come from the second one.
  EXPECT_EQ(CallsNamed(world.calls, "ReportTurnStart"), CallLog{"ReportTurnStart(38 x 1)"});
  other->parent_unit = nullptr;
}

TEST_F(WorkTurnTest, ADisabledFrozenOrIdleUnitDoesNoWork) {
  UNITINFO* factory = Factory(kTank, 1, 10 * kUnit);
  // Each bit is set alone and taken off again, so neither can hide a failure of the other. The
  // results are read once at the end, where any work done in the meantime would show as lost build
  // time or stock.
  for (uint16_t bit : {kStatusDisabled, kStatusFrozen}) {
    factory->status |= bit;
    factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
    factory->status &= static_cast<uint16_t>(~bit);
  }
  // Here only the state changes; the order stays as the start of the build left it, so the order
  // alone must not be enough to do work.
  factory->state = 28;
  factory->AdvanceWorkTurn(nullptr, kTicksPerTurn);
  EXPECT_EQ(factory->build_time, 10 * kTicksPerTurn);
  EXPECT_EQ(totals->material.storage, 10 * kUnit);
}

TEST_F(WorkTurnTest, ThePowerCheckWarnsOnceAndPassesTypesWithoutDraw) {
  UNITINFO* builder = UnitWorld::Place(kEngineer, 0, 2, 2, world.nextUnitId++);
  world.Values(0, kTank).power = -3;
  totals->power_capacity = 10;
  totals->power_consumption = 8;
  totals->power_usable = 10;
  // A type without draw passes and leaves the status as it was, with the power bit clear or set.
  // The loop ends with the bit set, as a passed check leaves it, so the refusal below is the first
  // of a new streak.
  for (uint16_t before : {uint16_t{0}, kStatusPowerOn}) {
    builder->status = before;
    EXPECT_TRUE(builder->CheckPower(kInfantry));
    EXPECT_EQ(builder->status, before);
  }
  // The tank needs 8 + 3 = 11 against a capacity of 10, so it is refused with the message about
  // power plants; the second refusal adds no message.
  EXPECT_FALSE(builder->CheckPower(kTank));
  EXPECT_FALSE(builder->CheckPower(kTank));
  totals->power_capacity = 20;
  EXPECT_FALSE(builder->CheckPower(kTank));  // no warning: the streak goes on
  EXPECT_EQ(CallsNamed(world.calls, "AddMessageLogEntry"),
            CallLog{"AddMessageLogEntry(More power needed.  Build more power plants., 1, 2, 2)"});
  // 11 is exactly 8 + 3, so a need equal to the usable power passes, and passing ends the streak.
  totals->power_usable = 11;
  EXPECT_TRUE(builder->CheckPower(kTank));
  EXPECT_NE(builder->status & kStatusPowerOn, 0);
  totals->power_usable = 10;
  // Capacity is now 20 and only the usable 10 falls short of 11, so the new streak opens with the
  // message about material instead.
  EXPECT_FALSE(builder->CheckPower(kTank));
  EXPECT_EQ(CallsNamed(world.calls, "AddMessageLogEntry").back(),
            "AddMessageLogEntry(Power plants need more material.   Build more mining stations., 1, 2, 2)");
}

TEST_F(WorkTurnTest, PowerTotalsAddedAndRemovedLeaveTheTotalsAsTheyWere) {
  world.Values(0, 21).power = 80;          // a generator
  world.Values(0, kRadarStation).power = -4;  // a consumer
  world.Values(0, kTank).power = -6;          // drawn while built
  struct Case {
    const char* name;
    int type;
    uint16_t status;
    int16_t capacity;
    int16_t production;
    int16_t consumption;
  };
  // Positive power is supplied and negative power is drawn. A generator switched off still counts
  // as capacity but not as production, and a disabled or frozen one counts as neither. A
  // consumer's draw is counted even while it is disabled. The factory has no draw of its own here;
  // the 6 comes from the tank at the head of its build list.
  const Case cases[] = {
      {"generator on", 21, kStatusPowerOn, 80, 80, 0},
      {"generator off", 21, 0, 80, 0, 0},
      {"disabled generator", 21, kStatusPowerOn | kStatusDisabled, 0, 0, 0},
      {"frozen generator", 21, kStatusPowerOn | kStatusFrozen, 0, 0, 0},
      {"consumer", kRadarStation, 0, 0, 0, 4},
      {"disabled consumer", kRadarStation, kStatusDisabled, 0, 0, 4},
      {"factory building a drawing type", kHeavyUnitsPlant, kStatusBuilding, 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UNITINFO* unit = UnitWorld::Place(c.type, 0, 3, 3, world.nextUnitId++);
    const BuildEntry entry{kTank, 0, 0};
    unit->build_list->Insert(&entry, 0);
    unit->status = c.status;
    *totals = Complex{};
    // Starting from 1 shows that removal subtracts what was added: code that simply set the
    // consumption to 0 would fail the last check.
    totals->power_consumption = 1;
    unit->AddPowerTotals();
    EXPECT_EQ(totals->power_capacity, c.capacity);
    EXPECT_EQ(totals->power_production, c.production);
    EXPECT_EQ(totals->power_consumption, 1 + c.consumption);
    // Called with the same status and build list as the addition, since both decide what the unit
    // contributes and therefore what has to come off.
    unit->RemovePowerTotals();
    EXPECT_EQ(totals->power_capacity, 0);
    EXPECT_EQ(totals->power_production, 0);
    EXPECT_EQ(totals->power_consumption, 1);
  }
}

TEST_F(WorkTurnTest, AGeneratorSwitchesOnAndOffOnce) {
  world.Values(0, 21).power = 80;
  UNITINFO* plant = UnitWorld::Place(21, 0, 3, 3, world.nextUnitId++);
  plant->PowerOn();
  // The repeated call must not add the 80 again, and the repeated PowerOff must not take the
  // production down to -80.
  plant->PowerOn();
  EXPECT_EQ(totals->power_production, 80);
  EXPECT_EQ(plant->image_index, plant->image_base + 1);
  plant->PowerOff();
  plant->PowerOff();
  EXPECT_EQ(totals->power_production, 0);
  EXPECT_EQ(plant->status & kStatusPowerOn, 0);
}

}  // namespace
}  // namespace world

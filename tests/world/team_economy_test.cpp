// A team's economy totals from its units: yields, build costs, stores, power and mines.
#include "world/team_economy.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

constexpr int kMiningStation = 28;
constexpr int kHeavyPlant = 16;
constexpr int kPowerPlant = 21;
constexpr int kStorageUnit = 1;
constexpr int kTank = 38;
// Type 0 is a real unit, so zero cannot be used to mean that there is no type.
constexpr int kRadar = 0;

class TeamEconomyTest : public ::testing::Test {
 protected:
  // Dereferences without a null check, so the team must already have totals. UpdateTotals() is
  // expected to fill that same object, since a test keeps this reference across the call.
  Complex& Totals(int team) { return *teamUnitValues[team].Totals(); }
  UnitWorld world;
};

TEST_F(TeamEconomyTest, AMineYieldsMoreForAComputerTeamAtTheHigherOpponentLevels) {
  struct Case {
    uint8_t kind;
    int opponent;
    Point yield;
  };
  // In these pairs the first number is gold and the second material. At level 4 the yields fit a
  // fifth more, rounded down: 10 to 12, and 3 to 3.6, kept as 3. At level 5 they fit half more: 10
  // to 15, and 4.5 kept as 4. A human team gets the plain yield even at level 5.
  core::SmartPointer mine = UnitWorld::Make(kMiningStation, 2);
  Unit(mine)->raw_mining = 10;
  Unit(mine)->gold_mining = 3;
  for (const Case& c : {Case{kTeamLocalHuman, 5, {3, 10}}, Case{kTeamComputer, 3, {3, 10}},
                        Case{kTeamComputer, 4, {3, 12}}, Case{kTeamComputer, 5, {4, 15}}}) {
    teams[2].kind = c.kind;
    world.SetSetting(core::SettingKey::opponent, c.opponent);
    EXPECT_EQ(GetUnitTurnYield(*Unit(mine), false), c.yield) << int{c.kind} << " at " << c.opponent;
  }
}

TEST_F(TeamEconomyTest, ABuildingFactoryPaysItsBuildsCostAtItsRate) {
  // The cost is set in the neutral team's table although the factory belongs to team 0, because
  // build costs are read from there.
  world.Values(kNeutralTeam, kTank).build_cost_per_turn = 2;
  core::SmartPointer factory = UnitWorld::Make(kHeavyPlant, 0);
  UNITINFO& unit = *Unit(factory);
  const BuildEntry build{kTank, 3, 3};
  unit.build_list->Insert(&build, 0);
  // The build list already has an entry, so a queued build costs nothing until the status says the
  // factory is building.
  EXPECT_EQ(GetUnitTurnYield(unit, false), (Point{0, 0}));  // not building
  unit.status = kStatusBuilding;
  // The cost does not grow evenly with the rate. With a base of 2 a turn, rates 1, 2, 3 and 4
  // multiply it by 1, 4, 3 and 12, so rate 3 costs less than rate 2.
  for (const auto& [rate, cost] : {std::pair{1, 2}, std::pair{2, 8}, std::pair{3, 6}, std::pair{4, 24}}) {
    unit.build_rate = static_cast<int16_t>(rate);
    EXPECT_EQ(GetUnitTurnYield(unit, false), (Point{0, static_cast<int16_t>(-cost)})) << "rate " << rate;
  }
  // The rate is still 4 from the last round of the loop. With true as the second argument a build
  // in this state is left out; with false its full 24 is still charged.
  unit.orders = 4;
  unit.state = 10;  // its build is being cancelled
  EXPECT_EQ(GetUnitTurnYield(unit, true), (Point{0, 0}));
  EXPECT_EQ(GetUnitTurnYield(unit, false), (Point{0, -24}));
}

TEST_F(TeamEconomyTest, StoredPairsHoldOnlyMaterialAndGold) {
  core::SmartPointer store = UnitWorld::Make(kStorageUnit, 0);
  Unit(store)->storage = 6;
  world.Values(0, kStorageUnit).storage = 40;
  // The store was made before its capacity was set, so it is pointed at the team's current record
  // by hand. The totals test sets its values before placing units and needs no such step.
  Unit(store)->base_values = teamUnitValues[0].Current(kStorageUnit);
  EXPECT_EQ(GetUnitStoredPair(*Unit(store)), (Point{0, 6}));
  EXPECT_EQ(GetUnitCapacityPair(*Unit(store)), (Point{0, 40}));
  core::SmartPointer depot = UnitWorld::Make(2, 0);  // stores units, not amounts
  // The same storage field counts units here, so the 3 must not be reported as an amount of
  // material or gold.
  Unit(depot)->storage = 3;
  EXPECT_EQ(GetUnitStoredPair(*Unit(depot)), (Point{0, 0}));
}

TEST_F(TeamEconomyTest, UsablePowerIsWhatMaterialProductionFeedsInWholePlants) {
  world.Values(0, kPowerPlant).power = 80;
  Complex& totals = Totals(0);
  struct Case {
    int16_t production;
    int16_t capacity;
    int16_t usable;
  };
  // A plant of 80 power burns 8 material a turn. 17 material feeds two whole plants, 160 power,
  // cut to 100 when that is the capacity; 7 feeds none, so nothing is usable.
  for (const Case& c : {Case{17, 400, 160}, Case{17, 100, 100}, Case{7, 400, 0}, Case{0, 400, 0}}) {
    totals.material.production = c.production;
    totals.power_capacity = c.capacity;
    UpdateTeamPowerLimit(0);
    EXPECT_EQ(totals.power_usable, c.usable) << c.production << " of " << c.capacity;
  }
  world.Values(0, kPowerPlant).power = 0;  // no whole plants to count: the capacity stands
  // Production is still 0 and capacity 400 from the last case, so the zero rating skips the fuel
  // limit altogether and avoids a division by zero.
  UpdateTeamPowerLimit(0);
  EXPECT_EQ(totals.power_usable, 400);
}

TEST_F(TeamEconomyTest, TheTotalsAreRebuiltFromTheTeamsUnits) {
  world.Values(0, kPowerPlant).power = 20;
  // A negative power value is a draw; the totals report it as a positive consumption of 3.
  world.Values(0, kRadar).power = -3;
  world.Values(0, kStorageUnit).storage = 50;
  world.Values(kNeutralTeam, kMiningStation).build_cost_per_turn = 5;
  UNITINFO* plant = UnitWorld::Place(kPowerPlant, 0, 1, 1, 1);
  plant->status = kStatusPowerOn;
  UnitWorld::Place(kRadar, 0, 4, 1, 2);
  UNITINFO* store = UnitWorld::Place(kStorageUnit, 0, 6, 1, 3);
  store->storage = 12;
  UNITINFO* mine = UnitWorld::Place(kMiningStation, 0, 8, 1, 4);
  mine->raw_mining = 4;
  mine->gold_mining = 1;
  UNITINFO* builder = UnitWorld::Place(36, 0, 12, 1, 5);  // a constructor putting up a mine
  builder->status = kStatusBuilding;
  const BuildEntry build{kMiningStation, 14, 1};
  builder->build_list->Insert(&build, 0);
  builder->build_rate = 2;
  // This store and the next would each add 50 to the capacity, so the expected 50 shows that both
  // are left out.
  UnitWorld::Place(kStorageUnit, 1, 20, 20, 0x4001);  // another team's
  UnitWorld::Place(kStorageUnit, 0, 22, 20, 0xFFFF);  // no id: not counted
  Complex& totals = Totals(0);
  // Stored material is counted in 1/1280ths. The rebuild replaces the 99 whole units with the
  // store's 12 and keeps the 77: 126797 becomes 15437. The stale production and capacity below
  // must be overwritten, not added to.
  totals.material.storage = 1280 * 99 + 77;
  totals.material.production = 55;
  totals.power_capacity = 999;

  TeamUnitValues::UpdateTotals(0);

  EXPECT_EQ(totals.material.production, 4);
  EXPECT_EQ(totals.gold.production, 1);
  EXPECT_EQ(totals.material.storage, 12 * 1280 + 77);  // the fraction stays
  EXPECT_EQ(totals.material.capacity, 50);
  EXPECT_EQ(totals.power_capacity, 20);
  EXPECT_EQ(totals.power_production, 20);
  EXPECT_EQ(totals.power_consumption, 3);
  EXPECT_EQ(totals.mine_construction, 20);  // 5 a turn at rate 2
  EXPECT_EQ(totals.power_usable, 20);       // 4 material feed 40 power: capped at 20
}

TEST_F(TeamEconomyTest, ADisabledGeneratorGivesNoPowerButAConsumerStillDraws) {
  world.Values(0, kPowerPlant).power = 20;
  world.Values(0, kRadar).power = -3;
  UNITINFO* plant = UnitWorld::Place(kPowerPlant, 0, 1, 1, 1);
  UNITINFO* radar = UnitWorld::Place(kRadar, 0, 4, 1, 2);
  // The power bit stays set, so the disabled bit alone has to take the plant out of the capacity.
  plant->status = kStatusPowerOn | kStatusDisabled;
  radar->status = kStatusDisabled;
  TeamUnitValues::UpdateTotals(0);
  EXPECT_EQ(Totals(0).power_capacity, 0);
  EXPECT_EQ(Totals(0).power_consumption, 3);
  // The assignment replaces all the status bits, so this zero comes from being off the map and not
  // from the disabled bit used before.
  plant->status = kStatusOffMap;  // off the map: no capacity
  TeamUnitValues::UpdateTotals(0);
  EXPECT_EQ(Totals(0).power_capacity, 0);
}

}  // namespace
}  // namespace world

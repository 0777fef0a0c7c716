// A unit taking over its team's newer values.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

class UnitUpgradeTest : public ::testing::Test {
 protected:
  UnitUpgradeTest() {
    UnitValues& values = world.Values(0, kTank);
    values.hits = 20;
    values.armor = 10;
    values.attack = 8;
    values.speed = 6;
    held = UnitWorld::Make(kTank, 0, 2, 2, 5);
    Unit(held)->hits = 15;
    world.calls.clear();
  }

  // The team researches better values: a new current record with these hits and armor.
  UnitValues& Research(int hits, int armor) {
    auto* raised = new UnitValues(world.Values(0, kTank));
    raised->hits = static_cast<int16_t>(hits);
    raised->armor = static_cast<int16_t>(armor);
    teamUnitValues[0].currentValues[kTank] = raised;
    return *raised;
  }

  UnitWorld world;
  core::SmartPointer held;
};

TEST_F(UnitUpgradeTest, AUnitAsGoodAsItsTeamsValuesStaysAsItIs) {
  UNITINFO& tank = *Unit(held);
  const UnitValues* before = tank.BaseValues();
  tank.Upgrade();
  EXPECT_EQ(tank.BaseValues(), before);
  EXPECT_EQ(tank.hits, 15);
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(UnitUpgradeTest, TheUnitTakesTheCurrentValuesAndItsHitsRiseByTheGainInEffectiveHits) {
  UNITINFO& tank = *Unit(held);
  const UnitValues& current = Research(30, 10);
  tank.Upgrade();
  EXPECT_EQ(tank.BaseValues(), &current);  // the team's record itself, shared
  EXPECT_EQ(tank.effective_hits, 30);
  EXPECT_EQ(tank.hits, 25);
  // Coverage moves from the old values to the new: added with the new, the copy's taken away.
  EXPECT_EQ(CallsNamed(world.calls, "UpdateUnitScanMaps"),
            (testing_support::CallLog{"UpdateUnitScanMaps(5, 1)", "UpdateUnitScanMaps(5, 0)"}));
}

TEST_F(UnitUpgradeTest, AValueRaisedAboveTheTeamsIsKeptInARecordOfItsOwn) {
  UNITINFO& tank = *Unit(held);
  auto* own = new UnitValues(world.Values(0, kTank));
  own->armor = 14;  // bought for this unit alone
  tank.base_values = own;
  const UnitValues& current = Research(30, 12);
  tank.Upgrade();
  ASSERT_NE(tank.BaseValues(), &current);
  EXPECT_EQ(tank.BaseValues()->armor, 14);
  EXPECT_EQ(tank.BaseValues()->hits, 30);
  EXPECT_EQ(tank.BaseValues()->attack, 8);
  EXPECT_EQ(current.armor, 12);  // the team's record is untouched
  EXPECT_EQ(tank.hits, 25);
}

TEST_F(UnitUpgradeTest, AnExperiencedUnitKeepsItsLevelsBonusOnTheNewValues) {
  UNITINFO& tank = *Unit(held);
  tank.experience = 100;  // level 1: a tenth of the team's base values more
  tank.ApplyExperienceBonus(tank.GetExperienceLevel());
  const int16_t before = tank.effective_hits;
  Research(30, 10);
  tank.Upgrade();
  EXPECT_EQ(tank.effective_hits, before + 10);
  EXPECT_EQ(tank.hits, 25);
}

TEST_F(UnitUpgradeTest, TheSelectedUnitsPanelIsRedrawn) {
  GameScreenState().SelectedUnit = held;
  Research(30, 10);
  Unit(held)->Upgrade();
  EXPECT_NE(GameScreenState().deferredEvents.flags & kDeferredStatusPanel, 0u);
}

}  // namespace
}  // namespace world

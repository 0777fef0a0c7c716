// Unit names: Roman numerals, the upgrade mark, the name shown and renaming.
#include "world/unit_names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

TEST(RomanNumeralTest, WritesHundredsTensAndUnitsWithTheSubtractingPairsAndAnyNumberOfThousands) {
  struct Case {
    int number;
    const char* text;
  };
  // Pairs such as CM and XC are written as one step: 1999 is M, CM, XC, IX. Thousands simply
  // repeat M, so 4000 has four of them, and zero or a negative number gives an empty string.
  const Case cases[] = {{1, "I"},     {3, "III"},     {4, "IV"},   {5, "V"},    {8, "VIII"},       {9, "IX"},
                        {14, "XIV"},  {40, "XL"},     {90, "XC"},  {400, "CD"}, {900, "CM"},       {1000, "M"},
                        {1999, "MCMXCIX"}, {3888, "MMMDCCCLXXXVIII"}, {4000, "MMMM"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(RomanNumeral(c.number), c.text) << c.number;
  }
}

class UnitNamesTest : public ::testing::Test {
 protected:
  UnitNamesTest() {
    // A reference into the world's table: changing it sets the base that marks are measured from.
    // With hits at 100, one point is one percent.
    UnitValues& neutral = world.Values(kNeutralTeam, kTank);  // team 6's base values
    neutral.attack = 10;
    neutral.hits = 100;
    neutral.armor = 10;
    neutral.scan = 5;
  }

  // A tank of team 0 whose own values are team 6's with these changed.
  core::SmartPointer Tank(int attack, int hits, int armor, int scan) {
    // Starting from a copy means that nothing but the four values below can differ from the base.
    auto* values = new UnitValues(world.Values(kNeutralTeam, kTank));
    values->attack = static_cast<int16_t>(attack);
    values->hits = static_cast<int16_t>(hits);
    values->armor = static_cast<int16_t>(armor);
    values->scan = static_cast<int16_t>(scan);
    core::SmartPointer tank = UnitWorld::Make(kTank, 0);
    Unit(tank)->base_values = values;
    // The number shown after the type name of a unit that has no name of its own.
    Unit(tank)->unit_id = 3;
    return tank;
  }

  UnitWorld world;
};

TEST_F(UnitNamesTest, TheMarkRisesByOneForEveryTwentyPercentGainedOverTheNeutralBaseValues) {
  struct Case {
    const char* what;
    int attack, hits, armor, scan;
    int mark;
  };
  // The percentages are added up before they are divided by 20, and the mark starts at 1. Attack
  // 12 and hits 120 give 20 + 20 = 40, so mark 3. A sum below zero still gives 1. An attack of 0
  // is left out of the sum; counted as a loss of 100, it would cancel the gain of 40.
  const Case cases[] = {
      {"no gain", 10, 100, 10, 5, 1},
      {"19 percent", 10, 119, 10, 5, 1},
      {"20 percent", 10, 120, 10, 5, 2},
      {"40 percent over two values", 12, 120, 10, 5, 3},
      {"a loss counts against a gain", 14, 80, 10, 5, 2},  // 40 - 20
      {"a loss alone", 5, 100, 10, 5, 1},
      {"a value of 0 is passed over", 0, 140, 10, 5, 3},
  };
  for (const Case& c : cases) {
    // The temporary pointer lives to the end of the whole expression, so the tank still exists
    // while its mark is worked out.
    EXPECT_EQ(UpgradeMark(*Unit(Tank(c.attack, c.hits, c.armor, c.scan))), c.mark) << c.what;
  }
  EXPECT_EQ(UpgradeMark(*Unit(UnitWorld::Make(-5, 0))), 1);  // no values at all
}

TEST_F(UnitNamesTest, APlayersUnitIsShownWithItsMarkAndANeutralOneWithItsNameOnly) {
  const std::string type = UnitTypeName(kTank);
  core::SmartPointer plain = Tank(10, 100, 10, 5);
  EXPECT_EQ(Unit(plain)->GetName(), type + " 3");
  EXPECT_EQ(Unit(plain)->GetDisplayName(), "Mk I " + type + " 3");

  core::SmartPointer named = Tank(12, 120, 10, 5);
  // A given name replaces both the type and the number, while the mark stays in front.
  Unit(named)->SetName("Rex");
  EXPECT_EQ(Unit(named)->GetDisplayName(), "Mk III Rex");

  core::SmartPointer creature = UnitWorld::Make(kKnib, kNeutralTeam);
  Unit(creature)->unit_id = 7;
  EXPECT_EQ(Unit(creature)->GetDisplayName(), std::string(UnitTypeName(kKnib)) + " 7");
}

TEST_F(UnitNamesTest, AnEmptyOrMissingNameLeavesTheUnitWithoutOne) {
  core::SmartPointer tank = Tank(10, 100, 10, 5);
  UNITINFO& unit = *Unit(tank);
  unit.SetName("Old Faithful");
  EXPECT_EQ(unit.name, "Old Faithful");
  unit.SetName("");
  EXPECT_TRUE(unit.name.empty());
  // Named again so that the null pointer has something to clear.
  unit.SetName("Rex");
  unit.SetName(nullptr);
  EXPECT_TRUE(unit.name.empty());
  EXPECT_EQ(unit.GetName(), std::string(UnitTypeName(kTank)) + " 3");
}

}  // namespace
}  // namespace world

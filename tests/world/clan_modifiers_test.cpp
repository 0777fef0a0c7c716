// Clan modifiers: what each attribute word does to a record, and a clan's lines read from the
// clan attribute file.
#include "world/clan_modifiers.h"

#include <gtest/gtest.h>

#include "core/resource_archive.h"
#include "tests/support/test_world.h"
#include "tools/resource_writer.h"

namespace world {
namespace {

TEST(ApplyClanModifier, EachAttributeChangesItsField) {
  struct Case {
    int attribute;
    int value;
    int16_t UnitValues::*field;  // null: the reload allowance
    int expected;
  };
  // Every field starts at 10 (the allowance too).
  const Case cases[] = {
      {0, 5, &UnitValues::turns, 5},            // turns are replaced
      {1, 4, &UnitValues::hits, 18},            // hits take twice the number
      {2, 3, &UnitValues::armor, 13},
      {3, -2, &UnitValues::attack, 8},
      {4, 2, nullptr, 12},                      // reload: the move-and-fire allowance
      {5, 1, &UnitValues::speed, 11},
      {6, 1, &UnitValues::range, 11},
      {7, 1, &UnitValues::rounds, 11},
      {8, 4, &UnitValues::scan, 14},
      {9, 20, &UnitValues::storage, 30},
      {11, 1, &UnitValues::attack_radius, 11},  // disable
      {12, 6, &UnitValues::agent_adjust, 16},   // a word that is none of the others
  };
  for (const Case& c : cases) {
    UnitValues values;
    for (int16_t* field :
         {&values.turns, &values.hits, &values.armor, &values.attack, &values.speed, &values.range,
          &values.rounds, &values.scan, &values.storage, &values.attack_radius,
          &values.agent_adjust}) {
      *field = 10;
    }
    values.move_and_fire = 10;
    ApplyClanModifier(values, c.attribute, c.value);
    const int got = c.field != nullptr ? values.*c.field : values.move_and_fire;
    EXPECT_EQ(got, c.expected) << "attribute " << c.attribute;
  }
}

TEST(ApplyClanModifier, AreaAndUnknownNumbersChangeNothing) {
  for (int attribute : {10, 13, -1}) {
    UnitValues values;
    values.hits = 5;
    ApplyClanModifier(values, attribute, 3);
    UnitValues untouched;
    untouched.hits = 5;
    EXPECT_TRUE(values.IsAtLeast(untouched) && untouched.IsAtLeast(values)) << attribute;
    EXPECT_EQ(values.attack_radius, 0) << attribute;
    EXPECT_EQ(values.agent_adjust, 0) << attribute;
    EXPECT_EQ(values.turns, 0) << attribute;
  }
}

TEST(ApplyClanModifiers, AClansLineIsAppliedInOrder) {
  testing_support::TestWorld world;
  tools::ResourceFileWriter file;
  file.Add("CLANATRB", core::kResourceKindText,
           tools::WriteTextResource("[Clan C]\n"
                                    "Name=Test\n"
                                    "Tank=+1 range, 5 turns\n"
                                    "Scout=+4 hits\n"));
  world.UseResourceFile(file.Build());

  UnitValues tank;
  tank.range = 3;
  tank.turns = 10;
  ApplyClanModifiers(tank, 3, 38);
  EXPECT_EQ(tank.range, 4);
  EXPECT_EQ(tank.turns, 5);

  UnitValues scout;
  scout.hits = 24;
  ApplyClanModifiers(scout, 3, 37);
  EXPECT_EQ(scout.hits, 32);

  UnitValues other;  // another clan, and a type without a line
  other.hits = 24;
  ApplyClanModifiers(other, 2, 37);
  ApplyClanModifiers(other, 3, 39);
  EXPECT_EQ(other.hits, 24);
}

}  // namespace
}  // namespace world

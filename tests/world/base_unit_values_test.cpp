// The base unit values text: its comments and line ends, blanks between numbers, lines of any
// length, and types it does not cover.
#include "world/base_unit_values.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_world.h"

namespace world {
namespace {

struct Fields {
  int turns, cost, hits, armor, shields, attack, moveAndFire, speed, range, rounds, scan, storage,
      power, area, experience;
};

Fields Of(const UnitValues& v) {
  return {v.turns, v.build_cost_per_turn, v.hits, v.armor, v.shields, v.attack, v.move_and_fire,
          v.speed, v.range, v.rounds, v.scan, v.storage, v.power, v.attack_radius,
          v.experience_multiplier};
}

bool operator==(const Fields& a, const Fields& b) {
  return a.turns == b.turns && a.cost == b.cost && a.hits == b.hits && a.armor == b.armor &&
         a.shields == b.shields && a.attack == b.attack && a.moveAndFire == b.moveAndFire &&
         a.speed == b.speed && a.range == b.range && a.rounds == b.rounds && a.scan == b.scan &&
         a.storage == b.storage && a.power == b.power && a.area == b.area &&
         a.experience == b.experience;
}

void PrintTo(const Fields& f, std::ostream* out) {
  *out << f.turns << ' ' << f.cost << ' ' << f.hits << ' ' << f.armor << ' ' << f.shields << ' '
       << f.attack << ' ' << f.moveAndFire << ' ' << f.speed << ' ' << f.range << ' ' << f.rounds
       << ' ' << f.scan << ' ' << f.storage << ' ' << f.power << ' ' << f.area << ' '
       << f.experience;
}

const Fields kDefaults = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};

class BaseUnitValuesTest : public testing::Test {
 protected:
  testing_support::TestWorld world_;
  TeamUnitValues table_;
};

TEST_F(BaseUnitValuesTest, CommentsLineEndsAndBlanksDoNotChangeWhatIsRead) {
  const std::string text =
      "; unit values\r\n"
      "\r\n"
      ";Trn Cst Hit\r\n"
      "   4   6  20   4   0   0   0   0   0   0  14   0  -1   0  10\r\n"
      "3 5 24 6 0 0 0 0 0 0 2 100 0 0 10\n"
      "    \t \r\n"  // blanks only: a comment, not a type of zeros
      "\t5\t8 30  6 0 0 0 0 0 0 3 8 -1 0 10\r\n"
      "4 8 30 8 0 14 1 7 4 1 4 0 0 0 10";  // no line end after the last line
  ReadBaseUnitValues(text, table_);
  EXPECT_EQ(Of(*table_.Base(0)), (Fields{4, 6, 20, 4, 0, 0, 0, 0, 0, 0, 14, 0, -1, 0, 10}));
  EXPECT_EQ(Of(*table_.Base(1)), (Fields{3, 5, 24, 6, 0, 0, 0, 0, 0, 0, 2, 100, 0, 0, 10}));
  EXPECT_EQ(Of(*table_.Base(2)), (Fields{5, 8, 30, 6, 0, 0, 0, 0, 0, 0, 3, 8, -1, 0, 10}));
  EXPECT_EQ(Of(*table_.Base(3)), (Fields{4, 8, 30, 8, 0, 14, 1, 7, 4, 1, 4, 0, 0, 0, 10}));
  EXPECT_EQ(table_.Base(3)->agent_adjust, 0);
  EXPECT_EQ(table_.Base(3)->training, 0);
  EXPECT_EQ(table_.Base(3)->missionFlags, 0);
}

TEST_F(BaseUnitValuesTest, ColumnsMapToTheirFields) {
  ReadBaseUnitValues("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n", table_);
  EXPECT_EQ(Of(*table_.Base(0)), (Fields{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

// A line may be of any length; numbers beyond 16 bits are held at its limits and words that are
// no numbers read as 0.
TEST_F(BaseUnitValuesTest, LongLinesOddWordsAndShortLines) {
  const std::string longLine = std::string(150, ' ') + "7 " + std::string(120, ' ') +
                               "99999 -99999 x12 3";
  ReadBaseUnitValues(longLine + "\n9 9\n", table_);
  EXPECT_EQ(Of(*table_.Base(0)), (Fields{7, 32767, -32768, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Of(*table_.Base(1)), (Fields{9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Types the text has no line for get fresh default records, never a null and never the record of
// an earlier game (which carries that game's clan modifiers).
TEST_F(BaseUnitValuesTest, TypesWithoutALineGetDefaults) {
  UnitValues* old = new UnitValues;
  old->hits = 99;
  table_.baseValues[5] = old;
  const char text[] = "1 1 1\n2 2 2\n";  // read with its NUL, which ends the text
  ReadBaseUnitValues(std::string_view(text, sizeof text), table_);
  EXPECT_EQ(table_.Base(1)->hits, 2);
  for (int type = 2; type < kUnitTypeCount; ++type) {
    ASSERT_NE(table_.Base(type), nullptr) << type;
    EXPECT_EQ(Of(*table_.Base(type)), kDefaults) << type;
  }
}

TEST_F(BaseUnitValuesTest, OnlyTheFirst141DataLinesAreRead) {
  std::string text;
  for (int line = 0; line < kUnitTypeCount + 5; ++line) {
    text += std::to_string(line) + "\n";
  }
  ReadBaseUnitValues(text, table_);
  EXPECT_EQ(table_.Base(0)->turns, 0);
  EXPECT_EQ(table_.Base(140)->turns, 140);
}

TEST_F(BaseUnitValuesTest, TheSampleResourceHoldsEveryType) {
  world_.UseSampleResources();
  ParseBaseUnitValues(table_);
  // Tank: 4 turns, 8 a turn, 30 hits, armor 8, attack 14, move and fire, speed 7, range 4.
  EXPECT_EQ(Of(*table_.Base(38)), (Fields{4, 8, 30, 8, 0, 14, 1, 7, 4, 1, 4, 0, 0, 0, 10}));
  // Snow Devil, the last line.
  EXPECT_EQ(Of(*table_.Base(140)), (Fields{0, 0, 14, 2, 0, 8, 1, 6, 1, 1, 4, 0, 0, 0, 10}));
}

TEST_F(BaseUnitValuesTest, MissingResourceGivesDefaults) {
  ParseBaseUnitValues(table_);
  for (int type = 0; type < kUnitTypeCount; ++type) {
    ASSERT_NE(table_.Base(type), nullptr) << type;
    EXPECT_EQ(Of(*table_.Base(type)), kDefaults) << type;
  }
}

}  // namespace
}  // namespace world

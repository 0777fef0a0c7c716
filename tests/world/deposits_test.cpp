// Deposits: the records behind the grid, counting a site, the mine search, the drawn amounts and
// the saved form.
#include "world/deposits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

// Checks the deposit records together with the grid of indexes that points into them. Add and
// Survey set up squares on a small map with one air-only corner, and the tests then look deposits
// up, count them at a site, draw their amounts, or save and read them. The mine search shares the
// map but uses units instead of records. Record 0 is a blank one that stands for no deposit, so
// real deposits start at index 1.
class DepositsTest : public ::testing::Test {
 protected:
  DepositsTest() {
    world.UseMap({"....#", ".....", "....."});
    // The blank record has to be there before the first Add, which would otherwise hand out index
    // 0, the number that means no deposit.
    deposits.assign(1, MineralInfo{});
  }

  // A deposit on the square, its index written into the grid.
  static MineralInfo& Add(int x, int y, int32_t kind, uint8_t amount) {
    // The size before the push is the index the new record will get, so this line has to come
    // first.
    worldMap.depositIndexGrid.Cell(x, y) = static_cast<uint8_t>(deposits.size());
    deposits.push_back({kind, kDepositReserve, static_cast<int16_t>(x), static_cast<int16_t>(y), amount, nullptr});
    // Use the reference before the next Add, since a growing container may move its records.
    return deposits.back();
  }

  // Each team has one bit in a square's survey cell, so team 2 sets 4 and leaves the other teams'
  // bits alone.
  static void Survey(int team, int x, int y) { worldMap.surveyGrid.Cell(x, y) |= static_cast<uint8_t>(1 << team); }

  UnitWorld world;
};

TEST_F(DepositsTest, ASquaresDepositIsTheRecordItsGridIndexNames) {
  MineralInfo& gold = Add(1, 2, kDepositGold, 3);
  EXPECT_EQ(DepositAt(1, 2), &gold);
  EXPECT_EQ(DepositAt(2, 2), nullptr);  // index 0: no deposit, never the blank record
  EXPECT_EQ(DepositAt(-1, 2), nullptr);
  EXPECT_EQ(DepositAt(5, 0), nullptr);
  worldMap.depositIndexGrid.Cell(3, 0) = 9;  // past the records, as a damaged save may have it
  EXPECT_EQ(DepositAt(3, 0), nullptr);
}

TEST_F(DepositsTest, ASiteCountsTheSurveyedDepositsOfItsSquaresOnTheMap) {
  Add(0, 0, kDepositGold, 3);
  Add(1, 0, kDepositMaterial, 5);
  Add(1, 1, kDepositMaterial, 2);
  Add(4, 2, kDepositMaterial, 7);  // the bottom-right corner
  Add(4, 0, kDepositGold, 9);      // an air-only square
  struct Case {
    const char* what;
    int x;
    int y;
    bool allSquares;
    int material;
    int gold;
  };
  // A site is the 2 x 2 squares from (x, y) on. At (0, 0) that gives material 5 + 2 = 7 and gold
  // 3. At (4, 2) three of the four squares lie off the map and are skipped, and at (3, 0) the 9
  // gold on the air-only square is left out.
  const Case cases[] = {
      {"gold and material, all squares", 0, 0, true, 7, 3},
      {"nothing surveyed", 0, 0, false, 0, 0},
      {"the map's corner", 4, 2, true, 7, 0},
      {"the map's last column", 3, 1, true, 7, 0},
      {"air only never counts", 3, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that both results are written even when the count is zero.
    int16_t material = -1;
    int16_t gold = -1;
    CountDepositsAtSite(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), material, gold, c.allSquares, 2);
    EXPECT_EQ(material, c.material) << c.what;
    EXPECT_EQ(gold, c.gold) << c.what;
  }
  Survey(2, 1, 0);
  Survey(2, 0, 0);
  // Another team's survey does not help team 2, so the 2 material on (1, 1) is missing from its
  // count: 5 and not 7.
  Survey(3, 1, 1);
  int16_t material = 0;
  int16_t gold = 0;
  CountDepositsAtSite(0, 0, material, gold, 0, 2);
  EXPECT_EQ(material, 5);
  EXPECT_EQ(gold, 3);
}

TEST_F(DepositsTest, AMineSearchCoversTheBoxRoundTheUnitAndShowsEnemyMines) {
  UNITINFO* sweeper = UnitWorld::Place(kTank, 1, 4, 1, 1);
  UNITINFO* enemyMine = UnitWorld::Place(kLandMine, 0, 3, 2, 2);
  UNITINFO* ownMine = UnitWorld::Place(kLandMine, 1, 3, 1, 3);
  UNITINFO* farMine = UnitWorld::Place(kLandMine, 0, 0, 1, 4);
  // Drops the calls logged while the units were placed.
  world.calls.clear();
  // The sweeper at (4, 1) with a range of 1 covers columns 3 to 5 and rows 0 to 2; column 5 is off
  // the map.
  ScanAroundUnitForMines(sweeper, 1);
  // (3, 0) to (4, 2) on the map, without the air-only square (4, 0).
  EXPECT_EQ(CallsNamed(world.calls, "MarkAISquareMineChecked"),
            (CallLog{"MarkAISquareMineChecked(3, 0, 1)", "MarkAISquareMineChecked(3, 1, 1)",
                     "MarkAISquareMineChecked(4, 1, 1)", "MarkAISquareMineChecked(3, 2, 1)",
                     "MarkAISquareMineChecked(4, 2, 1)"}));
  EXPECT_EQ(enemyMine->visible_to[1], 1);
  EXPECT_EQ(farMine->visible_to[1], 0);
  // Team 1's own mine lies inside the box too, but the search must not show it to team 0.
  EXPECT_EQ(ownMine->visible_to[0], 0);
}

TEST_F(DepositsTest, TheAmountsOfTheSurveyedSquaresInViewAreDrawnInTheirKindsColour) {
  // A map 5 squares wide has 6 corners in each row, so this is corner 2 of corner row 2.
  worldMap.cornerHeights[2 * 6 + 2] = 12;  // the bottom-left corner of square (2, 1)
  Add(2, 1, kDepositGold, 4);
  Add(3, 1, kDepositMaterial, 6);
  Add(1, 1, kDepositMaterial, 0);  // nothing to show
  Add(0, 1, kDepositMaterial, 5);  // left of the view
  Add(4, 1, kDepositMaterial, 1);  // right of it
  for (int x = 0; x < 5; ++x) {
    Survey(0, x, 1);
  }
  world.screen.mainView = {1, 1, 1, 0, 3, 2};  // pass square (0, 0) is map square (1, 1)
  // Pass columns -1 to 3 are map columns 0 to 4, wider than the view, so the squares on both sides
  // have to be left out by the drawing itself.
  DrawDepositAmounts(0, -1, 0, 4);
  // Labels sit at the square's centre on the map: (2, 1) gives 2 * 64 + 32 = 160 and 64 + 32 = 96.
  // The third number is 3 on the raised square and 0 on the flat one.
  EXPECT_EQ(CallsNamed(world.calls, "DrawMapLabel"),
            (CallLog{"DrawMapLabel(160, 96, 3, 64, 4, gold)", "DrawMapLabel(224, 96, 0, 64, 6, material)"}));
  world.calls.clear();
  DrawDepositAmounts(1, -1, 0, 4);  // team 1 surveyed nothing
  EXPECT_TRUE(world.calls.empty());
  revealAll = true;
  // The end column is not included, so only pass column 1, map square (2, 1), is drawn. With
  // revealAll set, team 1 needs no survey.
  DrawDepositAmounts(1, 1, 0, 2);
  EXPECT_EQ(world.calls, (CallLog{"DrawMapLabel(160, 96, 3, 64, 4, gold)"}));
  world.calls.clear();
  DrawDepositAmounts(1, 0, 2, 4);  // map row 3 lies below the view
  EXPECT_TRUE(world.calls.empty());
}

TEST_F(DepositsTest, ARemovedUnitMinesNoDepositAnyMore) {
  core::SmartPointer station = UnitWorld::Make(kMiningStation, 0, 1, 1);
  Add(1, 1, kDepositMaterial, 3).mine = station;
  // Two deposits share the station, so forgetting must go through all records and not stop at the
  // first match.
  Add(2, 1, kDepositMaterial, 3).mine = station;
  Add(1, 2, kDepositMaterial, 3);
  ForgetDepositMine(world_test::Unit(station));
  for (const MineralInfo& deposit : deposits) {
    EXPECT_EQ(deposit.mine, 0);
  }
  // Only the test's own pointer is left, so both deposits gave up their hold on the station.
  EXPECT_EQ(station->refs, 1);
}

TEST_F(DepositsTest, TheRecordsSurviveTheSavedFormWithTheirMine) {
  core::SmartPointer station = UnitWorld::Make(kMiningStation, 0, 1, 1, 21);
  Add(1, 1, kDepositMaterial, 3).mine = station;
  Add(3, 2, kDepositGold, 8);
  deposits[2].reserve = 99;
  const world_test::Bytes bytes = world_test::SavedBytes([](core::SmartFileWriter& writer) { WriteDeposits(writer); });
  ASSERT_FALSE(bytes.empty());
  // The count takes two bytes, low byte first: two deposits and the blank record.
  EXPECT_EQ(bytes[0], 3);  // the count, blank record included
  EXPECT_EQ(bytes[1], 0);
  deposits.clear();
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  ASSERT_TRUE(ReadDeposits(reader));
  ASSERT_EQ(deposits.size(), 3u);
  EXPECT_EQ(deposits[0].kind, kDepositNone);
  EXPECT_EQ(deposits[1].kind, kDepositMaterial);
  EXPECT_EQ(deposits[1].amount, 3);
  // The mine comes back as a unit object through the record, recognised here by its id of 21.
  EXPECT_EQ(static_cast<UNITINFO*>(deposits[1].mine.Get())->id, 21);
  EXPECT_EQ(deposits[2].x, 3);
  EXPECT_EQ(deposits[2].y, 2);
  EXPECT_EQ(deposits[2].kind, kDepositGold);
  EXPECT_EQ(deposits[2].reserve, 99);
  EXPECT_EQ(deposits[2].mine, 0);
}

TEST_F(DepositsTest, ADamagedSavedFormChangesNothing) {
  Add(1, 1, kDepositMaterial, 3);
  const world_test::Bytes good = world_test::SavedBytes([](core::SmartFileWriter& writer) { WriteDeposits(writer); });
  core::SmartPointer values = new UnitValues;
  // Laid out like a valid record up to the mine, where it holds a UnitValues object instead of a
  // unit.
  const world_test::Bytes wrongClass = world_test::SavedBytes([&values](core::SmartFileWriter& writer) {
    writer.WriteShort(1);
    writer.WriteShort(0);
    writer.WriteShort(0);
    writer.WriteInt(kDepositMaterial);
    writer.WriteShort(0);
    writer.WriteByte(1);
    writer.WriteObject(static_cast<UnitValues*>(values.Get()));
  });
  const world_test::Bytes tooMany = world_test::SavedBytes([](core::SmartFileWriter& writer) {
    // The count includes the blank record, so this is one more than kMaxDeposits deposits and the
    // blank need. The records themselves are well formed.
    writer.WriteShort(kMaxDeposits + 2);
    for (int i = 0; i < kMaxDeposits + 2; ++i) {
      // The length is given because the text contains zero bytes, which would otherwise end it
      // early.
      writer.WriteBytes("\0\0\0\0\1\0\0\0\0\0\1\0\0", 13);  // at (0, 0), material, amount 1, no mine
    }
  });
  // In turn: the last byte cut off, a mine of the wrong class, too many records, and no data at
  // all.
  const std::vector<world_test::Bytes> damaged = {
      world_test::Bytes(good.begin(), good.end() - 1), wrongClass, tooMany, {}};
  for (const world_test::Bytes& bytes : damaged) {
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    EXPECT_FALSE(ReadDeposits(reader)) << bytes.size();
    // Still the blank record and the one added above. A read that fails partway must not have
    // replaced or cleared the records already there.
    ASSERT_EQ(deposits.size(), 2u);
    EXPECT_EQ(deposits[1].amount, 3);
  }
}

}  // namespace
}  // namespace world

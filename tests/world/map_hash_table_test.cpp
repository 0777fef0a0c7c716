// The square hash: units by square, their order on a square, and the saved form.
#include "world/map_hash_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"

namespace world {
namespace {

using world_test::Bytes;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;
constexpr int kLargeTape = 7;
constexpr int kPowerPlant = 21;
constexpr int kHeavyPlant = 16;  // 2 x 2

// Walks the list of one square from front to back, so the result shows the order as well as the
// units. A square without an entry answers nullptr and gives an empty list.
std::vector<int> IdsAt(const MapHashTable& table, int x, int y) {
  std::vector<int> ids;
  for (core::ListNode* node = table.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)); node != nullptr;
       node = node->Next()) {
    ids.push_back(ListUnit(node)->id);
  }
  return ids;
}

class MapHashTableTest : public ::testing::Test {
 protected:
  UnitWorld world;
  // Declared after the world, so the table is destroyed first and lets go of its units while the
  // world still exists.
  MapHashTable table{kUnitHashBuckets};
};

TEST_F(MapHashTableTest, FiveHundredTwelveBucketsAreHalvedTwiceForTheShift) {
  EXPECT_EQ(table.bucketCount, 512);
  // 512 is halved to 256 and then to 128, where it stops, so the shift is 2. 128 needs no halving,
  // and 1024 needs three.
  EXPECT_EQ(table.shift, 2);
  EXPECT_EQ(MapHashTable(128).shift, 0);
  EXPECT_EQ(MapHashTable(1024).shift, 3);
}

TEST_F(MapHashTableTest, ATwoByTwoUnitStandsOnFourSquaresAndLeavesThemAllAtOnce) {
  core::SmartPointer plant = UnitWorld::Make(kHeavyPlant, 0, 10, 20, 1);
  table.AddUnit(Unit(plant), true);
  for (const auto& [x, y] : {std::pair{10, 20}, std::pair{11, 20}, std::pair{10, 21}, std::pair{11, 21}}) {
    EXPECT_EQ(IdsAt(table, x, y), std::vector<int>{1}) << x << ", " << y;
  }
  EXPECT_TRUE(IdsAt(table, 12, 20).empty());
  // One reference is held by the local pointer and one by each of the four squares. Back at 1
  // after the removal, no square still holds the plant.
  EXPECT_EQ(plant->refs, 5);
  table.RemoveUnit(Unit(plant));
  for (const auto& [x, y] : {std::pair{10, 20}, std::pair{11, 20}, std::pair{10, 21}, std::pair{11, 21}}) {
    EXPECT_EQ(table.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y)), nullptr);
  }
  EXPECT_EQ(plant->refs, 1);
}

TEST_F(MapHashTableTest, TapesGoInFrontWhateverTheyAskAndOthersWhereTheyAsk) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 4, 4, 1);
  core::SmartPointer tape = UnitWorld::Make(kLargeTape, 0, 4, 4, 2);
  core::SmartPointer second = UnitWorld::Make(kTank, 0, 4, 4, 3);
  core::SmartPointer last = UnitWorld::Make(kPowerPlant, 0, 4, 4, 4);
  // The list grows as 1, then 2 1, then 3 2 1, then 3 2 1 4. The tape's request for the back is
  // overruled, but a later unit asking for the front still goes before it.
  table.AddAt(Unit(tank), 4, 4, true);
  table.AddAt(Unit(tape), 4, 4, true);     // a tape asking for the back goes to the front
  table.AddAt(Unit(second), 4, 4, false);  // in front of the tape
  table.AddAt(Unit(last), 4, 4, true);
  EXPECT_EQ(IdsAt(table, 4, 4), (std::vector<int>{3, 2, 1, 4}));
  table.RemoveAt(Unit(tape), 4, 4);
  EXPECT_EQ(IdsAt(table, 4, 4), (std::vector<int>{3, 1, 4}));
  for (const core::SmartPointer* unit : {&second, &tank, &last}) {
    table.RemoveAt(Unit(*unit), 4, 4);
  }
  EXPECT_EQ(table.FindAt(4, 4), nullptr);
  // Looking at the buckets themselves catches an empty square entry left behind, which FindAt
  // alone might not show.
  for (const core::SmartList& bucket : table.buckets) {
    EXPECT_EQ(bucket.count, 0);  // the square's entry went with its last unit
  }
}

TEST_F(MapHashTableTest, SquaresOffTheMapsTopOrLeftAreNeverHashed) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, -1, 3, 1);
  table.AddUnit(Unit(tank), true);
  table.AddAt(Unit(tank), 3, -5, true);
  EXPECT_EQ(table.FindAt(-1, 3), nullptr);
  EXPECT_EQ(table.FindAt(3, -5), nullptr);
  // Removing a unit from a square it was never added to must leave its references alone; the count
  // stays at the one held here.
  table.RemoveAt(Unit(tank), -1, 3);
  EXPECT_EQ(tank->refs, 1);
}

TEST_F(MapHashTableTest, SavingAndLoadingKeepsTheOrderOnEverySquareAndTheBuckets) {
  // Three units share square (7, 7) to test the order. Two ids are above 32767, so reading them
  // back as signed 16-bit numbers would show up in the comparison.
  core::SmartPointer units[] = {UnitWorld::Make(kTank, 0, 7, 7, 11), UnitWorld::Make(kTank, 4, 7, 7, 40000),
                                UnitWorld::Make(kTank, 1, 7, 7, 8193), UnitWorld::Make(kHeavyPlant, 5, 30, 2, 45000)};
  for (const core::SmartPointer& unit : units) {
    table.AddUnit(Unit(unit), true);
  }
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { table.FileSave(writer); });

  core::SmartFileReader reader;
  reader.OpenMemory(saved.data(), saved.size());
  // Built with 16 buckets on purpose: the 512 buckets and the shift of 2 checked below can then
  // only come from the saved data.
  MapHashTable loaded(16);
  ASSERT_TRUE(loaded.FileLoad(reader));
  EXPECT_EQ(loaded.bucketCount, 512);
  EXPECT_EQ(loaded.shift, 2);
  EXPECT_EQ(IdsAt(loaded, 7, 7), (std::vector<int>{11, 40000, 8193}));
  EXPECT_EQ(IdsAt(loaded, 31, 3), std::vector<int>{45000});
  for (int bucket = 0; bucket < 512; ++bucket) {
    EXPECT_EQ(loaded.buckets[bucket].count, table.buckets[bucket].count) << bucket;
  }
  // The four squares of the plant hold one unit, read once.
  EXPECT_EQ(loaded.FindAt(30, 2)->payload.Get(), loaded.FindAt(31, 3)->payload.Get());
}

TEST_F(MapHashTableTest, DamagedSavesChangeNothing) {
  core::SmartPointer tank = UnitWorld::Make(kTank, 0, 7, 7, 11);
  table.AddUnit(Unit(tank), true);
  const Bytes good = world_test::SavedBytes([&](core::SmartFileWriter& writer) { table.FileSave(writer); });
  // Bucket (7 << 2 ^ 7) % 512 = 27 holds the one entry: its counts start at 4 + 2 * 27.
  const size_t entry = 4 + 2 * 27;
  // Overwrites one 16-bit field, low byte first, in a copy, so each damaged save differs from the
  // good one in a single value. The file starts with the bucket count at 0 and the shift at 2,
  // followed by the buckets.
  auto patched = [&](size_t at, int16_t value) {
    Bytes bytes = good;
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8 & 0xFF);
    return bytes;
  };
  // An empty table's save: a shift alone decides there.
  Bytes shiftedTooFar = world_test::SavedBytes(
      [&](core::SmartFileWriter& writer) { MapHashTable(kUnitHashBuckets).FileSave(writer); });
  // This is the low byte of the shift, which was 2. The high byte is already 0, so the field now
  // reads 16.
  shiftedTooFar[2] = 16;
  // Within the entry's bucket, the fields lie at these offsets: the number of entries at 0, x at
  // 2, the number of units at 6 and the first unit at 8. With x changed to 8 the square belongs in
  // bucket (8 << 2 ^ 7) % 512 = 39, not 27 where it is stored.
  const std::vector<std::pair<const char*, Bytes>> damaged = {
      {"no buckets", patched(0, 0)},
      {"negative buckets", patched(0, -3)},
      {"negative shift", patched(2, -1)},
      {"shift beyond 15", shiftedTooFar},
      {"negative entries", patched(entry, -1)},
      {"negative x", patched(entry + 2, -7)},
      {"entry in the wrong bucket", patched(entry + 2, 8)},
      {"empty entry", patched(entry + 6, 0)},
      {"cut short", Bytes(good.begin(), good.end() - 3)},
      {"a null unit", patched(entry + 8, 0)},
  };
  for (const auto& [name, bytes] : damaged) {
    MapHashTable kept(kUnitHashBuckets);
    // The table already holds a unit when the bad data is read. A load that emptied or resized it
    // before finding the damage would lose unit 99 or change the bucket count.
    core::SmartPointer other = UnitWorld::Make(kTank, 0, 1, 1, 99);
    kept.AddUnit(Unit(other), true);
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    EXPECT_FALSE(kept.FileLoad(reader)) << name;
    EXPECT_EQ(IdsAt(kept, 1, 1), std::vector<int>{99}) << name;
    EXPECT_EQ(kept.bucketCount, 512) << name;
  }
}

}  // namespace
}  // namespace world

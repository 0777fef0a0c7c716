// The id hash: units by id, ids of 32768 and more included, its tear-down and its saved form.
#include "world/unit_id_hash_table.h"

#include <gtest/gtest.h>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"

namespace world {
namespace {

using world_test::Bytes;
using world_test::CountedUnit;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;

// The table is declared after the world, so it is destroyed first, while the UnitWorld still
// stands. With 512 buckets a unit belongs in bucket id % 512.
class UnitIdHashTableTest : public ::testing::Test {
 protected:
  UnitWorld world;
  UnitIdHashTable table{512};
};

TEST_F(UnitIdHashTableTest, FindsUnitsByIdWhateverTheirTeam) {
  // Ids 40000 and 40512 share bucket 64 with 64; 0xFFFF is the id of a unit without one.
  const uint16_t ids[] = {1, 64, 8193, 40000, 40512, 0xFFFF};
  // The pointer made by Make is a temporary that ends with the statement, so from then on the
  // table's own reference keeps the unit alive.
  for (uint16_t id : ids) {
    table.AddUnit(Unit(UnitWorld::Make(kTank, id / 8192 % 7, 0, 0, id)));
  }
  // Cast to int16_t, 40000 becomes -25536, whose signed remainder by 512 is -448 and no bucket
  // index. The lookup must treat the id as unsigned to reach bucket 64.
  for (uint16_t id : ids) {
    const UNITINFO* found = table.FindUnit(static_cast<int16_t>(id));
    ASSERT_NE(found, nullptr) << id;
    EXPECT_EQ(found->id, id);
  }
  EXPECT_EQ(table.buckets[64].count, 3);
  EXPECT_EQ(table.FindUnit(2), nullptr);
  table.RemoveUnit(table.FindUnit(static_cast<int16_t>(40000)));
  EXPECT_EQ(table.FindUnit(static_cast<int16_t>(40000)), nullptr);
  // 40512 shared the bucket with the removed unit, so removal must take out one entry and leave
  // its neighbours.
  EXPECT_NE(table.FindUnit(static_cast<int16_t>(40512)), nullptr);
}

TEST_F(UnitIdHashTableTest, DestroyAllReleasesUnitsHeldInGroupsAndByEachOther) {
  UNITINFO* a = nullptr;
  // The smart pointers end with the inner block, which leaves the table to keep both units alive.
  // The raw a and b stay valid until DestroyAll.
  UNITINFO* b = nullptr;
  {
    const core::SmartPointer first = UnitWorld::Make(kTank, 0, 0, 0, 1);
    const core::SmartPointer second = UnitWorld::Make(kTank, 0, 0, 0, 2);
    a = Unit(first);
    b = Unit(second);
    table.AddUnit(a);
    table.AddUnit(b);
  }
  // The units point at each other and share a group list that holds them both. Emptying the
  // buckets would not undo such a ring, so DestroyAll has to cut the links as well.
  a->parent_unit = b;
  b->controlled_unit = a;
  a->group_list = new core::SmartList;
  a->group_list->PushBack(a);
  a->group_list->PushBack(b);
  b->group_list = a->group_list;
  table.DestroyAll();
  EXPECT_EQ(CountedUnit::destroyed, 2);
  EXPECT_EQ(table.FindUnit(1), nullptr);
}

TEST_F(UnitIdHashTableTest, SavingAndLoadingKeepsEveryIdInItsBucket) {
  for (uint16_t id : {uint16_t{5}, uint16_t{40000}, uint16_t{8193}, uint16_t{65000}}) {
    table.AddUnit(Unit(UnitWorld::Make(kTank, 0, 0, 0, id)));
  }
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { table.FileSave(writer); });
  // The save opens with the bucket count, low byte first: 0 and 2 give 0 | 2 << 8 = 512.
  ASSERT_EQ(saved[0] | saved[1] << 8, 512);

  // Starting with 8 buckets and a unit of its own shows that loading takes the saved size and
  // replaces the contents instead of adding to them.
  UnitIdHashTable loaded(8);
  loaded.AddUnit(Unit(UnitWorld::Make(kTank, 0, 0, 0, 77)));
  core::SmartFileReader reader;
  reader.OpenMemory(saved.data(), saved.size());
  ASSERT_TRUE(loaded.FileLoad(reader));
  EXPECT_EQ(CountedUnit::destroyed, 1);  // the table's own unit went
  EXPECT_EQ(loaded.bucketCount, 512);
  for (uint16_t id : {uint16_t{5}, uint16_t{40000}, uint16_t{8193}, uint16_t{65000}}) {
    const UNITINFO* found = loaded.FindUnit(static_cast<int16_t>(id));
    ASSERT_NE(found, nullptr) << id;
    // The ids fall in buckets 5, 64, 1 and 488, one to a bucket, so the head of the bucket must be
    // the unit itself.
    EXPECT_EQ(loaded.buckets[id % 512].Head()->payload.Get(), found) << id;
  }
  EXPECT_EQ(loaded.FindUnit(77), nullptr);
}

TEST_F(UnitIdHashTableTest, DamagedSavesChangeNothing) {
  table.AddUnit(Unit(UnitWorld::Make(kTank, 0, 0, 0, 5)));
  const Bytes good = world_test::SavedBytes([&](core::SmartFileWriter& writer) { table.FileSave(writer); });
  Bytes noBuckets = good;
  noBuckets[0] = noBuckets[1] = 0;
  Bytes moreBuckets = good;
  moreBuckets[0] = 4;  // 516 buckets: the file ends before the last of them
  // A unit of id 1 saved in bucket 0 of two.
  UnitIdHashTable twoBuckets(2);
  // Pushing straight into the bucket goes round AddUnit, which would have put id 1 in bucket 1 % 2
  // = 1.
  twoBuckets.buckets[0].PushBack(Unit(UnitWorld::Make(kTank, 0, 0, 0, 1)));
  const Bytes misplaced = world_test::SavedBytes([&](core::SmartFileWriter& writer) { twoBuckets.FileSave(writer); });
  // The last form lacks only its final byte. A failed load must leave unit 9 findable, so nothing
  // of the old table may go before the whole save has proved good.
  for (const Bytes& bytes : {noBuckets, moreBuckets, misplaced, Bytes(good.begin(), good.end() - 1)}) {
    UnitIdHashTable kept(512);
    kept.AddUnit(Unit(UnitWorld::Make(kTank, 0, 0, 0, 9)));
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    EXPECT_FALSE(kept.FileLoad(reader));
    EXPECT_NE(kept.FindUnit(9), nullptr);
  }
}

}  // namespace
}  // namespace world

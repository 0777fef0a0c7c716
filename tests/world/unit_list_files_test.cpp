// Whole unit lists in the binary and text forms, and their tear-down.
#include "world/unit_list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/text_structure.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::Bytes;
using world_test::CountedUnit;
using world_test::Ids;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;

class UnitListFilesTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the world is ready when the units are made.
  // Each local pointer ends with its pass, and the list keeps the unit.
  UnitListFilesTest() {
    for (uint16_t id : {uint16_t{3}, uint16_t{40000}, uint16_t{8193}}) {
      core::SmartPointer unit = UnitWorld::Make(kTank, id / 8192, 2, 2, id);
      // Both values differ from the 0 expected after reading, so a reader that merely copied them
      // back would be caught.
      Unit(unit)->sound = 7;
      Unit(unit)->z = 99;
      list.PushBack(unit.Get());
    }
  }

  UnitWorld world;
  core::SmartList list;
};

TEST_F(UnitListFilesTest, ABinaryListComesBackInOrderSilentAndSettledOnItsSquare) {
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    WriteUnitList(list, writer);
    WriteUnitList(list, writer);  // the second time as back references
  });
  EXPECT_EQ(saved[0] | saved[1] << 8, 3);
  core::SmartFileReader reader;
  reader.OpenMemory(saved.data(), saved.size());
  core::SmartList first;
  core::SmartList second;
  // Unit 77 must be gone after the read: the list is replaced, not extended.
  first.PushBack(Unit(UnitWorld::Make(kTank, 0, 0, 0, 77)));
  ASSERT_TRUE(ReadUnitList(first, reader));
  // The second list has to come from the same reader, since its back references point to objects
  // read with the first.
  ASSERT_TRUE(ReadUnitList(second, reader));
  EXPECT_EQ(Ids(first), (std::vector<int>{3, 40000, 8193}));
  // Compares pointers, not ids: both lists must share one unit object instead of holding two
  // copies.
  EXPECT_EQ(first[1], second[1]);
  const auto* unit = static_cast<const UNITINFO*>(first[0]);
  EXPECT_EQ(unit->sound, 0);
  EXPECT_EQ(unit->z, 0);  // moved by (0, 0): the height of the (absent) map
  EXPECT_EQ(unit->grid_x, 2);
}

TEST_F(UnitListFilesTest, ADamagedListLeavesTheListAsItWas) {
  const Bytes saved = world_test::SavedBytes([&](core::SmartFileWriter& writer) { WriteUnitList(list, writer); });
  Bytes withNull = saved;
  // Bytes 0 and 1 are the count, so the first reference starts at byte 2.
  withNull[2] = withNull[3] = 0;  // the first reference null
  // A count of one followed by a well-formed object that is no unit, so the reader must check the
  // type of what it gets.
  const Bytes values = world_test::SavedBytes([&](core::SmartFileWriter& writer) {
    writer.WriteShort(1);
    core::SmartPointer notAUnit = new UnitValues;
    writer.WriteObject(static_cast<UnitValues*>(notAUnit.Get()));
  });
  // The last form is a bare count of 0xFFFF, which is -1 as a signed short, with no entries behind
  // it.
  for (const Bytes& bytes : {Bytes(saved.begin(), saved.end() - 1), withNull, values, Bytes{0xFF, 0xFF}}) {
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    core::SmartList kept;
    kept.PushBack(Unit(UnitWorld::Make(kTank, 0, 0, 0, 77)));
    EXPECT_FALSE(ReadUnitList(kept, reader));
    EXPECT_EQ(Ids(kept), std::vector<int>{77});
  }
}

TEST_F(UnitListFilesTest, ATextListComesBackInOrder) {
  const std::string text = world_test::SavedText([&](core::TextFileWriter& writer) {
    writer.BeginStructure("units");
    WriteUnitListText(list, writer);
    writer.EndStructure();
  });
  core::TextFileReader reader;
  reader.OpenMemory(text.data(), text.size());
  core::SmartPointer root = reader.GetRoot();
  core::SmartPointer units = static_cast<core::TextStructure*>(root.Get())->GetStructure("units");
  ASSERT_TRUE(units != 0);
  core::SmartList read;
  read.PushBack(Unit(UnitWorld::Make(kTank, 0, 0, 0, 77)));
  // The text reader's result is not checked here, so success is judged by the list alone: 77
  // replaced and the saved order kept.
  ReadUnitListText(read, *static_cast<core::TextStructure*>(units.Get()));
  EXPECT_EQ(Ids(read), (std::vector<int>{3, 40000, 8193}));
  EXPECT_EQ(static_cast<const UNITINFO*>(read[2])->sound, 0);
}

TEST_F(UnitListFilesTest, DestroyingAListCutsLinksSoThatLinkedUnitsGo) {
  auto* a = static_cast<UNITINFO*>(list[0]);
  auto* b = static_cast<UNITINFO*>(list[1]);
  // a and b hold each other, and b also refers to itself through second_link. Clearing the list
  // would leave these links in place, so they must be cut first. The third unit has no links and
  // goes with the list.
  a->parent_unit = b;
  b->controlled_unit = a;
  b->second_link = b;
  DestroyUnitList(list);
  EXPECT_EQ(list.count, 0);
  // Expecting a bare 3 relies on the count standing at zero when the test starts.
  EXPECT_EQ(CountedUnit::destroyed, 3);
}

}  // namespace
}  // namespace world

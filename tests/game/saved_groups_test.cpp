// Groups, number keys and herds in a saved game: written by their first members' lists, read back
// by id, with ids of no unit and units already grouped passed over, and a cut list refused.
#include "game/saved_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/smart_file_reader.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "world/screen_state.h"

namespace game {
namespace {

using world_test::Bytes;
using world_test::Ids;
using world_test::UnitWorld;

constexpr int kTank = 38;

bool Read(const Bytes& bytes, bool (*read)(core::SmartFileReader&)) {
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  return read(reader);
}

class SavedGroupsTest : public ::testing::Test {
 protected:
  SavedGroupsTest() {
    for (uint16_t id = 1; id <= 5; ++id) {
      units.push_back(UnitWorld::Place(kTank, 0, id, 1, id));
    }
  }
  ~SavedGroupsTest() override {
    for (world::UNITINFO* unit : units) {
      unit->LeaveGroup();
      unit->LeaveLinkList();
    }
  }

  UnitWorld world;
  std::vector<world::UNITINFO*> units;
};

TEST_F(SavedGroupsTest, GroupsAreWrittenByTheirLeadersAndReadBackByTheirMembersIds) {
  units[3]->CreateGroupList();
  for (int member : {3, 0, 4}) {
    units[member]->JoinGroup(*units[3]);
  }
  world::GameScreenState().GroupHotkeySlots[7] = units[0]->group_list;
  const Bytes groups = world_test::SavedBytes([](core::SmartFileWriter& writer) { WriteGroups(writer); });
  EXPECT_EQ(groups, (Bytes{3, 0, 4, 0, 1, 0, 5, 0, 0, 0}));
  const Bytes hotkeys = world_test::SavedBytes([](core::SmartFileWriter& writer) { WriteGroupHotkeys(writer); });
  EXPECT_EQ(hotkeys, (Bytes{0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  for (world::UNITINFO* unit : units) {
    unit->LeaveGroup();
  }

  ASSERT_TRUE(Read(groups, ReadGroups));
  ASSERT_NE(units[3]->group_list, nullptr);
  EXPECT_EQ(Ids(*units[3]->group_list), (std::vector<int>{4, 1, 5}));
  ASSERT_TRUE(Read(hotkeys, ReadGroupHotkeys));
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[7], units[3]->group_list);
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[0], nullptr);
}

TEST_F(SavedGroupsTest, UnknownIdsAndUnitsAlreadyGroupedArePassedOverAndAGroupOfOneIsNone) {
  // {1, 99, 2}: 99 is no unit; {7, 3}: 7 is none, 3 alone is no group; {2, 4}: 2 is taken, 4 alone.
  const Bytes groups = {3, 0, 1, 0, 99, 0, 2, 0, 2, 0, 7, 0, 3, 0, 2, 0, 2, 0, 4, 0, 0, 0};
  ASSERT_TRUE(Read(groups, ReadGroups));
  ASSERT_NE(units[0]->group_list, nullptr);
  EXPECT_EQ(Ids(*units[0]->group_list), (std::vector<int>{1, 2}));
  EXPECT_EQ(units[2]->group_list, nullptr);
  EXPECT_EQ(units[3]->group_list, nullptr);
  // A slot naming no unit, or a unit in no group, recalls nothing.
  const Bytes hotkeys = {99, 0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_TRUE(Read(hotkeys, ReadGroupHotkeys));
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[9], nullptr);
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[8], nullptr);
  EXPECT_EQ(world::GameScreenState().GroupHotkeySlots[7], units[0]->group_list);
}

TEST_F(SavedGroupsTest, HerdsComeBackAsLinkLists) {
  units[1]->CreateLinkList();
  units[1]->JoinLinkList(*units[1]);
  units[2]->JoinLinkList(*units[1]);
  const Bytes herds = world_test::SavedBytes([](core::SmartFileWriter& writer) { WriteLinkLists(writer); });
  EXPECT_EQ(herds, (Bytes{2, 0, 2, 0, 3, 0, 0, 0}));
  units[2]->LeaveLinkList();
  ASSERT_EQ(units[1]->link_list, nullptr);
  ASSERT_TRUE(Read(herds, ReadLinkLists));
  ASSERT_NE(units[1]->link_list, nullptr);
  EXPECT_EQ(Ids(*units[1]->link_list), (std::vector<int>{2, 3}));
  EXPECT_EQ(units[2]->link_list, units[1]->link_list);
}

TEST_F(SavedGroupsTest, AListCutShortIsRefusedWithoutWaitingForItsEnd) {
  for (const Bytes& cut : {Bytes{}, Bytes{5, 0, 1, 0}, Bytes{2, 0, 1, 0, 2, 0}, Bytes{2, 0, 1}}) {
    EXPECT_FALSE(Read(cut, ReadGroups)) << cut.size();
    EXPECT_FALSE(Read(cut, ReadLinkLists)) << cut.size();
  }
  EXPECT_FALSE(Read(Bytes{1, 0, 2}, ReadGroupHotkeys));
}

}  // namespace
}  // namespace game

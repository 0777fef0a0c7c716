// The build list: the estimate of a job's material and turns, the entry covering a square, and
// the order packet's build-list block with its refusals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::UnitWorld;

// Exercises a builder's list of jobs: what a job will cost in turns and material, which entry
// covers a square, and how the list travels in an order packet. Each test starts with a
// constructor on a land map and fills its list through one append helper. The packet tests write a
// block from that builder and read it into a second one, then damage the bytes to show that a
// refused block leaves the reader's list as it was.
constexpr int kLargeType = kHeavyUnitsPlant;  // 2 x 2
constexpr int kSmallType = kRadarStation;

class BuildListTest : public ::testing::Test {
 protected:
  BuildListTest() {
    world.UseLandMap(16, 16);
    builder = UnitWorld::Place(kConstructor, 0, 2, 3, 1);
  }

  void Append(int type, int x, int y) {
    const BuildEntry entry{type, static_cast<int16_t>(x), static_cast<int16_t>(y)};
    // An insert position of kMaxLength puts the entry at the end, so entries keep the order of the
    // calls.
    builder->build_list->Insert(&entry, core::ObjectArray::kMaxLength);
  }

  UnitWorld world;
  UNITINFO* builder = nullptr;
};

// Work 7 at rate 4 takes three turns: 4 units for 24, then 3 are left, so the rate halves to 2 for
// 8, and the last unit goes at rate 1 for 2, giving 34. Work 1 at rate 4 drops straight to rate 1
// and costs 2.
TEST_F(BuildListTest, EstimateHalvesTheRateWhileLessWorkIsLeftThanItDoes) {
  // The cost per turn is set in the neutral team's values, while the turns are set for team 0, the
  // builder's team; the estimate draws on both.
  world.Values(kNeutralTeam, kTank).build_cost_per_turn = 2;
  struct Case {
    int work;
    int rate;
    int turns;
    int32_t material;
  };
  // Costs a turn: 2 at rate 1, 8 at rate 2, 24 at rate 4.
  const Case cases[] = {
      {7, 4, 3, 24 + 8 + 2}, {1, 4, 1, 2}, {8, 4, 2, 48}, {5, 2, 3, 8 + 8 + 2}, {3, 1, 3, 6}, {0, 4, 0, 0}, {4, 0, 4, 8},
  };
  // Rate 0 is worked as rate 1: 4 units take 4 turns at 2 each, giving 8. No work gives 0 turns
  // and 0 material.
  for (const Case& c : cases) {
    SCOPED_TRACE("work " + std::to_string(c.work) + " at rate " + std::to_string(c.rate));
    world.Values(0, kTank).turns = static_cast<int16_t>(c.work);
    // Starts at a value no case expects, so an estimate that fails to set it is caught, even for
    // work 0.
    int turns = -1;
    EXPECT_EQ(builder->EstimateBuild(kTank, c.rate, turns), c.material);
    EXPECT_EQ(turns, c.turns);
  }
}

TEST_F(BuildListTest, EstimateCountsTheWorkLeftOfTheJobInHand) {
  world.Values(kNeutralTeam, kTank).build_cost_per_turn = 1;
  world.Values(0, kTank).turns = 10;
  // Makes the tank the first entry, the job in hand. Only for that type does the estimate use
  // build_time in place of the type's full turns.
  Append(kTank, 0, 0);
  builder->build_time = 2 * kTicksPerTurn + 1;  // 3 turns, rounded up
  int turns = 0;
  EXPECT_EQ(builder->EstimateBuild(kTank, 1, turns), 3);
  EXPECT_EQ(turns, 3);
  // Another type is estimated whole.
  world.Values(0, kInfantry).turns = 10;
  builder->EstimateBuild(kInfantry, 1, turns);
  EXPECT_EQ(turns, 10);
}

TEST_F(BuildListTest, FindsTheLastEntryCoveringASquare) {
  // Starts at 7 to show that a failed search writes -1 and does not leave the old value.
  int16_t index = 7;
  EXPECT_FALSE(builder->FindBuildEntryAt(4, 4, index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(builder->GetFirstBuildType(), -1);

  // A 2 by 2 site at (4, 4) covers x 4 to 5 and y 4 to 5, so it shares (5, 5) with the next entry.
  Append(kLargeType, 4, 4);
  Append(kSmallType, 5, 5);
  Append(kSmallType, 9, 9);
  EXPECT_EQ(builder->GetFirstBuildType(), kLargeType);
  ASSERT_TRUE(builder->FindBuildEntryAt(4, 4, index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(builder->FindBuildEntryAt(5, 4, index));  // the large site's other squares
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(builder->FindBuildEntryAt(5, 5, index));  // two cover it: the last wins
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(builder->FindBuildEntryAt(6, 5, index));  // right of the large site
  EXPECT_FALSE(builder->FindBuildEntryAt(10, 9, index));  // right of a small one
}

TEST_F(BuildListTest, TheBlockCarriesTheFirstEntryOnly) {
  // The two bytes differ in each coordinate, so a swapped byte order would show in the block.
  builder->x = 0x0123;
  builder->y = 0x0456;
  builder->orders = kOrderBuilding;
  builder->state = 8;
  builder->team = 2;
  builder->repeat_build = 1;
  Append(kLargeType, 0x0A0B, -2);
  Append(kSmallType, 1, 1);
  Append(kSmallType, 2, 2);
  // Low bytes come first. The header takes 17 bytes: x, y, orders, state, team, the count at 14
  // and the repeat flag at 16. The entry adds 8, a 4-byte type and two 2-byte coordinates, with -2
  // as FE FF. The count is 1 although three entries are listed.
  const std::vector<uint8_t> golden = {0x23, 0x01, 0x56, 0x04, 4, 0, 0, 0, 8, 0, 0, 0, 2, 0, 1, 0, 1,
                                       kLargeType, 0, 0, 0, 0x0B, 0x0A, 0xFE, 0xFF};
  const std::vector<uint8_t> block = builder->WriteBuildListBlock();
  EXPECT_EQ(block, golden);

  // On team 2 like the sender, so no mismatch message is expected.
  UNITINFO* receiver = UnitWorld::Place(kConstructor, 2, 0, 0, 2);
  ASSERT_TRUE(receiver->ReadBuildListBlock(block.data(), block.size()));
  ASSERT_EQ(receiver->build_list->length, 1);
  EXPECT_EQ(receiver->GetFirstBuildType(), kLargeType);
  EXPECT_EQ(FirstBuild(*receiver)->x, 0x0A0B);
  EXPECT_EQ(FirstBuild(*receiver)->y, -2);
  EXPECT_EQ(receiver->repeat_build, 1);
  EXPECT_TRUE(CallsNamed(world.calls, "ShowMessage").empty());

  // An empty list: no entry, 17 bytes; reading it empties the list.
  builder->build_list->length = 0;
  const std::vector<uint8_t> empty = builder->WriteBuildListBlock();
  EXPECT_EQ(empty.size(), 17u);
  ASSERT_TRUE(receiver->ReadBuildListBlock(empty.data(), empty.size()));
  EXPECT_EQ(receiver->build_list->length, 0);
}

TEST_F(BuildListTest, ABlockOfAnotherTeamIsReportedAndStillTaken) {
  Append(kSmallType, 3, 3);
  const std::vector<uint8_t> block = builder->WriteBuildListBlock();  // team 0
  UNITINFO* receiver = UnitWorld::Place(kConstructor, 4, 0, 0, 2);
  ASSERT_TRUE(receiver->ReadBuildListBlock(block.data(), block.size()));
  EXPECT_EQ(CallsNamed(world.calls, "ShowMessage"),
            (testing_support::CallLog{"ShowMessage(Build packet: expected team 4, received team 0)"}));
  EXPECT_EQ(receiver->GetFirstBuildType(), kSmallType);
}

TEST_F(BuildListTest, MalformedBlocksChangeNothing) {
  Append(kSmallType, 3, 3);
  const std::vector<uint8_t> good = builder->WriteBuildListBlock();
  // Bytes 14 and 15 hold the entry count. A count of 2 would need 17 + 16 = 33 bytes, but the
  // block has 25.
  const auto withCount = [&good](uint16_t count) {
    std::vector<uint8_t> block = good;
    block[14] = static_cast<uint8_t>(count);
    block[15] = static_cast<uint8_t>(count >> 8);
    return block;
  };
  std::vector<uint8_t> noType = good;
  // Byte 17 is the low byte of the entry's type, and 200 lies beyond the last unit type.
  noType[17] = 200;
  struct Case {
    const char* name;
    std::vector<uint8_t> block;
  };
  const Case cases[] = {
      {"empty", {}},
      {"short header", {good.begin(), good.begin() + 16}},
      {"entry cut short", {good.begin(), good.end() - 1}},
      {"two entries claimed", withCount(2)},
      {"a lying count", withCount(0xFFFF)},
      {"no unit type", noType},
  };
  UNITINFO* receiver = UnitWorld::Place(kConstructor, 0, 0, 0, 2);
  const BuildEntry kept{kTank, 9, 9};
  // A known entry, unlike the one in the blocks, so that any partial read would show. The receiver
  // is shared by all cases, so damage done by one would carry into the next.
  receiver->build_list->Insert(&kept, 0);
  receiver->repeat_build = 0;
  builder->repeat_build = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(receiver->ReadBuildListBlock(c.block.data(), c.block.size()));
    ASSERT_EQ(receiver->build_list->length, 1);
    EXPECT_EQ(receiver->GetFirstBuildType(), kTank);
    EXPECT_EQ(receiver->repeat_build, 0);
  }
  // A null pointer is refused even with a size large enough for a full block.
  EXPECT_FALSE(receiver->ReadBuildListBlock(nullptr, 40));
}

}  // namespace
}  // namespace world

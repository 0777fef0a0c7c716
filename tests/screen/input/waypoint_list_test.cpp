// The waypoint list: a right-drag lists and marks squares up to the group's size, a drag that
// begins on a listed square removes, shift released sends the selected unit toward the last
// square, and the group move takes the rest from the end of the list through the installed
// services.
#include "screen/input/waypoint_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screen/map/tile_shading.h"
#include "tests/support/game_screen_fixture.h"
#include "world/screen_services.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

using Square = std::pair<int, int>;

class WaypointListTest : public testing_support::GameScreenFixture {
 protected:
  void SetUp() override {
    GameScreenFixture::SetUp();
    StartGame(tools::MapFixtureWorld(), 32, 0, 6 * 64, 6 * 64);
    Waypoints() = WaypointList{};
  }
  void TearDown() override {
    Waypoints() = WaypointList{};
    GameScreenFixture::TearDown();
  }

  // Three tanks in one group, the first selected and leading.
  world::UNITINFO* SelectGroupOfThree() {
    world::UNITINFO* leader = Place(world::kTank, 0, 3, 3);
    for (int i = 1; i < 3; ++i) {
      Place(world::kTank, 0, 3 + i, 3)->JoinGroup(*leader);
    }
    world::GameScreenState().SelectedUnit = leader;
    return leader;
  }

  static std::vector<Square> Listed() {
    std::vector<Square> squares;
    for (int i = 0; i < Waypoints().count; ++i) {
      squares.emplace_back(Waypoints().points[i].x, Waypoints().points[i].y);
    }
    return squares;
  }

  static std::vector<Square> Marked() {
    std::vector<Square> squares;
    for (int y = 0; y < world::worldMap.mapHeight; ++y) {
      for (int x = 0; x < world::worldMap.mapWidth; ++x) {
        if (world::worldMap.squareMarks[static_cast<size_t>(y) * world::worldMap.mapWidth + x] ==
            kWaypointMark) {
          squares.emplace_back(x, y);
        }
      }
    }
    return squares;
  }

  // One right-drag over the squares.
  static void Drag(const std::vector<Square>& squares) {
    for (const auto& [x, y] : squares) {
      Waypoints().Toggle(x, y);
    }
    Waypoints().EndDrag();
  }
};

TEST_F(WaypointListTest, AGroupOfThreeDraggedOverFiveSquaresListsAndMarksTheFirstThree) {
  SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}});
  const std::vector<Square> first3 = {{8, 8}, {9, 8}, {10, 8}};
  EXPECT_EQ(Listed(), first3);
  EXPECT_EQ(Marked(), first3);
  EXPECT_EQ(Waypoints().active, 3);
}

TEST_F(WaypointListTest, ADragThatBeginsOnAListedSquareRemovesForTheWholeDrag) {
  SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}, {10, 8}});
  // Begins on (9, 8): (11, 8) is not added, though the list has room again.
  Drag({{9, 8}, {11, 8}, {8, 8}});
  EXPECT_EQ(Listed(), std::vector<Square>({{10, 8}}));
  EXPECT_EQ(Marked(), std::vector<Square>({{10, 8}}));
  EXPECT_EQ(Waypoints().active, 1);
  // A new drag off the list adds again.
  Drag({{12, 8}});
  EXPECT_EQ(Listed(), std::vector<Square>({{10, 8}, {12, 8}}));
}

TEST_F(WaypointListTest, AUnitWithoutAGroupListsNothing) {
  world::GameScreenState().SelectedUnit = Place(world::kTank, 0, 3, 3);
  Drag({{8, 8}});
  EXPECT_TRUE(Listed().empty());
  world::GameScreenState().SelectedUnit = nullptr;
  Drag({{8, 8}});
  EXPECT_TRUE(Listed().empty());
}

TEST_F(WaypointListTest, PopIntoTakesTheLastSquareFirst) {
  SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}, {10, 8}});
  world::UNITINFO* unit = Place(world::kTank, 0, 1, 1);
  std::vector<Square> popped;
  while (Waypoints().PopInto(*unit)) {
    popped.emplace_back(unit->target_grid_x, unit->target_grid_y);
  }
  EXPECT_EQ(popped, std::vector<Square>({{10, 8}, {9, 8}, {8, 8}}));
  EXPECT_FALSE(Waypoints().PopInto(*unit));
}

TEST_F(WaypointListTest, CommitSendsTheLeaderToTheLastSquareAndTheGroupMovePopsTheRestInOrder) {
  world::UNITINFO* leader = SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}, {10, 8}});
  Waypoints().Commit();
  EXPECT_EQ(leader->orders, world::kOrderMoving);
  // The group move went through the installed screen services: the leader took the square it
  // was sent to, the members the earlier ones from the end, and the list is empty.
  std::vector<Square> targets;
  for (core::ListNode* node = leader->group_list->Head(); node != nullptr; node = node->Next()) {
    auto* member = static_cast<world::UNITINFO*>(node->payload.Get());
    targets.emplace_back(member->target_grid_x, member->target_grid_y);
  }
  EXPECT_EQ(targets, std::vector<Square>({{10, 8}, {9, 8}, {8, 8}}));
  EXPECT_EQ(Waypoints().count, 0);
  EXPECT_EQ(Waypoints().active, 0);
  EXPECT_TRUE(Marked().empty());
}

TEST_F(WaypointListTest, ClearingThroughTheWorldHookErasesTheMarks) {
  SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}});
  world::Services<world::ScreenServices>().ClearWaypointList();
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Marked().empty());
}

TEST_F(WaypointListTest, CommitWithoutASelectedUnitClearsTheList) {
  SelectGroupOfThree();
  Drag({{8, 8}, {9, 8}});
  world::GameScreenState().SelectedUnit = nullptr;
  Waypoints().Commit();
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(Marked().empty());
}

}  // namespace
}  // namespace screen

// Groups: selecting by rectangle, the formation members take around the leader's target, group
// moves that halt and resume, the group lists' lifetime, and the busy test of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "net/net_state.h"
#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using testing_support::FormatCall;
using world_test::Ids;
using world_test::ScriptedPath;
using world_test::TestPath;
using world_test::UnitWorld;

constexpr int kTank = 38;
constexpr int kFighter = 59;  // an aircraft
constexpr int kMapSize = 16;

// The world rectangle (inclusive) of the squares (left, top) to (right, bottom).
platform::Rect SquareRect(int left, int top, int right, int bottom) {
  return {left * 64, top * 64, right * 64 + 63, bottom * 64 + 63};
}

class UnitGroupsTest : public ::testing::Test {
 protected:
  UnitGroupsTest() { world.UseLandMap(kMapSize, kMapSize); }

  // A unit of the type on (x, y) with its id, standing with hits and movement points.
  static UNITINFO* Unit(int type, int x, int y, uint16_t id, int team = 0) {
    UNITINFO* unit = UnitWorld::Place(type, team, x, y, id);
    unit->hits = 10;
    unit->speed = 10;
    return unit;
  }
  // A tank, of the viewing team (0) unless said otherwise.
  static UNITINFO* Tank(int x, int y, uint16_t id, int team = 0) { return Unit(kTank, x, y, id, team); }

  // A group of the units, the first leading, as a selection makes it.
  static void Group(const std::vector<UNITINFO*>& units) {
    units.front()->CreateGroupList();
    for (UNITINFO* unit : units) {
      unit->JoinGroup(*units.front());
    }
  }

  // The targets the members took, in group order.
  static std::vector<std::pair<int, int>> Targets(const UNITINFO& leader) {
    std::vector<std::pair<int, int>> targets;
    for (core::ListNode* node = leader.group_list->Head(); node != nullptr; node = node->Next()) {
      targets.emplace_back(ListUnit(node)->target_grid_x, ListUnit(node)->target_grid_y);
    }
    return targets;
  }

  CallLog Calls(std::string_view name) const { return CallsNamed(world.calls, name); }

  UnitWorld world;
};

TEST_F(UnitGroupsTest, ARectangleOverTwentyTanksGroupsTheFirstFifteenRowByRow) {
  std::vector<UNITINFO*> tanks;
  // Rows of four, so that the last one taken stands within a row.
  for (int y = 2; y < 7; ++y) {
    for (int x = 2; x < 6; ++x) {
      tanks.push_back(Tank(x, y, static_cast<uint16_t>(tanks.size() + 1)));
    }
  }
  tanks[0]->type_flags3 = 1;  // a type with voices
  tanks[1]->type_flags3 = 0;
  EXPECT_EQ(SelectUnitsInRectangle(nullptr, SquareRect(2, 2, 5, 6), false, false, false), 1);

  UNITINFO* leader = tanks.front();
  ASSERT_NE(leader->group_list, nullptr);
  std::vector<int> expected;
  for (int id = 1; id <= kMaxGroupSelection; ++id) {
    expected.push_back(id);
  }
  EXPECT_EQ(Ids(*leader->group_list), expected);
  for (size_t i = kMaxGroupSelection; i < tanks.size(); ++i) {
    EXPECT_EQ(tanks[i]->group_list, nullptr) << i;
  }
  // The leader is selected with its selection voice, and the group stands where it is.
  EXPECT_EQ(GameScreenState().SelectedUnit.Get(), leader);
  EXPECT_EQ(Calls("SelectUnit"), (CallLog{FormatCall("SelectUnit", 1)}));
  EXPECT_EQ(Calls("PlayUnitVoice"), (CallLog{FormatCall("PlayUnitVoice", 1, 0)}));
  for (int i = 0; i < kMaxGroupSelection; ++i) {
    EXPECT_EQ(tanks[i]->target_grid_x, tanks[i]->grid_x);
    EXPECT_EQ(tanks[i]->target_grid_y, tanks[i]->grid_y);
  }
  EXPECT_EQ(tanks[7]->group_x, 5);
  EXPECT_EQ(tanks[7]->group_y, 3);

  // A leader of a type without voices is selected in silence.
  world.calls.clear();
  SelectUnitsInRectangle(nullptr, SquareRect(3, 2, 5, 6), false, false, false);
  EXPECT_EQ(GameScreenState().SelectedUnit.Get(), tanks[1]);
  EXPECT_EQ(Calls("PlayUnitVoice"), CallLog{});
}

TEST_F(UnitGroupsTest, WhatARectangleTakes) {
  struct Case {
    const char* what;
    std::function<void(UNITINFO& unit)> make;
    platform::Rect rect;
    bool armedOnly;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"a plain tank", [](UNITINFO&) {}, SquareRect(4, 4, 4, 4), false, true},
      // Square 4 runs from pixel 256 to 319: the edges must lie 16 pixels within it.
      {"a rectangle from its pixel 48", [](UNITINFO&) {}, {4 * 64 + 48, 0, 1023, 1023}, false, false},
      {"a rectangle from its pixel 47", [](UNITINFO&) {}, {4 * 64 + 47, 0, 1023, 1023}, false, true},
      {"a rectangle to its pixel 15", [](UNITINFO&) {}, {0, 0, 1023, 4 * 64 + 15}, false, false},
      {"a rectangle to its pixel 16", [](UNITINFO&) {}, {0, 0, 1023, 4 * 64 + 16}, false, true},
      {"one of another team", [](UNITINFO& unit) { unit.team = 1; }, SquareRect(4, 4, 4, 4), false, false},
      {"one building", [](UNITINFO& unit) { unit.orders = kOrderBuilding; }, SquareRect(4, 4, 4, 4), false, false},
      {"one inside another", [](UNITINFO& unit) { unit.status |= kStatusOffMap; }, SquareRect(4, 4, 4, 4), false,
       false},
      {"an unarmed one, armed only", [](UNITINFO&) {}, SquareRect(4, 4, 4, 4), true, false},
      {"an armed one, armed only", [](UNITINFO& unit) { unit.effective_attack = 8; }, SquareRect(4, 4, 4, 4), true,
       true},
  };
  for (const Case& test : cases) {
    UNITINFO* tank = Tank(4, 4, 1);
    test.make(*tank);
    world.calls.clear();
    EXPECT_EQ(SelectUnitsInRectangle(nullptr, test.rect, false, test.armedOnly, false), test.taken ? 1 : 0)
        << test.what;
    // One unit alone is selected without a group; none refreshes the range shading.
    EXPECT_EQ(tank->group_list, nullptr) << test.what;
    EXPECT_EQ(GameScreenState().SelectedUnit.Get() == tank, test.taken) << test.what;
    EXPECT_EQ(Calls("RefreshRangeShading").size(), test.taken ? 0u : 1u) << test.what;
    GameScreenState().SelectedUnit = nullptr;
    DestroyGameUnits();
  }
}

TEST_F(UnitGroupsTest, ASelectionFiveSquaresOrLessOneWayKeepsItsFormation) {
  struct Case {
    Point first;
    Point last;
    bool keepFormation;
    uint8_t kept;
  };
  // 3 wide and 10 high; 5 wide and 10 high; 6 by 6; 8 by 8; 8 by 8 asked to keep it.
  for (const Case& test : {Case{{2, 2}, {5, 12}, false, 1}, Case{{2, 2}, {7, 12}, false, 1},
                           Case{{2, 2}, {8, 8}, false, 0}, Case{{2, 2}, {10, 10}, false, 0},
                           Case{{2, 2}, {10, 10}, true, 1}}) {
    UNITINFO* first = Tank(test.first.x, test.first.y, 1);
    UNITINFO* last = Tank(test.last.x, test.last.y, 2);
    SelectUnitsInRectangle(nullptr, SquareRect(0, 0, kMapSize - 1, kMapSize - 1), false, false, test.keepFormation);
    EXPECT_EQ(first->keep_formation, test.kept) << test.last.x;
    EXPECT_EQ(last->keep_formation, test.kept) << test.last.x;
    DestroyGameUnits();
  }
}

TEST_F(UnitGroupsTest, TheSelectedUnitLeadsAndAddingJoinsItsGroupOnce) {
  UNITINFO* current = Tank(1, 1, 1);
  UNITINFO* old = Tank(8, 8, 2);
  Group({current, old});
  UNITINFO* near = Tank(3, 3, 3);
  // Moving between two squares, this one stands on both.
  UNITINFO* crossing = Tank(4, 3, 4);
  mapHashTable.AddAt(crossing, 4, 4, false);

  EXPECT_EQ(SelectUnitsInRectangle(current, SquareRect(2, 2, 6, 6), true, false, false), 1);
  EXPECT_EQ(Ids(*current->group_list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(old->group_list, current->group_list);
  // The selected unit stays selected: only the range shading is refreshed.
  EXPECT_EQ(Calls("SelectUnit"), CallLog{});
  EXPECT_EQ(Calls("RefreshRangeShading").size(), 1u);

  // Without adding, the selected unit leaves its old group to lead a new one; the old one goes.
  GameScreenState().GroupHotkeySlots[2] = current->group_list;
  EXPECT_EQ(SelectUnitsInRectangle(near, SquareRect(3, 3, 4, 4), false, false, false), 1);
  EXPECT_EQ(Ids(*near->group_list), (std::vector<int>{3, 4}));
  EXPECT_EQ(Ids(*current->group_list), (std::vector<int>{1, 2}));
  // Alone in the rectangle, it leads no group; what it leaves behind stays as it is.
  SelectUnitsInRectangle(current, SquareRect(1, 1, 1, 1), false, false, false);
  EXPECT_EQ(current->group_list, nullptr);
  EXPECT_EQ(Ids(*old->group_list), (std::vector<int>{2}));
  EXPECT_NE(GameScreenState().GroupHotkeySlots[2], nullptr);
}

TEST_F(UnitGroupsTest, TheGroupListGoesWithItsLastMemberAndAMemberMovesToEitherEnd) {
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  UNITINFO* c = Tank(3, 1, 3);
  Group({a, b, c});
  core::SmartList* group = a->group_list;
  GameScreenState().GroupHotkeySlots[5] = group;

  c->MoveToGroupFront();
  EXPECT_EQ(Ids(*group), (std::vector<int>{3, 1, 2}));
  c->MoveToGroupEnd();
  EXPECT_EQ(Ids(*group), (std::vector<int>{1, 2, 3}));
  c->MoveToGroupFront();
  b->group_speed = 4;
  b->LeaveGroup();
  EXPECT_EQ(b->group_list, nullptr);
  EXPECT_EQ(b->group_speed, 0);
  EXPECT_EQ(Ids(*group), (std::vector<int>{3, 1}));
  // A unit made to lead a new group first leaves the one it is in.
  c->CreateGroupList();
  c->JoinGroup(*c);
  EXPECT_EQ(Ids(*a->group_list), (std::vector<int>{1}));
  EXPECT_EQ(GameScreenState().GroupHotkeySlots[5], group);
  a->LeaveGroup();
  EXPECT_EQ(a->group_list, nullptr);
  EXPECT_EQ(GameScreenState().GroupHotkeySlots[5], nullptr);
  EXPECT_EQ(Calls("ForgetGroupHotkey").size(), 1u);
}

TEST_F(UnitGroupsTest, HaltingMakesTheUnitLeadAndEveryMemberStandWhereItIs) {
  net::NetworkGameActive = 1;
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(5, 2, 2);
  Group({a, b});
  b->SetOrder(kOrderMoving, kStateMoving);
  b->path = new TestPath;
  b->target_grid_x = 9;

  HaltGroup(*b, false);
  EXPECT_EQ(Ids(*a->group_list), (std::vector<int>{2, 1}));
  EXPECT_EQ(std::make_pair(b->group_x, b->group_y), std::make_pair(int16_t{5}, int16_t{2}));
  EXPECT_EQ(std::make_pair(b->target_grid_x, b->target_grid_y), std::make_pair(int16_t{5}, int16_t{2}));
  EXPECT_EQ(b->orders, kOrderMoving);

  HaltGroup(*a, true);
  EXPECT_EQ(Ids(*a->group_list), (std::vector<int>{1, 2}));
  EXPECT_EQ(b->orders, kOrderAwaiting);
  EXPECT_EQ(b->state, kStateStanding);
  EXPECT_EQ(b->prior_orders.length, 0);
  EXPECT_EQ(b->path.Get(), nullptr);
  EXPECT_EQ(Calls("SendUnitMovePacket"), (CallLog{FormatCall("SendUnitMovePacket", 1, 0),
                                                   FormatCall("SendUnitMovePacket", 2, 0)}));
}

TEST_F(UnitGroupsTest, AGroupMovingWithoutFormationSpreadsByTheOffsetsWithinTheMap) {
  std::vector<UNITINFO*> tanks;
  for (int i = 0; i < 4; ++i) {
    tanks.push_back(Tank(1 + i, 1, static_cast<uint16_t>(i + 1)));
  }
  Group(tanks);
  tanks[0]->target_grid_x = 10;
  tanks[0]->target_grid_y = 10;
  StartGroupMove(*tanks[0], true);
  EXPECT_EQ(Targets(*tanks[0]), (std::vector<std::pair<int, int>>{{10, 10}, {9, 11}, {11, 11}, {10, 9}}));
  for (UNITINFO* tank : tanks) {
    EXPECT_EQ(tank->orders, kOrderMoving);
    EXPECT_EQ(tank->state, kStatePathPending);
    EXPECT_EQ(tank->group_speed, 11);
  }
  EXPECT_EQ(Calls("RequestPath"), (CallLog{FormatCall("RequestPath", 1, 1, 0), FormatCall("RequestPath", 2, 1, 0),
                                           FormatCall("RequestPath", 3, 1, 0), FormatCall("RequestPath", 4, 1, 0)}));
  EXPECT_EQ(Calls("ClearWaypointList").size(), 1u);

  // At the map's corner the places are held to the map.
  for (UNITINFO* tank : tanks) {
    tank->ResetOrder(kOrderAwaiting, kStateStanding);
  }
  tanks[0]->target_grid_x = 0;
  tanks[0]->target_grid_y = 0;
  StartGroupMove(*tanks[0], true);
  EXPECT_EQ(Targets(*tanks[0]), (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}, {1, 1}, {0, 0}}));
}

TEST_F(UnitGroupsTest, FormationPlacesWaypointsAndTheOffsetsAfterTheLastWrapAround) {
  // Seventeen: more members than offsets.
  std::vector<UNITINFO*> tanks;
  for (int i = 0; i < 17; ++i) {
    tanks.push_back(Tank(i % 8, i / 8, static_cast<uint16_t>(i + 1)));
  }
  Group(tanks);
  tanks[0]->target_grid_x = tanks[0]->target_grid_y = 8;
  world.screen.waypointList = {{3, 12}};
  StartGroupMove(*tanks[0], true);
  // The leader takes the one waypoint; the others share out the offsets and start again.
  const auto targets = Targets(*tanks[0]);
  EXPECT_EQ(targets[0], std::make_pair(3, 12));
  for (size_t i = 1; i < targets.size(); ++i) {
    const Point offset = GroupFormationOffsets[(i - 1) % GroupFormationOffsets.size()];
    EXPECT_EQ(targets[i], std::make_pair(3 + offset.x, 12 + offset.y)) << i;
  }

  // Keeping formation, each keeps its place relative to the leader.
  HaltGroup(*tanks[0], false);
  for (UNITINFO* tank : tanks) {
    tank->keep_formation = 1;
    tank->ResetOrder(kOrderAwaiting, kStateStanding);
  }
  tanks[0]->target_grid_x = 6;
  tanks[0]->target_grid_y = 9;
  StartGroupMove(*tanks[0], true);
  for (UNITINFO* tank : tanks) {
    EXPECT_EQ(tank->target_grid_x, std::min(tank->grid_x + 6, kMapSize - 1)) << tank->id;
    EXPECT_EQ(tank->target_grid_y, tank->grid_y + 9) << tank->id;
  }
}

TEST_F(UnitGroupsTest, AMemberWithoutMovementPointsHoldsBackAContinuedMoveButNotANewOne) {
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  Group({a, b});
  a->target_grid_x = 8;
  b->speed = 0;
  StartGroupMove(*a, false);
  EXPECT_EQ(Calls("RequestPath"), CallLog{});
  EXPECT_EQ(a->orders, kOrderAwaiting);
  StartGroupMove(*a, true);
  EXPECT_EQ(Calls("RequestPath").size(), 2u);
  EXPECT_EQ(b->group_speed, 1);
}

TEST_F(UnitGroupsTest, ALeaderAttackingSendsTheWholeGroupAtItsTarget) {
  net::NetworkGameActive = 1;
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  UNITINFO* firing = Tank(3, 1, 3);
  UNITINFO* enemy = Tank(9, 9, 8193, 1);
  Group({a, b, firing});
  a->orders = kOrderAttacking;
  a->first_link = enemy;
  a->target_grid_x = a->target_grid_y = 9;
  firing->SetOrder(kOrderFiring, 5);

  StartGroupMove(*a, true);
  for (UNITINFO* member : {a, b}) {
    EXPECT_EQ(member->orders, kOrderAttacking) << member->id;
    EXPECT_EQ(member->state, kStatePathPending) << member->id;
    EXPECT_EQ(member->first_link.Get(), enemy) << member->id;
    EXPECT_EQ(member->target_grid_x, 9) << member->id;
    EXPECT_EQ(member->group_speed, 0) << member->id;
  }
  EXPECT_EQ(Calls("RequestPath"), (CallLog{FormatCall("RequestPath", 1, 1, 0), FormatCall("RequestPath", 2, 1, 0)}));
  // The shot goes on, with the attack waiting under it.
  EXPECT_EQ(firing->orders, kOrderFiring);
  EXPECT_EQ(firing->state, 5);
  EXPECT_EQ(firing->GetPriorOrder(), kOrderAttacking);
  EXPECT_EQ(firing->GetPriorState(), kStateMoveBegins);
  EXPECT_EQ(firing->first_link.Get(), enemy);
}

TEST_F(UnitGroupsTest, MembersOfAWaypointMoveAskForTheirPathsAtOnceAndWaitForTheirLegs) {
  UNITINFO* leader = Tank(1, 1, 1);
  UNITINFO* tank = Tank(2, 1, 2);
  UNITINFO* fighter = Unit(kFighter, 3, 1, 3);
  Group({leader, tank, fighter});
  HaltGroup(*leader, false);
  leader->SetOrder(kOrderMoving, kStateWaypointsBegin);
  world.calls.clear();

  // Even a member on its target sets out.
  StartGroupMove(*leader, false);
  EXPECT_EQ(tank->orders, kOrderMoving);
  EXPECT_EQ(tank->state, kStateWaypointsWaiting);
  // The order asked for the path with is not kept: only the standing order is saved under the move.
  EXPECT_EQ(tank->prior_orders.length, 1);
  EXPECT_EQ(tank->GetPriorOrder(), kOrderAwaiting);
  EXPECT_EQ(Calls("RequestPath"), (CallLog{FormatCall("RequestPath", 1, 0, 0), FormatCall("RequestPath", 2, 0, 0)}));
  // The aircraft's legs come with the group's resume.
  EXPECT_EQ(fighter->state, kStateWaypointsWaiting);
  EXPECT_EQ(PendingGroupUnit().Get(), fighter);
}

TEST_F(UnitGroupsTest, AGroupWaitsForEveryPathThenMovesOnTogether) {
  net::NetworkGameActive = 1;
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  UNITINFO* c = Tank(3, 1, 3);
  Group({a, b, c});
  a->target_grid_x = 8;
  world.gameFlow.pathQueued = [](UNITINFO&, int) { return 1; };
  StartGroupMove(*a, true);
  a->path = new TestPath;
  b->path = new TestPath;
  world.calls.clear();

  EXPECT_FALSE(ResumeGroupOrders(a));  // c still waits
  EXPECT_EQ(a->state, kStatePathPending);
  c->path = new TestPath;
  EXPECT_TRUE(ResumeGroupOrders(b));
  for (UNITINFO* member : {a, b, c}) {
    EXPECT_EQ(member->state, kStateResume) << member->id;
    EXPECT_EQ(member->orders, kOrderMoving) << member->id;
  }
  EXPECT_EQ(Calls("SendGroupResumePacket"), (CallLog{FormatCall("SendGroupResumePacket", "1 2 3")}));
  EXPECT_EQ(Calls("EndSelectPause").size(), 1u);
  EXPECT_FALSE(ResumeGroupOrders(nullptr));
}

TEST_F(UnitGroupsTest, ADestroyedOrDepartingMemberNoLongerHoldsTheGroupBack) {
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  UNITINFO* c = Tank(3, 1, 3);
  Group({a, b, c});
  for (UNITINFO* member : {a, b, c}) {
    member->SetOrder(kOrderMoving, kStatePathPending);
  }
  a->path = new TestPath;
  b->path = new TestPath;
  c->hits = 0;
  EXPECT_TRUE(ResumeGroupOrders(a));
  EXPECT_EQ(c->group_list, nullptr);
  EXPECT_EQ(Ids(*a->group_list), (std::vector<int>{1, 2}));
  EXPECT_EQ(a->state, kStateResume);

  // The one the others waited for leaves: they go on without it.
  UNITINFO* d = Tank(4, 1, 4);
  d->JoinGroup(*a);
  for (UNITINFO* member : {a, b, d}) {
    member->SetOrderState(kOrderMoving, kStatePathPending);
  }
  d->path = nullptr;
  d->LeaveGroup();
  EXPECT_EQ(a->state, kStateResume);
  EXPECT_EQ(b->state, kStateResume);
  EXPECT_EQ(d->state, kStatePathPending);
}

TEST_F(UnitGroupsTest, AWaitingAircraftIsGivenItsAirPathOrLeavesTheGroup) {
  net::NetworkGameActive = 1;
  UNITINFO* tank = Tank(1, 1, 1);
  UNITINFO* fighter = Unit(kFighter, 2, 1, 2);
  Group({tank, fighter});
  tank->SetOrder(kOrderMoving, kStatePathPending);
  tank->path = new TestPath;
  fighter->SetOrder(kOrderMoving, kStatePathPending);

  // Already at its target: no air path; the fighter stops and leaves, and the group is free.
  EXPECT_FALSE(ResumeGroupOrders(tank));
  EXPECT_EQ(Calls("MakeAirPath"), (CallLog{FormatCall("MakeAirPath", 2)}));
  EXPECT_EQ(Calls("SendUnitCancelMovePacket"), (CallLog{FormatCall("SendUnitCancelMovePacket", 2, 0)}));
  EXPECT_EQ(fighter->group_list, nullptr);
  EXPECT_EQ(fighter->orders, kOrderAwaiting);
  EXPECT_EQ(Ids(*tank->group_list), (std::vector<int>{1}));

  // A fighter waiting on its waypoint legs gets the air path as its first leg.
  world.gameFlow.airPath = [](UNITINFO&) { return core::SmartPointer(new TestPath); };
  fighter->SetOrder(kOrderMoving, kStateWaypointsWaiting);
  world.calls.clear();
  RestartAirMove(*fighter);
  ASSERT_EQ(fighter->waypoints.count, 1);
  EXPECT_EQ(fighter->path.Get(), fighter->waypoints.Head()->payload.Get());
  EXPECT_EQ(fighter->next_waypoint, 0);
  EXPECT_EQ(Calls("SendUnitMovePacket"), (CallLog{FormatCall("SendUnitMovePacket", 2, 1)}));
}

TEST_F(UnitGroupsTest, UnitsAreBusyUntilEveryMoveHasSettledAndNoReactionIsPending) {
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  a->SetOrder(kOrderMoving, kStateMoveBegins);  // its path not yet asked for
  EXPECT_TRUE(AreUnitsBusy());
  a->SetOrderState(kOrderMoving, kStateStanding);
  b->SetOrder(kOrderMoving, kStateStanding);
  EXPECT_FALSE(AreUnitsBusy());
  TeamUnitLists[1].PushBack(b);
  EXPECT_TRUE(AreUnitsBusy());
  TeamUnitLists[1].Clear();

  // A unit waiting for a path nobody asked for is pushed on: without a path it asks again...
  b->SetOrderState(kOrderMoving, kStatePathPending);
  EXPECT_TRUE(AreUnitsBusy());
  EXPECT_EQ(Calls("RequestPath"), (CallLog{FormatCall("RequestPath", 2, 2, 0)}));
  // ...with one it goes on.
  b->path = new TestPath;
  EXPECT_TRUE(AreUnitsBusy());
  EXPECT_EQ(b->state, kStateResume);
  // A request under way is left to come.
  b->path = nullptr;
  b->SetOrderState(kOrderMoving, kStatePathPending);
  world.gameFlow.requestQueued = [](UNITINFO&) { return true; };
  world.calls.clear();
  EXPECT_TRUE(AreUnitsBusy());
  EXPECT_EQ(Calls("RequestPath"), CallLog{});

  b->SetOrderState(kOrderMoving, kStateStanding);
  net::NetworkGameActive = 1;
  EXPECT_FALSE(AreUnitsBusy());
  EXPECT_EQ(Calls("SendIdleSyncMarkerAndWait").size(), 1u);
}

TEST_F(UnitGroupsTest, AGroupIsMovingWhileAnyMemberMoves) {
  UNITINFO* a = Tank(1, 1, 1);
  UNITINFO* b = Tank(2, 1, 2);
  EXPECT_FALSE(IsGroupMoving(*a));
  Group({a, b});
  EXPECT_FALSE(IsGroupMoving(*a));
  for (int32_t state : {kStateAdvancing, kStateMoving, kStatePathPending}) {
    b->ResetOrder(kOrderAttacking, state);
    EXPECT_TRUE(IsGroupMoving(*a)) << state;
  }
  b->ResetOrder(kOrderMoving, kStateStanding);
  EXPECT_FALSE(IsGroupMoving(*a));
}

TEST_F(UnitGroupsTest, ResumingATeamsMovesRestartsLoneUnitsAndGroups) {
  UNITINFO* lone = Tank(1, 1, 1);
  lone->SetOrder(kOrderMoving, kStateStanding);
  UNITINFO* tired = Tank(1, 3, 2);
  tired->SetOrder(kOrderMoving, kStateStanding);
  tired->speed = 0;
  UNITINFO* enemy = Tank(1, 5, 8193, 1);
  enemy->SetOrder(kOrderMoving, kStateStanding);
  UNITINFO* leader = Tank(5, 5, 3);
  UNITINFO* member = Tank(6, 5, 4);
  Group({leader, member});
  HaltGroup(*leader, false);
  leader->target_grid_x = 9;

  ResumeTeamMoves(MobileUnits, 0);
  EXPECT_EQ(lone->orders, kOrderMoving);
  EXPECT_EQ(lone->state, kStateMoveBegins);
  EXPECT_EQ(tired->state, kStateStanding);
  EXPECT_EQ(enemy->state, kStateStanding);
  // The group sets out as it was: toward the targets it has.
  EXPECT_EQ(leader->state, kStatePathPending);
  EXPECT_EQ(member->orders, kOrderAwaiting);  // its target is its own square
}

// A ground path of one-square steps from the unit's square to its target, as the path manager
// answers a request at once.
core::SmartPointer StraightPath(const UNITINFO& unit) {
  std::vector<Point> steps;
  int x = unit.grid_x;
  int y = unit.grid_y;
  while (x != unit.target_grid_x || y != unit.target_grid_y) {
    const Point step{static_cast<int16_t>((unit.target_grid_x > x) - (unit.target_grid_x < x)),
                     static_cast<int16_t>((unit.target_grid_y > y) - (unit.target_grid_y < y))};
    steps.push_back(step);
    x += step.x;
    y += step.y;
  }
  return new ScriptedPath(std::move(steps));
}

TEST_F(UnitGroupsTest, ASelectedGroupSentAcrossASmallMapEndsOnItsFormationSquares) {
  world.UseLandMap(12, 12);
  GameFlow().GameSpeed = 10;
  std::vector<UNITINFO*> tanks = {Tank(1, 1, 1), Tank(2, 1, 2), Tank(1, 2, 3), Tank(2, 2, 4)};
  for (UNITINFO* tank : tanks) {
    tank->max_velocity = 320;
  }
  world.gameFlow.pathQueued = [](UNITINFO& unit, int) {
    unit.path = StraightPath(unit);
    return 1;
  };
  ASSERT_EQ(SelectUnitsInRectangle(nullptr, SquareRect(0, 0, 3, 3), false, false, false), 1);
  UNITINFO* leader = tanks[0];
  EXPECT_EQ(leader->keep_formation, 1);  // a 2 by 2 block keeps its shape
  for (UNITINFO* tank : tanks) {
    tank->keep_formation = 0;
  }
  leader->target_grid_x = 8;
  leader->target_grid_y = 7;
  StartGroupMove(*leader, true);
  EXPECT_TRUE(ResumeGroupOrders(leader));

  // The order handler's part of each frame: a resumed member sets off, then moves on its path.
  for (int frame = 0; frame < 400; ++frame) {
    for (UNITINFO* tank : tanks) {
      if (tank->state == kStateResume) {
        tank->SetOrderState(tank->orders, kStateAdvancing);
      }
      if (tank->state == kStateAdvancing && !tank->AdvanceOnPath()) {
        continue;
      }
      if (tank->state == kStateMoving) {
        tank->ProcessMoveOrder();
      }
    }
  }
  const std::vector<std::pair<int, int>> expected = {{8, 7}, {7, 8}, {9, 8}, {8, 6}};
  for (size_t i = 0; i < tanks.size(); ++i) {
    EXPECT_EQ(std::make_pair(int{tanks[i]->grid_x}, int{tanks[i]->grid_y}), expected[i]) << i;
    EXPECT_EQ(tanks[i]->orders, kOrderAwaiting) << i;
    EXPECT_EQ(tanks[i]->path.Get(), nullptr) << i;
    EXPECT_EQ(mapHashTable.FindAt(static_cast<int16_t>(expected[i].first), static_cast<int16_t>(expected[i].second))
                  ->payload.Get(),
              tanks[i])
        << i;
  }
  EXPECT_FALSE(AreUnitsBusy());
}

TEST_F(UnitGroupsTest, TearingTheUnitsDownResumesNothingAndReleasesThePendingUnit) {
  UNITINFO* fighter = Unit(kFighter, 2, 1, 2);
  UNITINFO* tank = Tank(1, 1, 1);
  Group({tank, fighter});
  fighter->SetOrder(kOrderMoving, kStatePathPending);
  PendingGroupUnit() = fighter;
  world.calls.clear();
  DestroyGameUnits();
  EXPECT_EQ(PendingGroupUnit().Get(), nullptr);
  EXPECT_EQ(Calls("MakeAirPath"), CallLog{});
  EXPECT_EQ(world_test::CountedUnit::destroyed, 2);
}

}  // namespace
}  // namespace world

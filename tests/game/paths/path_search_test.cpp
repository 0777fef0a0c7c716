// The path finder: the cost map a unit plans with, the two-way search over it, and the answers
// checked against a plain Dijkstra on random maps.
#include "game/paths/path_search.h"

#include <gtest/gtest.h>

#include <climits>

#include <random>
#include <string>
#include <vector>

#include "game/grid/byte_map.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_manager.h"
#include "tests/game/paths/path_fixture.h"
#include "tests/support/counted_budget_gate.h"
#include "tests/support/plain_dijkstra.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"

namespace game {
namespace {

using game_test::AsGround;
using game_test::PathWorld;
using game_test::RecordedRequest;
using game_test::StepsOf;
using world::Point;
using world::UNITINFO;

// Serves the request at once and answers what it heard.
core::SmartPointer Serve(RecordedRequest* request) {
  // Takes a reference to the bare pointer first, so the request is still there to be asked after
  // the manager has finished with it.
  const core::SmartPointer held(request);
  ThePathManager().Add(request);
  testing_support::CountedBudgetGate gate(INT_MAX);
  ThePathManager().Process(gate);
  EXPECT_EQ(request->answers.size(), 1u);
  // With no answer the result is an empty pointer, the same as for "no path". The expectation
  // above has reported the failure by then, and this avoids reading the front of an empty list.
  return request->answers.empty() ? nullptr : request->answers.front();
}

TEST(PathSearchTest, AStraightLineOverOpenGroundIsFoundByTheProbeAlone) {
  PathWorld world;
  world.UseLandMap(16, 8);
  UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
  const core::SmartPointer path = Serve(new RecordedRequest(&tank, 0, {10, 2}));
  EXPECT_EQ(StepsOf(path), "1,0 1,0 1,0 1,0 1,0 1,0 1,0 1,0");
  EXPECT_EQ(AsGround(path).x_end, 10);
  EXPECT_EQ(AsGround(path).y_end, 2);
  const int expansions = ThePathManager().Search()->Forward().Expansions();
  RecordProperty("forward_expansions", expansions);
  // With nothing in the way the forward search expands one square at most. A higher count would
  // mean that the line was found by searching and not by the probe.
  EXPECT_LE(expansions, 1);
}

TEST(PathSearchTest, TheCostMapChargesByTerrainAsTheUnitPlans) {
  PathWorld world;
  world.UseMap({
      ".^,~w#",
  });
  // The costs stand in the order of the map's six squares, so the first number belongs to '.' and
  // the last to '#'. A cost of 0 means that the unit cannot enter.
  struct Case {
    const char* what;
    int type;
    std::vector<int> costs;  // land, rough, coast, water, walkers, air only
  };
  const Case cases[] = {
      {"tank", world::kTank, {4, 8, 0, 0, 0, 0}},
      {"amphibious APC", world::kApc, {4, 8, 4, 12, 0, 0}},
      {"ship", world::kSeaTransport, {0, 0, 4, 4, 0, 0}},
      {"aircraft", world::kFighter, {4, 4, 4, 4, 4, 4}},
      {"a dock plans as its ships", world::kDock, {0, 0, 4, 4, 0, 0}},
  };
  for (const Case& c : cases) {
    // The unit is made but not placed in the world, so its own square plays no part in the costs.
    const core::SmartPointer unit = PathWorld::Make(c.type, 0);
    ByteMap costs;
    FillPathCostMap(*static_cast<UNITINFO*>(unit.Get()), costs, 0, 0, 0, 0, 6, 1);
    std::vector<int> got;
    for (int x = 0; x < 6; ++x) {
      got.push_back(costs.At(x, 0));
    }
    EXPECT_EQ(got, c.costs) << c.what;
  }
}

// A step pays for the square it enters, and half as much again on a diagonal: 2 becomes 3 on road,
// 4 becomes 6 on land and 12 becomes 18 on water. Round the rock at (1, 1) the way is one straight
// step for 4, one diagonal for 6 and one straight for 4, which makes 14.
TEST(PathSearchTest, ADiagonalCostsHalfAsMuchAgainAndALargestCostCutsThePath) {
  const std::vector<std::string> land = {".....", ".....", ".....", ".....", "....."};
  const struct {
    const char* what;
    int type;
    std::vector<std::string> rows;
    bool roads;
    int cost;
  } cases[] = {
      {"road", world::kTank, land, true, 3 + 3},
      {"normal ground", world::kTank, land, false, 6 + 6},
      {"water for an amphibious unit",
       world::kApc,
       {".....", ".~~~~", ".~~~~", ".~~~~", ".~~~~"},
       false,
       18 + 18},
      // The straight line is blocked: the searches step round, paying for each square entered.
      {"round a rock",
       world::kTank,
       {".....", ".#...", ".....", ".....", "....."},
       false,
       4 + 6 + 4},
  };
  for (const auto& c : cases) {
    PathWorld world;
    world.UseMap(c.rows);
    UNITINFO& unit = *world.Mover(c.type, 0, 0, 0);
    // The roads lie on the two squares the path enters but not on the start square. The total of 3
    // + 3 shows that the start is not charged.
    if (c.roads) {
      world.Place(world::kRoad, 0, 1, 1, 900);
      world.Place(world::kRoad, 0, 2, 2, 901);
    }
    const core::SmartPointer path = Serve(new RecordedRequest(&unit, 0, {2, 2}));
    ASSERT_NE(path.Get(), nullptr) << c.what;
    // Two diagonals lead to (2, 2) in every case but the one with the rock, whose cost of 14 tells
    // it apart and which takes three steps.
    EXPECT_EQ(AsGround(path).StepCount(), c.cost == 14 ? 3 : 2) << c.what;
    EXPECT_EQ(ThePathManager().Search()->Forward().CostAt({2, 2}), c.cost) << c.what;
  }

  PathWorld world;
  world.UseLandMap(12, 4);
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 1);
  auto* request = new RecordedRequest(&tank, 0, {8, 1});
  // The whole way is seven steps for 28. The limit does not turn the answer into "none"; it
  // returns the first part of the path.
  request->SetMaxCost(10);
  // Steps are taken while the cost before them is below 10: at 0, 4 and 8, not at 12.
  EXPECT_EQ(StepsOf(Serve(request)), "1,0 1,0 1,0");
}

TEST(PathSearchTest, AnEnemyMineBlocksOnlyOnceTheTeamHasSeenIt) {
  const struct {
    const char* what;
    int mineTeam;
    bool seen;
    int cost;
  } cases[] = {{"never seen", 1, false, 4}, {"seen", 1, true, 0}, {"own mine", 0, true, 4}};
  for (const auto& c : cases) {
    PathWorld world;
    world.UseLandMap(6, 3);
    UNITINFO& mine = *world.Mover(world::kLandMine, c.mineTeam, 3, 1);
    // Only visible_to differs between the cases. spotted_by is held at 0, so it cannot be what
    // makes the mine block. The last case is seen as well, yet a team's own mine leaves the square
    // at its normal cost of 4.
    mine.visible_to[0] = c.seen ? 1 : 0;
    mine.spotted_by[0] = 0;
    const core::SmartPointer tank = PathWorld::Make(world::kTank, 0, 1, 1);
    ByteMap costs;
    FillPathCostMap(*static_cast<UNITINFO*>(tank.Get()), costs, 0, 0, 0, 0, 6, 3);
    EXPECT_EQ(costs.At(3, 1), c.cost) << c.what;
  }
}

// A cost map drawn as text: '.' 4, 'o' the carrier may not enter (4 | 0x40), 'c' only the
// carrier may enter (12 | 0x80), '#' nothing.
ByteMap DrawnCosts(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and the others must be
  // as long.
  ByteMap costs(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < costs.Height(); ++y) {
    for (int x = 0; x < costs.Width(); ++x) {
      const char square = rows[y][x];
      // Any character not listed becomes 0, a square that cannot be entered, so a typing slip in a
      // drawing turns into a wall.
      costs.Cell(x, y) = square == '.'   ? 4
                         : square == 'o' ? 4 | kPathCarrierCannotEnter
                         : square == 'c' ? 12 | kPathOnlyCarrierEnters
                                         : 0;
    }
  }
  return costs;
}

core::SmartPointer SearchAll(ByteMap& costs, Point start, const std::vector<Point>& goals,
                             bool carrierRule) {
  TwoWaySearch search(costs.Width(), costs.Height());
  // The first goal is also handed over on its own, so the list must not be empty.
  search.Start(costs, start, goals, goals.front(), carrierRule);
  // Each Pass does a part of the work and returns false when there is nothing left to do. The
  // limit keeps a search that does not end from hanging the test.
  for (int pass = 0; pass < 100000 && search.Pass(); ++pass) {
  }
  // Passing the largest cost leaves the path whole; a lower limit would cut it short, as
  // SetMaxCost does above.
  return search.BuildPath(kLargestPathCost);
}

// The goal is (4, 1) in all cases. In the first it is entered from ordinary squares. In the others
// its neighbours are three 'o' squares and two walls, so each way in would be a step from 'o' to
// 'c', which the rule forbids; the same drawing without the rule has a path.
TEST(PathSearchTest, UnderTheCarrierRuleNoStepJoinsASquareTheCarrierAvoidsToOneOnlyItEnters) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    bool carrierRule;
    bool found;
  } cases[] = {
      {"a carrier-only goal is an end square", {".....", "....c", "....."}, true, true},
      {"every way in leaves a square the carrier avoids", {"...o#", "...oc", "...o#"}, true, false},
      {"without the rule the way is open", {"...o#", "...oc", "...o#"}, false, true},
  };
  for (const auto& c : cases) {
    ByteMap costs = DrawnCosts(c.rows);
    const core::SmartPointer path = SearchAll(costs, {0, 1}, {{4, 1}}, c.carrierRule);
    EXPECT_EQ(path.Get() != nullptr, c.found) << c.what << ": " << StepsOf(path);
  }
}

// The open list takes the lowest estimate first and, of equal ones, the newest: which squares
// the searches expand, and so the paths they find, depend on that order. Seeded maps with wide
// stretches of one price (many equal estimates) pin it by a fingerprint of both searches'
// expansions and the paths.
TEST(PathSearchTest, EqualEstimatesAreTakenNewestFirst) {
  constexpr int kSide = 48;
  std::mt19937 random(38);
  // Each value is drawn with the same chance: one square in eight is blocked, six cost 4 and one
  // costs 8. The many squares of price 4 produce the equal estimates this test is about.
  const uint8_t prices[] = {0, 4, 4, 4, 4, 4, 4, 8};
  uint64_t fingerprint = 14695981039346656037u;
  const auto mix = [&fingerprint](uint64_t value) {
    // Mixing by exclusive or and then multiplying makes the result depend on the order of the
    // values as well as on the values. The arithmetic is unsigned, so overflow just wraps.
    fingerprint = (fingerprint ^ value) * 1099511628211u;
  };
  for (int trial = 0; trial < 60; ++trial) {
    ByteMap costs(kSide, kSide);
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        costs.Cell(x, y) = prices[random() % 8];
      }
    }
    // Braces fix the order of evaluation, x before y. With the generator's sequence set by the
    // standard, each trial gets the same map and squares everywhere.
    const Point start{static_cast<int16_t>(random() % kSide),
                      static_cast<int16_t>(random() % kSide)};
    const Point goal{static_cast<int16_t>(random() % kSide),
                     static_cast<int16_t>(random() % kSide)};
    // The start and goal may have been drawn as blocked, so both are set to open ground after the
    // map is filled.
    costs.Cell(start.x, start.y) = 4;
    costs.Cell(goal.x, goal.y) = 4;
    // Leaves before anything is mixed in, so a skipped trial adds nothing to the fingerprint,
    // though its random numbers are used up.
    if (start == goal) {
      continue;
    }
    TwoWaySearch search(kSide, kSide);
    search.Start(costs, start, {goal}, goal, false);
    for (int pass = 0; pass < 100000 && search.Pass(); ++pass) {
    }
    mix(static_cast<uint64_t>(search.Forward().Expansions()));
    mix(static_cast<uint64_t>(search.Backward().Expansions()));
    // A trial without a path mixes in the text "none", so a path that appears or vanishes changes
    // the result too.
    for (const char c : StepsOf(search.BuildPath(kLargestPathCost))) {
      mix(static_cast<uint8_t>(c));
    }
  }
  // The number also depends on the seed, the order of the draws and the text format of StepsOf.
  // Changing any of these moves it even when the search behaves as before.
  EXPECT_EQ(fingerprint, 480701345112439647u);
}

TEST(PathSearchTest, OnRandomMapsAPathIsFoundExactlyWhenAPlainDijkstraReachesAGoal) {
  constexpr int kSide = 40;
  std::mt19937 random(110);
  // Two of the eight values are 0, so about a quarter of the squares are blocked and some goals
  // cannot be reached.
  const uint8_t prices[] = {0, 0, 2, 4, 4, 4, 8, 12};
  int found = 0;
  double worst = 1.0;
  for (int trial = 0; trial < 200; ++trial) {
    ByteMap costs(kSide, kSide);
    const bool carrierRule = trial % 5 == 0;
    for (int x = 0; x < kSide; ++x) {
      for (int y = 0; y < kSide; ++y) {
        uint8_t cell = prices[random() % 8];
        if (carrierRule && random() % 6 == 0) {
          cell |= random() % 2 == 0 ? kPathCarrierCannotEnter : kPathOnlyCarrierEnters;
          // A flagged square must have a price to matter, so a blocked one that drew a flag is
          // opened at cost 4: 0x40 becomes 0x44.
          cell = (cell & kPathCostBits) == 0 ? cell | 4 : cell;
        }
        costs.Cell(x, y) = cell;
      }
    }
    auto square = [&random] {
      return Point{static_cast<int16_t>(random() % kSide), static_cast<int16_t>(random() % kSide)};
    };
    const Point start = square();
    // Replaces the price of the start with 2 but keeps its carrier flags, so the start is open and
    // the carrier rule still applies to the first step.
    costs.Cell(start.x, start.y) = (costs.At(start.x, start.y) & ~kPathCostBits) | 2;
    std::vector<Point> goals;
    for (int g = 1 + static_cast<int>(random() % 3); g > 0; --g) {
      const Point goal = square();
      // Goals on the start or on blocked squares are dropped, so between none and three remain,
      // and the same square may be listed twice. A trial left with none is skipped.
      if (goal != start && (costs.At(goal.x, goal.y) & kPathCostBits) != 0) {
        goals.push_back(goal);
      }
    }
    if (goals.empty()) {
      continue;
    }
    const testing_support::DijkstraAnswer best =
        testing_support::PlainDijkstra(costs, start, goals, carrierRule);
    // The search gets the cost map by a reference it may write through, so the path is priced on a
    // copy taken beforehand.
    const ByteMap plain = costs;
    const core::SmartPointer path = SearchAll(costs, start, goals, carrierRule);
    const std::string what = "trial " + std::to_string(trial);
    // A negative cost from Dijkstra means that no goal can be reached. Both must agree, so a
    // missed path fails as surely as an invented one.
    ASSERT_EQ(path.Get() != nullptr, best.cost >= 0) << what;
    if (path.Get() == nullptr) {
      continue;
    }
    ++found;
    const auto [cost, end] = testing_support::CostAlong(plain, start, AsGround(path));
    ASSERT_GE(cost, best.cost) << what << ": every step to a neighbour of a cost";
    // Any of the goals will do as the end; it need not be the one that Dijkstra found cheapest.
    EXPECT_NE(std::find(goals.begin(), goals.end(), end), goals.end()) << what;
    // The best cost is raised to at least 1 so that the division is defined. The worst ratio is
    // recorded for a reader and is not held to a limit.
    worst = std::max(worst, static_cast<double>(cost) / std::max(best.cost, 1));
  }
  RecordProperty("paths_found", found);
  RecordProperty("worst_cost_ratio_percent", static_cast<int>(worst * 100));
  // Guards against a test that passes because nearly all trials were skipped or had no way
  // through: more than 50 of the 200 must yield a path.
  EXPECT_GT(found, 50);
}

}  // namespace
}  // namespace game

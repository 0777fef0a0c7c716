// Ground paths: the movement points a step costs, what a blocked step does, patrols that never
// end, the end of a move cut short, the questions other units ask of a path, and the saved forms.
#include "game/paths/ground_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/text_report.h"
#include "game/directions.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_request.h"
#include "tests/game/paths/path_fixture.h"
#include "tests/world/file_forms.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/random.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

using game_test::AsGround;
using game_test::GroundPathOf;
using game_test::PathWorld;
using world::Point;
using world::UNITINFO;

// A unit moving along its path, standing at a square's end.
void StartMoving(UNITINFO& unit, const core::SmartPointer& path, int targetX, int targetY) {
  // The order underneath the move: once a path is given up or used up, a unit that was set moving
  // here is expected to show kOrderAwaiting again.
  unit.prior_orders.Append({world::kOrderAwaiting, world::kStateStanding});
  // The caller keeps its own handle, so a test can still compare against the path after MoveStep
  // has cleared unit.path.
  unit.path = path;
  unit.orders = world::kOrderMoving;
  unit.state = world::kStateAdvancing;
  unit.target_grid_x = static_cast<int16_t>(targetX);
  unit.target_grid_y = static_cast<int16_t>(targetY);
}

// What the world's movement does once the unit stepped: it stands on the next square, and the
// path hears of the crossing.
void CrossInto(UNITINFO& unit, GroundPath& path) {
  // Taken out before the move and put back after it, so that the table files the unit under the
  // square it really stands on. MoveStep's checks for a unit ahead depend on that.
  world::mapHashTable.RemoveUnit(&unit);
  // A square is 64 pixels wide, so a step of (-1, 0) moves the unit by -64. The deltas come from
  // the path's cache, because the entry in the step list may already be marked (0, 0) while the
  // step is under way.
  unit.MoveBy(path.dx * 64, path.dy * 64);
  world::mapHashTable.AddUnit(&unit, false);
  path.ReduceCurrentStep(path.dx, path.dy);
  // The same state as StartMoving sets, so the next MoveStep finds the unit at a square's end.
  unit.state = world::kStateAdvancing;
}

// Sums are in quarter points: a unit has speed * 4 + move_fraction to spend. On open land a
// straight step costs 4 and a diagonal one 6; a straight step onto road costs 2. With 1 point and
// 4 held, 8 - 6 leaves 2 quarters, stored as speed 0 and fraction 2. A step that is too dear still
// turns the whole points into held quarters: 1 point and 1 held become speed 0 and fraction 5.
TEST(GroundPathTest, AStepCostsMovementPointsInQuartersAndCarriesTheRestOver) {
  struct Case {
    const char* what;
    uint8_t playMode;
    bool road;
    Point step;
    uint8_t speed;
    uint8_t fraction;
    uint8_t groupSpeed;
    uint8_t shots;
    bool moveAndFire;
    // What MoveStep must return; it also decides whether the unit ends up moving or standing.
    bool steps;
    uint8_t speedAfter;
    uint8_t fractionAfter;
    uint8_t groupSpeedAfter;
    uint8_t shotsAfter;
  };
  const Case cases[] = {
      {"one point takes a road square, 2 quarters left",
       world::kPlayModeTurns,
       true,
       {1, 0},
       1,
       0,
       0,
       0,
       true,
       true,
       0,
       2,
       0,
       0},
      {"one point is short of a diagonal (6): it stops holding 4",
       world::kPlayModeTurns,
       false,
       {1, 1},
       1,
       0,
       0,
       0,
       true,
       false,
       0,
       4,
       0,
       0},
      {"one point and 1 held are short of a diagonal: it stops holding 5",
       world::kPlayModeTurns,
       false,
       {1, 1},
       1,
       1,
       0,
       0,
       true,
       false,
       0,
       5,
       0,
       0},
      {"the next turn the 4 held and one point take it, 2 left",
       world::kPlayModeTurns,
       false,
       {1, 1},
       1,
       4,
       0,
       0,
       true,
       true,
       0,
       2,
       0,
       0},
      {"real-time play spends nothing",
       world::kPlayModeRealTime,
       false,
       {1, 1},
       1,
       0,
       0,
       0,
       true,
       true,
       1,
       0,
       0,
       0},
      {"a group move's counter falls with the points",
       world::kPlayModeTurns,
       false,
       {1, 0},
       5,
       0,
       3,
       0,
       true,
       true,
       4,
       0,
       2,
       0},
      {"no move after firing: shots follow the points left",
       world::kPlayModeTurns,
       false,
       {1, 0},
       6,
       0,
       0,
       2,
       false,
       true,
       5,
       0,
       0,
       1},
  };
  for (const Case& c : cases) {
    // A new world for each row, so the road and the play mode of one case do not reach the next.
    PathWorld world;
    world.UseLandMap(8, 8);
    world::GameFlow().PlayMode = c.playMode;
    // With 2 rounds and the effective speed of 10 set below, the last row's 5 points left allow 2
    // * 5 / 10 = 1 shot.
    world.Values(0, world::kTank).rounds = 2;
    if (c.road) {
      // The road lies on the square being entered, not on the one being left: the destination sets
      // the price.
      world.Place(world::kRoad, 0, 3, 2, 900);
    }
    // Facing 2 is east and 3 south-east, the only two directions in the table. The tank already
    // faces its step, so a false result can only come from the points.
    const int facing = c.step.y == 0 ? 2 : 3;
    UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2, c.speed, facing);
    tank.effective_speed = 10;
    tank.move_fraction = c.fraction;
    tank.group_speed = c.groupSpeed;
    tank.shots = c.shots;
    tank.move_and_fire = c.moveAndFire ? 1 : 0;
    const core::SmartPointer path = GroundPathOf(2 + c.step.x, 2 + c.step.y, {c.step});
    StartMoving(tank, path, 2 + c.step.x, 2 + c.step.y);
    EXPECT_EQ(AsGround(path).MoveStep(&tank), c.steps) << c.what;
    EXPECT_EQ(tank.speed, c.speedAfter) << c.what;
    EXPECT_EQ(tank.move_fraction, c.fractionAfter) << c.what;
    EXPECT_EQ(tank.group_speed, c.groupSpeedAfter) << c.what;
    EXPECT_EQ(tank.shots, c.shotsAfter) << c.what;
    EXPECT_EQ(tank.state, c.steps ? world::kStateMoving : world::kStateStanding) << c.what;
  }
}

// Both runs drop the path. They differ in what follows: a moving unit queues a new request for the
// same goal, while a building unit queues none.
TEST(GroundPathTest, AStepIntoAStandingUnitPlansAgainAvoidingUnitsOrGivesABuildingMoveUp) {
  for (const bool building : {false, true}) {
    PathWorld world;
    world.UseLandMap(8, 8);
    UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
    world.Mover(world::kTank, 0, 3, 2);  // stands, and stays
    const core::SmartPointer path = GroundPathOf(4, 2, {{1, 0}, {1, 0}});
    StartMoving(tank, path, 4, 2);
    if (building) {
      // Set after StartMoving, which would otherwise overwrite it with kOrderMoving.
      tank.orders = world::kOrderBuilding;
    }
    EXPECT_FALSE(AsGround(path).MoveStep(&tank));
    EXPECT_EQ(tank.path.Get(), nullptr);
    if (building) {
      EXPECT_FALSE(IsPathRequestQueued(tank));
      EXPECT_NE(tank.state, world::kStatePathPending);
      continue;
    }
    // An ASSERT, because the next statement dereferences the head of the queue.
    ASSERT_TRUE(IsPathRequestQueued(tank));
    const auto& request =
        *static_cast<PathRequest*>(ThePathManager().Queue().Head()->payload.Get());
    EXPECT_EQ(request.flags, 2u);  // every unit in sight blocks
    EXPECT_EQ(request.goal, (Point{4, 2}));
    EXPECT_EQ(tank.state, world::kStatePathPending);
  }
}

// The draw is scaled to 0..100 and the unit waits when it is above 10, which is 90 of 101 values.
// The first row has its time up as well, so it shows that a waiting unit keeps its path whatever
// the clock says; time matters only once the draw says go on.
TEST(GroundPathTest, AStepIntoAUnitThatMovesOnWaitsNineTimesInTenAndOtherwiseGivesUpWhenTimeIsUp) {
  const struct {
    const char* what;
    uint32_t seed;
    bool timeUp;
    bool waits;
    bool replans;
  } cases[] = {
      // Seed 1 draws 15496 first: 15496 * 101 / 32768 = 47, above 10. Seed 682 draws 24: 0.
      {"the draw says wait", 1, true, true, false},
      {"the draw says go on: plan again", 682, false, false, true},
      {"the draw says go on, but the turn's time is up", 682, true, false, false},
  };
  for (const auto& c : cases) {
    PathWorld world;
    world.UseLandMap(8, 8);
    // Zero seconds stands for a turn whose time has run out.
    world::TheGameTimer().SetSeconds(c.timeUp ? 0 : world::GameTimer::kUnlimitedSeconds);
    UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
    UNITINFO& ahead = *world.Mover(world::kTank, 0, 3, 2);
    StartMoving(ahead, GroundPathOf(3, 5, {{0, 1}, {0, 1}, {0, 1}}), 3,
                5);  // going south, not this way
    const core::SmartPointer path = GroundPathOf(4, 2, {{1, 0}, {1, 0}});
    StartMoving(tank, path, 4, 2);
    // Seeded right before MoveStep, so that no draw made during the set-up can use up the first
    // number.
    world::GameRandom().Seed(c.seed);
    EXPECT_FALSE(AsGround(path).MoveStep(&tank)) << c.what;
    EXPECT_EQ(tank.path.Get(), c.waits ? path.Get() : nullptr) << c.what;
    EXPECT_EQ(IsPathRequestQueued(tank), c.replans) << c.what;
    // The timer is shared beyond this case; left at zero, it would make later tests run with their
    // time up.
    world::TheGameTimer().SetSeconds(world::GameTimer::kUnlimitedSeconds);
  }
}

// Twelve calls make eight crossings and four turns: two steps, then one call that returns false
// because the next leg runs the other way. The twelfth call is such a change of leg, from the last
// back to the first, which is why next_waypoint ends at 0.
TEST(GroundPathTest, APatrolReturnsToItsFirstLegAfterTheLastAndNeverEnds) {
  PathWorld world;
  world.UseLandMap(8, 8);
  // Far more points than eight squares of open land cost, so the patrol is never held up for lack
  // of them.
  UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2, 200);
  const core::SmartPointer out = GroundPathOf(4, 2, {{1, 0}, {1, 0}});
  const core::SmartPointer back = GroundPathOf(2, 2, {{-1, 0}, {-1, 0}});
  tank.waypoints.PushBack(out.Get());
  tank.waypoints.PushBack(back.Get());
  tank.on_patrol = 1;
  StartMoving(tank, out, 4, 2);
  std::vector<std::string> visited;
  for (int step = 0; step < 12; ++step) {
    // Read again in each round, since a change of leg puts another path into the unit.
    auto* path = static_cast<GroundPath*>(tank.path.Get());
    ASSERT_NE(path, nullptr) << step;
    if (path->MoveStep(&tank)) {
      // Turning is not part of this: the unit faces each step at once.
      CrossInto(tank, *path);
      visited.push_back(std::to_string(tank.grid_x));
    } else {
      // Angle 2 is east and 6 west, the only two ways this patrol runs.
      tank.SetAngle(tank.angle == 2 ? 6 : 2);
    }
    ASSERT_EQ(tank.orders, world::kOrderMoving) << step;
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"3", "4", "3", "2", "3", "4", "3", "2"}));
  EXPECT_EQ(tank.next_waypoint, 0);
}

// The unit is between squares when the path is blocked, so the step under way has to be kept:
// cutting the path to nothing would leave it without a square to arrive on. It finishes at (3, 2),
// and the following MoveStep finds no step left, clears the path and lets the earlier order
// return.
TEST(GroundPathTest, ABlockedPathEndsAtTheNextSquareAndTheNextStepEndsTheMove) {
  PathWorld world;
  world.UseLandMap(8, 8);
  UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
  const core::SmartPointer path = GroundPathOf(5, 2, {{1, 0}, {1, 0}, {1, 0}});
  StartMoving(tank, path, 5, 2);
  GroundPath& ground = AsGround(path);
  ASSERT_TRUE(ground.MoveStep(&tank));
  ground.OnBlocked(&tank);  // an enemy came in sight while the unit moves
  EXPECT_EQ(ground.StepCount(), 1);
  CrossInto(tank, ground);
  EXPECT_FALSE(ground.MoveStep(&tank));
  EXPECT_EQ(tank.grid_x, 3);
  EXPECT_EQ(tank.path.Get(), nullptr);
  EXPECT_EQ(tank.orders, world::kOrderAwaiting);
}

// Offsets count from the square where the current step starts. From index 1 the running sums are
// (1, 1), (1, 2) and (2, 1), and (0, 0) counts as well. (0, 1) is a step of the path but not a
// sum, so it does not match.
TEST(GroundPathTest, PassesThroughFollowsTheRunningSumOfTheStepsFromTheCurrentOne) {
  const core::SmartPointer path = GroundPathOf(3, 1, {{1, 0}, {1, 1}, {0, 1}, {1, -1}});
  GroundPath& ground = AsGround(path);
  ground.index = 1;
  const struct {
    Point offset;
    bool passes;
  } cases[] = {{{0, 0}, true},  {{1, 1}, true},  {{1, 2}, true},
               {{2, 1}, true},  {{1, 0}, false},  // only before the current step
               {{2, 2}, false}, {{0, 1}, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(ground.PassesThrough(c.offset.x, c.offset.y), c.passes)
        << c.offset.x << "," << c.offset.y;
  }
}

TEST(GroundPathTest, WhatIsLeftCostsTheSquaresAheadAndThisTurnReachesAsFarAsAStepIsAffordable) {
  PathWorld world;
  world.UseMap({
      "........",
      "...^....",
      "........",
  });
  UNITINFO& tank = *world.Mover(world::kTank, 0, 0, 0, 2);
  // East, east, south-east into rough (6 x 3 / 2 = 9), east.
  const core::SmartPointer path = GroundPathOf(4, 1, {{1, 0}, {1, 0}, {1, 1}, {1, 0}});
  StartMoving(tank, path, 4, 1);
  GroundPath& ground = AsGround(path);
  // Squares entered: (1, 0), (2, 0), the rough (3, 1), then (4, 1).
  EXPECT_EQ(ground.RemainingCost(&tank), 4 + 4 + 9 + 4);
  ground.index = 1;
  // The position is taken from the unit, not from the index, so the three steps left now enter (1,
  // 0), (2, 1) and (3, 1): straight 4, diagonal 6, and straight into rough 4 x 3 / 2 = 6.
  EXPECT_EQ(ground.RemainingCost(&tank), 4 + 6 + 6);  // from where the tank stands, (0, 0)
  ground.index = 0;
  EXPECT_EQ(world::UnpackSquare(ground.ReachableEnd(&tank)), (Point{2, 0}));  // 9 is more than 8
  tank.speed = 3;
  // Steps are measured one by one against the whole of the points, not added up: 3 points are 12
  // quarters, no single step costs more than 9, and so the end is reached although the way costs
  // 21 in all.
  EXPECT_EQ(world::UnpackSquare(ground.ReachableEnd(&tank)), (Point{4, 1}));
  // From (2, 0) the rough diagonal comes first: what the unit holds over counts against it.
  tank.speed = 2;
  // Position and index have to be moved together, as costs are read from the squares counted on
  // from the unit.
  tank.grid_x = 2;
  ground.index = 2;
  EXPECT_EQ(world::UnpackSquare(ground.ReachableEnd(&tank)), (Point{2, 0}));
  // The quarter held is taken off the diagonal: 9 - 1 = 8, just what 2 points pay.
  tank.move_fraction = 1;
  EXPECT_EQ(world::UnpackSquare(ground.ReachableEnd(&tank)), (Point{4, 1}));
  // With the same quarter held, a standing unit gets no further than its own square.
  tank.state = world::kStateStanding;
  EXPECT_EQ(world::UnpackSquare(ground.ReachableEnd(&tank)), (Point{2, 0}));
}

// The sum of 36000 does not fit a signed 16-bit number and would wrap to -29536, a negative cost.
// The steps go back and forth between (0, 0) and (1, 0), so a path this long stays on a small map.
TEST(GroundPathTest, RemainingCostStopsAtTheLargest16BitCost) {
  PathWorld world;
  world.UseLandMap(4, 4);
  UNITINFO& tank = *world.Mover(world::kTank, 0, 0, 0);
  std::vector<Point> steps;
  for (int i = 0; i < 9000; ++i) {
    steps.push_back(i % 2 == 0 ? Point{1, 0} : Point{-1, 0});  // 4 a square: 36000 in all
  }
  const core::SmartPointer path = GroundPathOf(0, 0, steps);
  EXPECT_EQ(AsGround(path).RemainingCost(&tank), 32767);
}

// The saved forms.

core::SmartPointer HalfWayPath() {
  // Index 2 of 5, the step under way marked (0, 0), its value (1, -1) in the cache.
  core::SmartPointer path = GroundPathOf(9, 4, {{1, 0}, {1, 1}, {0, 0}, {-1, 0}, {0, -1}});
  AsGround(path).index = 2;
  // The cache is set by hand to what it holds in the middle of a step, so it differs from the (0,
  // 0) in the list.
  AsGround(path).dx = 1;
  AsGround(path).dy = -1;
  return path;
}

// Four 16-bit numbers, low byte first (end x, end y, index, step count), then two signed bytes per
// step, with -1 as 0xFF. Five steps make 8 + 10 = 18 bytes.
TEST(GroundPathTest, TheBinaryFormHoldsEndIndexCountAndTheStepBytes) {
  PathWorld world;
  // Loading checks the step count against the size of the map, so a map must be there with room
  // for five steps.
  world.UseLandMap(16, 16);
  const core::SmartPointer path = HalfWayPath();
  const world_test::Bytes bytes =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { AsGround(path).FileSave(w); });
  const world_test::Bytes expected = {9, 0, 4, 0, 2, 0, 5, 0, 1, 0, 1, 1, 0, 0, 0xFF, 0, 0, 0xFF};
  EXPECT_EQ(bytes, expected);

  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  GroundPath loaded;
  loaded.FileLoad(reader);
  ASSERT_FALSE(reader.Failed());
  EXPECT_EQ(loaded.x_end, 9);
  EXPECT_EQ(loaded.y_end, 4);
  EXPECT_EQ(loaded.index, 2);
  EXPECT_EQ(loaded.Steps(), AsGround(path).Steps());
  // The cache comes from the step at index: the (0, 0) mark, whose value the file does not keep.
  EXPECT_EQ(loaded.dx, 0);
  EXPECT_EQ(loaded.dy, 0);
}

TEST(GroundPathTest, TheTextFormReadsBackStepByStep) {
  const core::SmartPointer path = HalfWayPath();
  const std::string text = world_test::SavedText([&](core::TextFileWriter& w) {
    w.BeginStructure("path");
    static_cast<GroundPath&>(*path.Get()).TextSave(w);
    w.EndStructure();
  });
  EXPECT_NE(text.find("index = 2"), std::string::npos) << text;
  GroundPath loaded;
  world_test::LoadText(text, "path", loaded);
  EXPECT_EQ(loaded.x_end, 9);
  EXPECT_EQ(loaded.index, 2);
  EXPECT_EQ(loaded.Steps(), AsGround(path).Steps());
}

// The good row has index 4 with four steps: an index equal to the count is a path walked to its
// end and is accepted, while one beyond it is not. 0xFE is -2 as a signed byte, and 0xFF, 0xFF is
// an index of -1. The last row announces two steps but holds the bytes of one.
TEST(GroundPathTest, ALoadedPathOfStepsTheMapCannotHoldOrThatJumpIsRefused) {
  struct Case {
    const char* what;
    world_test::Bytes bytes;
    bool good;
  };
  // A 2 x 2 map has room for four steps.
  const Case cases[] = {
      {"four steps", {0, 0, 0, 0, 4, 0, 4, 0, 1, 0, 1, 0, 1, 0, 1, 0}, true},
      {"five steps", {0, 0, 0, 0, 0, 0, 5, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, false},
      {"a step of two squares", {0, 0, 0, 0, 0, 0, 1, 0, 2, 0}, false},
      {"a step of -2", {0, 0, 0, 0, 0, 0, 1, 0, 0, 0xFE}, false},
      {"an index past the steps", {0, 0, 0, 0, 2, 0, 1, 0, 1, 0}, false},
      {"a negative index", {0, 0, 0, 0, 0xFF, 0xFF, 1, 0, 1, 0}, false},
      {"cut short", {0, 0, 0, 0, 0, 0, 2, 0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    PathWorld world;
    world.UseLandMap(2, 2);
    core::SmartFileReader reader;
    reader.OpenMemory(c.bytes.data(), c.bytes.size());
    GroundPath loaded;
    loaded.FileLoad(reader);
    EXPECT_EQ(!reader.Failed(), c.good) << c.what;
    // A refused path must not keep the part that was read before the error: steps and index both
    // go back to zero.
    if (!c.good) {
      EXPECT_EQ(loaded.StepCount(), 0) << c.what;
      EXPECT_EQ(loaded.index, 0) << c.what;
    }
  }
}

// The report handler is given as a lambda without captures, so it needs a place outside the test's
// own variables to put what it hears.
std::vector<std::string>& TextErrors() {
  static std::vector<std::string> errors;
  return errors;
}

TEST(GroundPathTest, ADamagedTextPathIsReportedAndLeftEmpty) {
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"a step of two squares", "path { x_end = 1 y_end = 1 index = 0 step { x = 2 y = 0 } }"},
      {"an index past the steps", "path { x_end = 1 y_end = 1 index = 2 step { x = 1 y = 0 } }"},
  };
  // The handler in force is kept for the end of the test. Meanwhile reports are collected here, so
  // that loading goes on after the damage and its result can be looked at.
  const core::TextReportHandler old =
      core::SetTextFatalHandler([](const char* report) { TextErrors().push_back(report); });
  for (const auto& c : cases) {
    // Emptied per case, so the count of 1 below belongs to this text alone.
    TextErrors().clear();
    GroundPath loaded;
    world_test::LoadText(c.text, "path", loaded);
    EXPECT_EQ(TextErrors().size(), 1u) << c.what;
    EXPECT_EQ(loaded.StepCount(), 0) << c.what;
  }
  // The loop uses EXPECT only; a failing ASSERT would return before this line and leave the
  // collecting handler in place for other tests.
  core::SetTextFatalHandler(old);
}

TEST(GroundPathTest, AHiddenUnitAheadStepsAsideAlongAOneStepPathAndStaysHidden) {
  PathWorld world;
  world.UseLandMap(8, 8);
  // The world code reaches the path code through this hook, so the test has to connect it for the
  // infiltrator to be given a path.
  world.gameFlow.oneStepPath = [](UNITINFO& unit, int dx, int dy) {
    return MakeOneStepPath(unit, dx, dy);
  };
  UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
  UNITINFO& infiltrator = *world.Mover(world::kInfiltrator, 1, 3, 2, 4);
  infiltrator.status |= world::kStatusStealthy;
  // Team 0, the tank's, does not see the unit. The value is checked again after MoveStep, since
  // being bumped into must not reveal it.
  infiltrator.visible_to[0] = 0;
  const core::SmartPointer path = GroundPathOf(4, 2, {{1, 0}, {1, 0}});
  StartMoving(tank, path, 4, 2);
  world::GameRandom().Seed(1);  // the tank then waits for the square to come free
  EXPECT_FALSE(AsGround(path).MoveStep(&tank));
  EXPECT_EQ(infiltrator.visible_to[0], 0);
  EXPECT_EQ(tank.path.Get(), path.Get());  // waiting, not planning again
  auto* aside = dynamic_cast<GroundPath*>(infiltrator.path.Get());
  ASSERT_NE(aside, nullptr);
  ASSERT_EQ(aside->StepCount(), 1);
  // Which way it steps aside is left open; the checks hold only that it avoids the tank's square
  // and that the path ends one step from (3, 2).
  const Point step{aside->StepAt(0).dx, aside->StepAt(0).dy};
  EXPECT_NE(step, (Point{-1, 0}));  // not into the tank
  EXPECT_EQ(aside->x_end, 3 + step.x);
  EXPECT_EQ(aside->y_end, 2 + step.y);
  EXPECT_EQ(infiltrator.orders, world::kOrderMoving);
  // Turned first, because MoveStep returns false for a unit that does not face its step.
  infiltrator.SetAngle(DirectionFromDelta(step.x, step.y));
  EXPECT_TRUE(aside->MoveStep(&infiltrator));
  EXPECT_EQ(infiltrator.state, world::kStateMoving);
}

}  // namespace
}  // namespace game

// The path manager: the answers it gives without a search, cancels while a search waits, the hold
// of network games, the factory exit request, and searches cut into slices that answer what an
// uncut run answers, in the same order, a human player's request going first.
#include "game/paths/path_manager.h"

#include <gtest/gtest.h>

#include <climits>

#include <random>
#include <string>
#include <vector>

#include "game/paths/path_cost_map.h"
#include "game/paths/path_request.h"
#include "game/paths/path_search.h"
#include "game/threat/threat_map.h"
#include "game/unit_death.h"
#include "game/world_game_flow_services.h"
#include "net/net_state.h"
#include "tests/game/paths/path_fixture.h"
#include "tests/support/counted_budget_gate.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_threat_record.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::PathWorld;
using game_test::RecordedRequest;
using game_test::StepsOf;
using testing_support::CountedBudgetGate;
using world::Point;
using world::UNITINFO;

// The budget of INT_MAX questions means the gate does not cut a search short, so one Process call
// stands for an unhurried frame. The sliced runs further down are compared with what this
// produces.
void ServeAll() {
  CountedBudgetGate gate(INT_MAX);
  ThePathManager().Process(gate);
}

// Asks for the request under way as well as the waiting ones. Loops that run until Idle would
// otherwise stop while a search cut short by its budget still owes an answer.
bool Idle() { return ThePathManager().Current() == nullptr && ThePathManager().Queue().count == 0; }

// A maze of walls ('#', air only) with gaps at alternate ends, `side` squares wide and high.
std::vector<std::string> Maze(int side) {
  std::vector<std::string> rows(side, std::string(side, '.'));
  // Walls stand at x = 2, 5, 8 and so on, with two free columns between neighbours. The bound side
  // - 1 keeps the last column free, so a goal there is open ground: a side of 40 gives 13 walls,
  // the last at x = 38.
  for (int x = 2; x < side - 1; x += 3) {
    // x / 3 numbers the walls 0, 1, 2 and so on. Even ones open at the top and odd ones at the
    // bottom, so a unit crossing the maze has to run its whole height between one wall and the
    // next.
    const bool gapAtTop = (x / 3) % 2 == 0;
    for (int y = 0; y < side; ++y) {
      const bool gap = gapAtTop ? y < 2 : y >= side - 2;
      rows[y][x] = gap ? '.' : '#';
    }
  }
  return rows;
}

// An answer of "none" is still an answer: OnPathFound is called with an empty pointer. The cases
// therefore check that exactly one answer came before they compare its text.
TEST(PathManagerTest, TheOwnSquareAndTheSquareNextDoorAreAnsweredWithoutASearch) {
  const struct {
    const char* what;
    Point goal;
    bool blocker;
    bool depot;
    bool mayEnter;
    bool threatened;
    std::string answer;
  } cases[] = {
      {"its own square", {2, 2}, false, false, false, false, "none"},
      {"a free square next door", {3, 3}, false, false, false, false, "1,1"},
      {"a unit next door", {3, 2}, true, false, false, false, "none"},
      {"a carrier next door it may enter", {3, 2}, false, true, true, false, "1,0"},
      {"a carrier next door, not to be entered", {3, 2}, false, true, false, false, "none"},
      {"a threatened square, for a computer unit", {3, 2}, false, false, false, true, "none"},
  };
  for (const auto& c : cases) {
    PathWorld world;
    world.UseLandMap(10, 10);
    // Only the threatened case makes team 0 a computer team, as the case is about how a computer
    // unit treats danger.
    world::teams[0].kind = c.threatened ? world::kTeamComputer : world::kTeamLocalHuman;
    UNITINFO& tank = *world.Mover(world::kTank, 0, 2, 2);
    if (c.blocker) {
      // Marks the enemy tank as seen by team 0. An enemy that is not seen does not stand in the
      // way, as the factory exit test below shows.
      world.Mover(world::kTank, 1, 3, 2)->visible_to[0] = 1;
    }
    if (c.depot) {
      world.Mover(world::kDepot, 0, 3, 2);
    }
    if (c.threatened) {
      // Sets up a threat around (5, 2) with an inner radius of 4. The goal (3, 2) is two squares
      // from its centre, well inside.
      ThreatMaps()[0].Init(0);
      world::ThreatFootprint gun;
      gun.attack = 10;
      gun.x = 5;
      gun.y = 2;
      gun.innerRadius = 4;
      gun.innerWeight = 10;
      gun.valid = 1;
      ThreatMaps()[0].ApplyFootprint(world::kTank, 1, gun, true);
      world::teams[1].scanMap.assign(world::teams[1].scanMap.size(), 1);
    }
    auto* request = new RecordedRequest(&tank, kPathEnemiesBlock, c.goal);
    // The test takes its own reference before the manager gets the request, so the answers can
    // still be read once the manager has let go of it.
    const core::SmartPointer held(request);
    request->mayEnterCarrier = c.mayEnter ? 1 : 0;
    request->SetDangerAvoidance(c.threatened ? 3 : 0);
    ThePathManager().Add(request);
    ServeAll();
    ASSERT_EQ(request->answers.size(), 1u) << c.what;
    EXPECT_EQ(StepsOf(request->answers[0]), c.answer) << c.what;
    // This is what proves the shortcut: a request that needed the two-way search would have left a
    // search object behind.
    EXPECT_EQ(ThePathManager().Search(), nullptr) << c.what << ": no search was set up";
    EXPECT_TRUE(Idle()) << c.what;
    // The threat maps outlive the world of this round, so they are freed here, before the next
    // case builds its own.
    ThreatMaps()[0].Free();
  }
}

// A plain request that counts its answers.
class CountedRequest : public PathRequest {
 public:
  using PathRequest::PathRequest;
  // Counts first and then runs the base handling, which RecordedRequest leaves out. The cancel
  // test needs it, as it checks the orders and state the unit is left with.
  void OnCancelled() override {
    ++cancelled;
    PathRequest::OnCancelled();
  }
  void OnPathFound(core::SmartPointer path) override {
    ++found;
    PathRequest::OnPathFound(path);
  }
  int cancelled = 0;
  int found = 0;
};

TEST(PathManagerTest, ACancelWhileASearchWaitsForTheNextFrameIsHeardOnceAndNeverAnswered) {
  PathWorld world;
  world.UseMap(Maze(40));
  // The tank starts left of the first wall and the goal lies right of the last, so the search is
  // long enough to be interrupted.
  UNITINFO& tank = *world.Mover(world::kTank, 0, 0, 0);
  tank.hits = 10;
  tank.prior_orders.Append({world::kOrderAwaiting, world::kStateStanding});
  tank.orders = world::kOrderMoving;
  tank.state = world::kStatePathPending;
  auto* request = new CountedRequest(&tank, 0, {39, 39});
  const core::SmartPointer held(request);
  ThePathManager().Add(request);
  // A budget of one question stops the search in its first frame. The assertion after it makes
  // sure that the cancel really meets a waiting search and not a finished one.
  CountedBudgetGate gate(1);
  ThePathManager().Process(gate);
  ASSERT_TRUE(ThePathManager().Searching());
  CancelPathRequestsForUnit(tank);
  EXPECT_EQ(request->cancelled, 1);
  EXPECT_EQ(tank.orders, world::kOrderMoving);
  EXPECT_EQ(tank.state, 9);
  EXPECT_TRUE(Idle());
  // Five unhurried frames would finish any search that had survived the cancel, so a late answer
  // or a second cancel would show in the counts.
  for (int frame = 0; frame < 5; ++frame) {
    ServeAll();
  }
  EXPECT_EQ(request->found, 0);
  EXPECT_EQ(request->cancelled, 1);
}

TEST(PathManagerTest, InANetworkGameThreeCallsAfterARequestPutFirstStartNothing) {
  PathWorld world;
  world.UseLandMap(10, 10);
  net::NetworkGameActive = 1;
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 1);
  auto* request = new RecordedRequest(&tank, 0, {7, 7});
  const core::SmartPointer held(request);
  ThePathManager().PushFront(request);
  // The request stays queued through three calls even though each has budget to spare, so it is
  // the count of calls that holds it back. The fourth call serves it.
  for (int call = 0; call < 3; ++call) {
    ServeAll();
    EXPECT_EQ(ThePathManager().Queue().count, 1) << call;
  }
  ServeAll();
  EXPECT_EQ(request->answers.size(), 1u);
  EXPECT_TRUE(Idle());
}

TEST(PathManagerTest, AUnitLeavingItsFactoryShowsItWaitsForItsPathUntilAnsweredOrCancelled) {
  PathWorld world;
  // One row of land at x = 0 to 5 and water at x = 6 to 9, so there is no way round anything that
  // blocks.
  world.UseMap({"......~~~~"});
  world::GameScreenState().ViewingTeam = 0;
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 0);
  // Stands at (2, 0), right between the tank at (1, 0) and its goal (4, 0), and is not marked as
  // seen by team 0. The expected path goes straight through its square.
  UNITINFO& other = *world.Mover(world::kTank, 1, 2, 0);

  RequestFactoryExitPath(tank, {4, 0});
  EXPECT_NE(tank.status & world::kStatusAwaitingExitPath, 0);
  ServeAll();
  EXPECT_EQ(tank.status & world::kStatusAwaitingExitPath, 0);
  EXPECT_EQ(StepsOf(tank.path), "1,0 1,0 1,0") << "round the other team's tank? it is not seen";

  RequestFactoryExitPath(tank, {5, 0});
  CancelPathRequestsForUnit(tank);
  EXPECT_EQ(tank.status & world::kStatusAwaitingExitPath, 0);
  EXPECT_TRUE(Idle());

  // No way into the water: the selected unit says so.
  world::GameScreenState().SelectedUnit = &tank;
  // Drops the calls logged so far, so that the comparison below sees just the voice played for
  // this failed request.
  world.calls.clear();
  RequestFactoryExitPath(tank, {8, 0});
  ServeAll();
  // The first request had given the tank a path, so an empty pointer here also shows that the old
  // path does not linger after a failure.
  EXPECT_EQ(tank.path.Get(), nullptr);
  EXPECT_EQ(testing_support::CallsNamed(world.calls, "PlayVoice"),
            testing_support::CallLog{"PlayVoice(2006, 2006, 0)"});

  RequestFactoryExitPath(other, {5, 0});  // not the viewing team's
  EXPECT_TRUE(Idle());
  EXPECT_EQ(other.status & world::kStatusAwaitingExitPath, 0);
}

// A world whose units reach the path manager through the game's own services.
class ServedWorld : public PathWorld {
 public:
  ServedWorld() {
    UseLandMap(10, 10);
    world::InstallServices<world::GameFlowServices>(&services_);
  }
  // The body of a destructor runs before the members are destroyed, so the other services are back
  // in place before services_ goes away.
  ~ServedWorld() { world::InstallServices<world::GameFlowServices>(&gameFlow); }

 private:
  WorldGameFlowServices services_;
};

TEST(PathManagerTest, CancellingAMoveDropsTheUnitsRequestsThroughTheGamesServices) {
  ServedWorld world;
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 1);
  tank.prior_orders.Append({world::kOrderAwaiting, world::kStateStanding});
  tank.orders = world::kOrderMoving;
  tank.state = world::kStatePathPending;
  auto* request = new RecordedRequest(&tank, 0, {7, 7});
  const core::SmartPointer held(request);
  ThePathManager().Add(request);
  EXPECT_TRUE(IsPathRequestQueued(tank));
  // The test does not call the path manager to cancel. The request can disappear only if
  // CancelMove reaches the manager through the installed services.
  tank.CancelMove(false);
  EXPECT_FALSE(IsPathRequestQueued(tank));
  EXPECT_EQ(request->cancelled, 1);
}

TEST(PathManagerTest, AUnitTakenOutOfTheGameTakesItsRequestsWithIt) {
  ServedWorld world;
  UNITINFO& tank = *world.Mover(world::kTank, 0, 1, 1);
  UNITINFO& other = *world.Mover(world::kTank, 0, 3, 3);
  auto* request = new RecordedRequest(&tank, 0, {7, 7});
  const core::SmartPointer held(request);
  ThePathManager().Add(request);
  // A second unit's request waits in the same queue, to show that removal goes by unit and does
  // not empty the queue.
  const core::SmartPointer kept(new RecordedRequest(&other, 0, {8, 8}));
  ThePathManager().Add(static_cast<PathRequest*>(kept.Get()));
  DestroyUnitObject(tank);
  EXPECT_FALSE(IsPathRequestQueued(tank));
  EXPECT_EQ(request->cancelled, 1);
  EXPECT_TRUE(IsPathRequestQueued(other)) << "the other unit's request stays";
}

// Computer units around a maze, each asking for the far side; their answers in order.
struct MazeRun {
  // Units start in column 0 or 1, left of the first wall at x = 2, and their goals lie in column
  // 39, right of the last at x = 38. Each path therefore crosses all 13 walls.
  explicit MazeRun(PathWorld& world) {
    world::teams[1].kind = world::kTeamComputer;
    std::mt19937 random(109);
    for (int i = 0; i < 6; ++i) {
      const int x = static_cast<int>(random() % 2);
      const int y = static_cast<int>(random() % 40);
      units.push_back(world.Mover(world::kTank, 1, x, y));
      goals.push_back({39, static_cast<int16_t>(random() % 40)});
    }
  }
  // All the requests write into one log, so comparing two logs compares the order of the answers
  // as well as their steps.
  void Queue() {
    for (size_t i = 0; i < units.size(); ++i) {
      auto* request = new RecordedRequest(units[i], kPathEnemiesBlock, goals[i], &log);
      held.emplace_back(request);
      ThePathManager().Add(request);
    }
  }
  std::vector<UNITINFO*> units;
  std::vector<Point> goals;
  std::vector<core::SmartPointer> held;
  std::vector<std::string> log;
};

TEST(PathManagerTest, SearchesCutIntoSlicesAnswerWhatAnUncutRunAnswersInTheSameOrder) {
  PathWorld world;
  world.UseMap(Maze(40));
  MazeRun uncut(world);
  uncut.Queue();
  ServeAll();
  ASSERT_EQ(uncut.log.size(), uncut.units.size());
  for (const std::string& answer : uncut.log) {
    EXPECT_EQ(answer.find("none"), std::string::npos) << answer;
  }
  for (int budget = 1; budget <= 50; ++budget) {
    // Copies the run to reuse its units and goals: building a new MazeRun would put six more tanks
    // into the world. The copied log and references are emptied so that this round records just
    // its own.
    MazeRun sliced = uncut;
    sliced.log.clear();
    sliced.held.clear();
    ClearPathRequests();
    sliced.Queue();
    int frames = 0;
    // The frame limit ends the loop if the searches make no progress. The log would then be short
    // and the comparison below would fail.
    for (; frames < 100000 && !Idle(); ++frames) {
      CountedBudgetGate gate(budget);
      ThePathManager().Process(gate);
    }
    EXPECT_EQ(sliced.log, uncut.log) << "a budget of " << budget << " questions";
    if (budget == 1) {
      // Six requests served one a frame would need six frames at most, so a higher count shows
      // that at least one search ran over several frames.
      EXPECT_GT(frames, 6) << "the searches were cut";
    }
  }
}

TEST(PathManagerTest, AHumanRequestGoesBeforeAComputerSearchUnderWayWhichStartsAgainAfterIt) {
  PathWorld world;
  world.UseMap(Maze(112));
  world::teams[1].kind = world::kTeamComputer;
  UNITINFO& computer = *world.Mover(world::kTank, 1, 0, 0);
  UNITINFO& human = *world.Mover(world::kTank, 0, 0, 110);
  std::vector<std::string> uncut;
  {
    // Runs the computer's request alone first, for an answer to compare with. It goes out of scope
    // before the contest begins.
    const core::SmartPointer request = new RecordedRequest(&computer, 0, {111, 111}, &uncut);
    ThePathManager().Add(static_cast<PathRequest*>(request.Get()));
    ServeAll();
  }
  ASSERT_EQ(uncut.size(), 1u);
  std::vector<std::string> log;
  const core::SmartPointer first = new RecordedRequest(&computer, 0, {111, 111}, &log);
  ThePathManager().Add(static_cast<PathRequest*>(first.Get()));
  // Three frames of three questions leave the search partly done. The two assertions below confirm
  // that it is under way and has not answered yet.
  for (int frame = 0; frame < 3; ++frame) {
    CountedBudgetGate gate(3);
    ThePathManager().Process(gate);
  }
  ASSERT_TRUE(ThePathManager().Searching());
  ASSERT_TRUE(log.empty());
  // The goal is just six columns away, but the walls at x = 2 and x = 5 open at opposite ends, so
  // this path goes up to the top and back down and needs a real search too.
  const core::SmartPointer second = new RecordedRequest(&human, 0, {6, 110}, &log);
  ThePathManager().PushFront(static_cast<PathRequest*>(second.Get()));
  for (int frame = 0; frame < 100000 && !Idle(); ++frame) {
    CountedBudgetGate gate(3);
    ThePathManager().Process(gate);
  }
  ASSERT_EQ(log.size(), 2u);
  // rfind with position 0 matches at the start of the text only, so this asks whether the first
  // log entry begins with the human unit's answer.
  EXPECT_EQ(log[0].rfind("found " + std::to_string(human.id), 0), 0u) << log[0];
  // The whole text must match the uncut answer, so neither the interruption nor the human's search
  // in between may leave a trace in the computer's path.
  EXPECT_EQ(log[1], uncut[0]);
}

}  // namespace
}  // namespace game

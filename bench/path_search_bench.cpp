// Path requests served by the path manager, on the sample worlds and on 112 x 112 test maps
// (open, maze, islands, no path), against a plain Dijkstra (binary heap) on the same cost map
// from the same start to the same goals: time per request (median, 95th percentile, most),
// expansions, and the cost of the path found over the cheapest one. And the fill of a cost map
// against a copy of as many bytes.
#include <benchmark/benchmark.h>

#include <climits>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/grid/byte_map.h"
#include "game/paths/ground_path.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_goals.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_request.h"
#include "game/paths/path_search.h"
#include "tests/support/counted_budget_gate.h"
#include "tests/support/plain_dijkstra.h"
#include "tools/path_test_maps.h"
#include "tools/sample_worlds.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

using world::Point;

// With Iterations(4) below, a benchmark over whole requests collects 4 x 48 = 192 times for each
// map.
constexpr int kRequestsPerMap = 48;
constexpr int kTestMapSide = 112;

struct Map {
  std::string name;
  std::vector<std::string> rows;
};

// The order here is the benchmark argument: Maps()[i] is looked up by state.range(0), and the cost
// map benchmarks take index 0 as the continent, so new maps belong at the end.
const std::vector<Map>& Maps() {
  static const std::vector<Map> maps = [] {
    std::vector<Map> all;
    const char* names[] = {"continent", "archipelago", "river", "ridge"};
    int i = 0;
    for (const tools::SampleWorld& sample : tools::SampleWorlds()) {
      // The names go by position in SampleWorlds(), and a fifth sample would take the first name
      // again.
      all.push_back({names[i++ % 4], sample.rows});
    }
    for (const tools::PathTestMap kind :
         {tools::PathTestMap::kOpen, tools::PathTestMap::kMaze, tools::PathTestMap::kIslands,
          tools::PathTestMap::kNoPath}) {
      all.push_back({tools::PathTestMapName(kind), tools::DrawPathTestMap(kind, kTestMapSide, 38)});
    }
    return all;
  }();
  return maps;
}

// The world of one map with a tank that asks for its paths.
class MapWorld {
 public:
  // Sets up the global unit types, teams and world map, so only one MapWorld may live at a time.
  // The first row gives the width, so all rows must be equally long.
  explicit MapWorld(const Map& map) {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    world::teams[0].kind = world::kTeamLocalHuman;
    world::worldMap = {};
    world::worldMap.mapWidth = static_cast<int16_t>(map.rows.front().size());
    world::worldMap.mapHeight = static_cast<int16_t>(map.rows.size());
    const std::string symbols = ".~,#^w";
    for (const std::string& row : map.rows) {
      for (const char symbol : row) {
        // The symbol's place in the string picks the surface bit: '.' at 0 gives 1, '~' at 1 gives
        // 2, '#' at 3 gives 8. Rows may hold only these six symbols, because the place is used as
        // a shift count.
        world::worldMap.surfaceMap.push_back(static_cast<uint8_t>(1u << symbols.find(symbol)));
      }
    }
    tank = new world::UNITINFO(world::kTank, 0, 1, 0);
    game::ClearPathRequests();
    // Pairs of land squares, start and goal, more than one square apart.
    std::mt19937 random(110);
    const int width = world::worldMap.mapWidth;
    const int height = world::worldMap.mapHeight;
    auto land = [&](Point p) {
      return world::worldMap.surfaceMap[p.y * width + p.x] == world::kSurfaceLand;
    };
    if (map.name == "no_path") {
      // From the open part to the walled-off corner: a request the goal fill answers.
      pairs.push_back(
          {{1, 1}, {static_cast<int16_t>(width - 2), static_cast<int16_t>(height - 2)}});
    }
    // Draws until 48 pairs pass, the fixed no_path pair included, so the map needs two land
    // squares far enough apart for the loop to end. The fixed seed gives the same pairs to each
    // benchmark of a map, which makes their times comparable.
    while (static_cast<int>(pairs.size()) < kRequestsPerMap) {
      // Braces evaluate x before y, so the random numbers are used in the same order whatever the
      // compiler.
      const Point start{static_cast<int16_t>(random() % width),
                        static_cast<int16_t>(random() % height)};
      const Point goal{static_cast<int16_t>(random() % width),
                       static_cast<int16_t>(random() % height)};
      const int dx = goal.x - start.x;
      const int dy = goal.y - start.y;
      // A diagonal neighbour gives 1 + 1 = 2 and is refused; two squares in a straight line give 4
      // and pass.
      if (land(start) && land(goal) && dx * dx + dy * dy > 2) {
        pairs.push_back({start, goal});
      }
    }
  }
  // The requests go first, while the tank still exists: the member is released only after this
  // body. The constructor appends to the surface map, and emptying the world here leaves nothing
  // behind from this one.
  ~MapWorld() {
    game::ClearPathRequests();
    world::worldMap = {};
  }

  // The request's cost map and goals, prepared as the manager prepares them.
  std::vector<Point> Prepare(const std::pair<Point, Point>& pair, world::ByteGrid& costs) const {
    // The smart pointer holds the request through both calls. The goals are looked for on the cost
    // map that the first call prepares, so the order matters.
    const core::SmartPointer request =
        new game::PathRequest(Tank(), 0, pair.first, pair.second, false);
    game::PreparePathCostMap(*static_cast<game::PathRequest*>(request.Get()), costs);
    return game::FindPathGoals(*static_cast<game::PathRequest*>(request.Get()), costs);
  }

  world::UNITINFO* Tank() const { return static_cast<world::UNITINFO*>(tank.Get()); }

  core::SmartPointer tank;
  std::vector<std::pair<Point, Point>> pairs;
};

// A request that keeps its answer.
class KeptRequest : public game::PathRequest {
 public:
  using PathRequest::PathRequest;
  // The answer stays null until a path is delivered, and BM_PathRequest counts a request as found
  // by that null test.
  void OnPathFound(core::SmartPointer path) override { answer = path; }
  core::SmartPointer answer;
};

// Sorts the caller's times in place and reads them by index: of 192 times the median is entry 96,
// the 95th percentile entry 182 and the largest entry 191. Without times it sets no counters.
void ReportTimes(benchmark::State& state, std::vector<double>& micros) {
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) {
    return;
  }
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p95_us"] = micros[std::min(micros.size() - 1, micros.size() * 95 / 100)];
  state.counters["max_us"] = micros.back();
}

// A whole request through the manager: cost map, goals, search, path.
void BM_PathRequest(benchmark::State& state) {
  const Map& map = Maps()[state.range(0)];
  state.SetLabel(map.name);
  MapWorld world(map);
  // The largest int as the budget, because the answer is read after a single Process call.
  testing_support::CountedBudgetGate gate(INT_MAX);
  std::vector<double> micros;
  int found = 0;
  for (auto _ : state) {
    for (const auto& pair : world.pairs) {
      // Made before the clock starts, and held here so that the answer can still be read after the
      // manager is done with the request.
      const core::SmartPointer request =
          new KeptRequest(world.Tank(), 0, pair.first, pair.second, false);
      const auto begin = std::chrono::steady_clock::now();
      game::ThePathManager().Add(static_cast<game::PathRequest*>(request.Get()));
      game::ThePathManager().Process(gate);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
      found += static_cast<KeptRequest*>(request.Get())->answer.Get() != nullptr;
    }
  }
  ReportTimes(state, micros);
  state.counters["found_percent"] = 100.0 * found / static_cast<double>(micros.size());
  state.SetItemsProcessed(static_cast<int64_t>(micros.size()));
}

// The search alone, and a plain Dijkstra, over the same prepared cost maps.
struct Prepared {
  game::ByteMap costs;
  Point start;
  Point goal;
  std::vector<Point> goals;
};

std::vector<Prepared> PrepareAll(MapWorld& world) {
  std::vector<Prepared> all;
  for (const auto& pair : world.pairs) {
    Prepared one{game::ByteMap(), pair.first, pair.second, {}};
    one.goals = world.Prepare(pair, one.costs);
    // A pair without goals leaves nothing to search, so the two search benchmarks may time fewer
    // requests than BM_PathRequest. Both drop the same pairs.
    if (!one.goals.empty()) {
      all.push_back(std::move(one));
    }
  }
  return all;
}

void BM_PathSearchOnly(benchmark::State& state) {
  const Map& map = Maps()[state.range(0)];
  state.SetLabel(map.name);
  MapWorld world(map);
  std::vector<Prepared> prepared = PrepareAll(world);
  // One search object serves all requests of the map, so its construction is not in the measured
  // times.
  game::TwoWaySearch search(world::worldMap.mapWidth, world::worldMap.mapHeight);
  std::vector<double> micros;
  double expansions = 0;
  double ratio = 0;
  int compared = 0;
  for (auto _ : state) {
    for (Prepared& one : prepared) {
      // The search works on a copy, made before the clock starts, so one.costs stays as prepared
      // for the Dijkstra, the cost check and the next iteration.
      game::ByteMap costs = one.costs;
      const auto begin = std::chrono::steady_clock::now();
      search.Start(costs, one.start, one.goals, one.goal, false);
      // Each Pass does part of the search; the path is built once Pass returns false.
      while (search.Pass()) {
      }
      const core::SmartPointer path = search.BuildPath(game::kLargestPathCost);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
      expansions += search.Forward().Expansions() + search.Backward().Expansions();
      // Runs after the clock has stopped, so the microsecond counters leave it out, while the
      // library's own time for the iteration includes it.
      const testing_support::DijkstraAnswer best =
          testing_support::PlainDijkstra(one.costs, one.start, one.goals);
      // Requests without a path are left out of the ratio, and a best cost of 0 would divide by
      // zero.
      if (path.Get() != nullptr && best.cost > 0) {
        const auto [cost, at] = testing_support::CostAlong(
            one.costs, one.start, *static_cast<game::GroundPath*>(path.Get()));
        // Adds up one ratio per request, so long and short paths weigh the same: a cost of 110
        // against a best of 100 adds 1.1.
        ratio += static_cast<double>(cost) / best.cost;
        ++compared;
      }
    }
  }
  ReportTimes(state, micros);
  // The 1 avoids a division by zero when every pair was dropped.
  state.counters["expansions"] = expansions / std::max<size_t>(micros.size(), 1);
  // 0 means that nothing could be compared.
  state.counters["cost_ratio"] = compared > 0 ? ratio / compared : 0;
  state.SetItemsProcessed(static_cast<int64_t>(micros.size()));
}

void BM_PlainDijkstra(benchmark::State& state) {
  const Map& map = Maps()[state.range(0)];
  state.SetLabel(map.name);
  MapWorld world(map);
  const std::vector<Prepared> prepared = PrepareAll(world);
  std::vector<double> micros;
  double expansions = 0;
  for (auto _ : state) {
    for (const Prepared& one : prepared) {
      const auto begin = std::chrono::steady_clock::now();
      const testing_support::DijkstraAnswer best =
          testing_support::PlainDijkstra(one.costs, one.start, one.goals);
      const auto end = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(best.cost);
      micros.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
      expansions += best.expansions;
    }
  }
  ReportTimes(state, micros);
  state.counters["expansions"] = expansions / std::max<size_t>(micros.size(), 1);
  state.SetItemsProcessed(static_cast<int64_t>(micros.size()));
}

// Runs while the benchmarks are registered, before main; Maps() builds its list on first use, so
// it is ready by then.
void MapArguments(benchmark::internal::Benchmark* bench) {
  for (int i = 0; i < static_cast<int>(Maps().size()); ++i) {
    bench->Arg(i);
  }
}

BENCHMARK(BM_PathRequest)->Apply(MapArguments)->Iterations(4);
BENCHMARK(BM_PathSearchOnly)->Apply(MapArguments)->Iterations(4);
BENCHMARK(BM_PlainDijkstra)->Apply(MapArguments)->Iterations(4);

// The cost map of a tank on the continent (112 x 112), against a copy of its bytes.
void BM_FillPathCostMap(benchmark::State& state) {
  MapWorld world(Maps()[0]);
  game::ByteMap costs;
  for (auto _ : state) {
    // Refills the same map each time, so its allocation is not measured.
    game::FillPathCostMap(*world.Tank(), costs, 0, 0, 0, 0, costs.Width(), costs.Height());
    benchmark::DoNotOptimize(costs.Data());
  }
  state.SetBytesProcessed(state.iterations() * costs.Width() * costs.Height());
}
BENCHMARK(BM_FillPathCostMap);

void BM_CopyCostMapBytes(benchmark::State& state) {
  MapWorld world(Maps()[0]);
  game::ByteMap source;
  game::ByteMap target;
  // One byte per square, 112 x 112 = 12,544, the same count that the fill reports, so the two
  // speeds compare directly.
  const size_t bytes = static_cast<size_t>(source.Width()) * source.Height();
  for (auto _ : state) {
    std::memcpy(target.Data(), source.Data(), bytes);
    benchmark::DoNotOptimize(target.Data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_CopyCostMapBytes);

}  // namespace

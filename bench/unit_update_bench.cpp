// One frame step of the unit update over idle units (tanks, radar stations and storage units
// awaiting orders), 100 to 2,000 of them, in real-time play with the economy and the wind. The
// floor is a plain walk of the same five lists that reads each unit's order. The goal is 1,000
// idle units under 1 ms a step and at most 5 times the plain walk.
#include <benchmark/benchmark.h>

#include <random>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/unit_birth.h"
#include "game/unit_update.h"
#include "os/ticks.h"
#include "world/game_flow_state.h"
#include "world/map_size.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace {

// Measures one UpdateUnits step over units without orders, and a bare traversal of the same lists
// to compare it with. Both benchmarks build an IdleField of the requested size before their timing
// loop, so the set-up is not measured. The constructor fills the world's globals in order: types,
// teams, map and game flow first, then the units that are placed on them. The destructor resets
// those world globals, so one run's units do not reach the next.
struct IdleField {
  explicit IdleField(int units) {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    // Only teams 0 and 1 are in play, and the units below are dealt to just these two.
    for (int team = 0; team < world::kTeamCount; ++team) {
      world::teams[team].kind = team < 2 ? world::kTeamLocalHuman : world::kTeamNone;
      world::InitTeamUnitValues(team);
    }
    world::WorldMap& map = world::worldMap;
    map.mapWidth = map.mapHeight = world::kMaxMapSize;
    map.surfaceMap.assign(world::kMaxMapSize * world::kMaxMapSize, world::kSurfaceLand);
    // Heights belong to the corners of squares, so each side has one more than the map has
    // squares: 112 squares need 113 corners.
    map.cornerHeights.assign((world::kMaxMapSize + 1) * (world::kMaxMapSize + 1), 0);
    world::GameFlow().PlayMode = world::kPlayModeRealTime;
    world::GameFlow().GameSpeed = 10;
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    core::GlobalSettings().SetSettingInt(core::SettingKey::effects, 1);
    // The fixed seed gives both benchmarks the same units on the same squares for a given count.
    std::mt19937 random(5);
    constexpr int kTypes[] = {world::kTank, world::kRadarStation, world::kStorageUnit};
    for (int i = 0; i < units; ++i) {
      // The last column and row are left out, so a unit reaching one square further still lies on
      // the map.
      const int x = static_cast<int>(random() % (world::kMaxMapSize - 1));
      const int y = static_cast<int>(random() % (world::kMaxMapSize - 1));
      // Types repeat every three units and teams every two, so six units cover each pairing once:
      // unit 0 is a tank of team 0, unit 3 a tank of team 1.
      game::CreateUnit(kTypes[i % 3], i % 2, x, y, static_cast<int>(random() % 8), false, true);
    }
  }
  ~IdleField() {
    // The units go first, while the map, teams and types they were created with are still there.
    world::DestroyGameUnits();
    for (world::TeamInfo& team : world::teams) {
      team = world::TeamInfo{};
    }
    for (world::TeamUnitValues& values : world::teamUnitValues) {
      values = world::TeamUnitValues{};
    }
    world::worldMap = {};
    world::GameFlow() = {};
    world::UnitTypes = {};
  }

  // As a member it is set up before the constructor's body and outlives the destructor's, so units
  // are created, updated and destroyed under the virtual clock.
  os::ScopedVirtualClock clock{1000};
};

void BM_UpdateUnitsStepOverIdleUnits(benchmark::State& state) {
  IdleField field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    game::UpdateUnits();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateUnitsStepOverIdleUnits)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_PlainWalkOfTheFiveLists(benchmark::State& state) {
  IdleField field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int32_t orders = 0;
    for (const core::SmartList* list :
         {&world::GroundCoverUnits, &world::MobileUnits, &world::StationaryUnits,
          &world::AirborneUnits, &world::ProjectileUnits}) {
      for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
        orders += world::ListUnit(node)->orders;
      }
    }
    // Using the sum keeps the compiler from dropping the reads, which would leave nothing to
    // measure.
    benchmark::DoNotOptimize(orders);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainWalkOfTheFiveLists)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

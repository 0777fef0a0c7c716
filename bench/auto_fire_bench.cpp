// One unit's search for an enemy to fire at by itself among 2000 units of six teams on a 112 x 112
// map, with none in range: every list is walked. In turns the rules are cheap; in simultaneous
// play a unit in fire mode 1 asks for each enemy near it whether it threatens the team, which
// walks the lists again. Walking the three lists and reading each unit's team is the floor.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "core/smart_object.h"
#include "game/world_game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/map_size.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace {

constexpr int kUnits = 2000;
constexpr int kGunTurret = 22;
// The searching tank stands in a corner; enemies ring it just beyond its range.
constexpr int kCorner = 2;
constexpr int kRingEnemies = 12;

struct Battlefield {
  game::WorldGameFlowServices gameFlow;
  core::SmartPointer values;
  core::SmartPointer shooter;

  Battlefield() {
    world::UnitTypes = world::DefaultUnitTypes;
    world::WorldMap& map = world::worldMap;
    map = {};
    map.mapWidth = map.mapHeight = world::kMaxMapSize;
    map.surfaceMap.assign(world::kMaxMapSize * world::kMaxMapSize, world::kSurfaceLand);
    map.cornerHeights.assign((world::kMaxMapSize + 1) * (world::kMaxMapSize + 1), 0);
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      world::teams[team].kind = world::kTeamLocalHuman;
    }
    auto* record = new world::UnitValues;
    record->attack = 10;
    record->hits = 20;
    record->range = 4;
    record->rounds = 2;
    record->speed = 8;
    values = record;
    std::mt19937 random(5);
    for (int i = 0; i < kUnits; ++i) {
      int x = 0;
      int y = 0;
      if (i < kRingEnemies) {  // 6 squares off: beyond range 4, within the pursuit radius 8
        x = kCorner + 6;
        y = kCorner + i % 6;
      } else {  // the rest far from the corner
        x = 20 + static_cast<int>(random() % (world::kMaxMapSize - 20));
        y = 20 + static_cast<int>(random() % (world::kMaxMapSize - 20));
      }
      Add(i % 3 == 2 ? kGunTurret : world::kTank, 1 + i % 5, x, y, static_cast<uint16_t>(i + 1));
    }
    shooter = Add(world::kTank, 0, kCorner, kCorner, 9000);
    // Game flow's own threat rule; installed once the units are made (it would load pictures).
    world::InstallServices<world::GameFlowServices>(&gameFlow);
  }
  ~Battlefield() {
    world::InstallServices<world::GameFlowServices>(nullptr);
    for (core::SmartList* list : {&world::MobileUnits, &world::StationaryUnits, &world::MapOrderedUnits}) {
      list->Clear();
    }
    world::mapHashTable.Clear();
    world::worldMap = {};
    world::GameFlow() = {};
    world::ResetTeams();
  }

  world::UNITINFO* Add(int type, int team, int x, int y, uint16_t id) {
    auto* unit = new world::UNITINFO(type, team, id, 0);
    unit->base_values = values;
    unit->hits = 20;
    unit->shots = 2;
    unit->effective_attack = 10;
    unit->grid_x = static_cast<int16_t>(x);
    unit->grid_y = static_cast<int16_t>(y);
    unit->visible_to.fill(1);
    world::AddUnitToLists(unit, 0);
    world::mapHashTable.AddUnit(unit, false);
    return unit;
  }

  world::UNITINFO& Shooter() { return *static_cast<world::UNITINFO*>(shooter.Get()); }
};

void SearchOnce(world::UNITINFO& tank) {
  tank.first_link = nullptr;
  tank.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  tank.AutoFire();
  benchmark::DoNotOptimize(tank.orders);
}

void BM_AutoFireFindsNoneInTurns(benchmark::State& state) {
  Battlefield field;
  for (auto _ : state) {
    SearchOnce(field.Shooter());
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_AutoFireFindsNoneInTurns)->Unit(benchmark::kMicrosecond);

void BM_AutoFireWeighsThreatsAtOnce(benchmark::State& state) {
  Battlefield field;
  world::GameFlow().PlayMode = world::kPlayModeSimultaneous;
  field.Shooter().auto_fire = 1;
  field.Shooter().auto_move = 2;  // the ring lies within its pursuit radius: each enemy is weighed
  for (auto _ : state) {
    SearchOnce(field.Shooter());
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_AutoFireWeighsThreatsAtOnce)->Unit(benchmark::kMicrosecond);

void BM_WalkUnitListsReadingTeams(benchmark::State& state) {
  Battlefield field;
  for (auto _ : state) {
    int enemies = 0;
    for (core::SmartList* list : {&world::MobileUnits, &world::AirborneUnits, &world::StationaryUnits}) {
      for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
        enemies += world::ListUnit(node)->team != 0 ? 1 : 0;
      }
    }
    benchmark::DoNotOptimize(enemies);
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_WalkUnitListsReadingTeams)->Unit(benchmark::kMicrosecond);

}  // namespace

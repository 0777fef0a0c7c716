// One frame step of the unit update in real-time play with 200 tanks of two teams on a 64 x 64
// land map: each tank of the west attacks one of the east, so they approach along their paths,
// turn, fire and draw reaction fire, their scans and threat footprints following them (the path
// requests are answered after each step). The floor is the same tanks standing idle in the same
// run. The goal is under 5 ms a step; the battle is set up anew every 600 steps (not timed), by
// when about half of the tanks have been hit (the counter tells how many).
#include <benchmark/benchmark.h>

#include <memory>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/orders/reaction_fire.h"
#include "game/paths/path_manager.h"
#include "game/unit_birth.h"
#include "game/unit_update.h"
#include "game/world_game_flow_services.h"
#include "os/ticks.h"
#include "tests/support/counted_budget_gate.h"
#include "world/game_flow_state.h"
#include "world/scan_coverage.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_list_files.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace {

constexpr int kMapSize = 64;
constexpr int kTanksPerTeam = 100;
constexpr int kStepsPerBattle = 600;
constexpr int kTankHits = 60;

class Battle {
 public:
  explicit Battle(bool attacking) {
    world::UnitTypes = world::DefaultUnitTypes;
    world::SetTeamFlags();
    for (int team = 0; team < world::kTeamCount; ++team) {
      world::teams[team].kind = team < 2 ? world::kTeamLocalHuman : world::kTeamNone;
    }
    world::ResetTeams();
    for (int team = 0; team < world::kTeamCount; ++team) {
      world::InitTeamUnitValues(team);
    }
    for (const int team : {0, 1}) {
      world::UnitValues& tank = *world::teamUnitValues[team].Current(world::kTank);
      tank.hits = kTankHits;
      tank.attack = 10;
      tank.armor = 4;
      tank.speed = 8;
      tank.range = 4;
      tank.rounds = 1;
      tank.scan = 6;
      tank.turns = 4;
    }
    world::WorldMap& map = world::worldMap;
    map.mapWidth = map.mapHeight = kMapSize;
    map.surfaceMap.assign(kMapSize * kMapSize, world::kSurfaceLand);
    map.cornerHeights.assign((kMapSize + 1) * (kMapSize + 1), 0);
    world::AllocateTeamMaps(kMapSize, kMapSize);
    world::GameFlow().PlayMode = world::kPlayModeRealTime;
    world::GameFlow().GameSpeed = 10;
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    world::GameFlow().FrameStartTick = os::TickMs();
    core::GlobalSettings().SetSettingInt(core::SettingKey::effects, 1);
    // Game flow's own services before the units are made, so their scans and threat footprints
    // are laid as they appear.
    world::InstallServices<world::GameFlowServices>(&gameFlow_);
    // Two blocks of 2 x 50 tanks, 12 squares apart.
    world::UNITINFO* west[kTanksPerTeam];
    world::UNITINFO* east[kTanksPerTeam];
    for (int i = 0; i < kTanksPerTeam; ++i) {
      const int y = 7 + i / 2;
      west[i] = static_cast<world::UNITINFO*>(
          game::CreateUnit(world::kTank, 0, 24 + i % 2, y, 2, false).Get());
      east[i] = static_cast<world::UNITINFO*>(
          game::CreateUnit(world::kTank, 1, 36 + i % 2, y, 6, false).Get());
    }
    world::SetMapRevealed(true);
    if (attacking) {
      for (int i = 0; i < kTanksPerTeam; ++i) {
        west[i]->first_link = east[i];
        west[i]->target_grid_x = east[i]->grid_x;
        west[i]->target_grid_y = east[i]->grid_y;
        west[i]->SetOrder(world::kOrderAttacking, world::kStateMoveBegins);
      }
    }
  }
  ~Battle() {
    world::SetMapRevealed(false);
    game::ClearPathRequests();
    game::ResetReactionState();
    world::DestroyGameUnits();
    world::InstallServices<world::GameFlowServices>(nullptr);
    world::ResetTeams();
    world::worldMap = {};
    world::GameFlow() = {};
    world::UnitTypes = {};
  }

  // Tanks hit or lost so far: the battle is really fought.
  int Damaged() const {
    int damaged = 0;
    for (core::ListNode* node = world::MobileUnits.Head(); node != nullptr; node = node->Next()) {
      damaged += world::ListUnit(node)->hits < kTankHits ? 1 : 0;
    }
    return damaged;
  }

  void Step() {
    clock_.clock().Advance(game::kFrameStepMs);
    game::UpdateUnits();
    testing_support::CountedBudgetGate gate(1 << 30);
    game::ProcessPathRequests(gate);
  }

 private:
  os::ScopedVirtualClock clock_{1000};
  game::WorldGameFlowServices gameFlow_;
};

void RunSteps(benchmark::State& state, bool attacking) {
  auto battle = std::make_unique<Battle>(attacking);
  int steps = 0;
  int battles = 0;
  int64_t damaged = 0;
  for (auto _ : state) {
    if (++steps == kStepsPerBattle) {
      state.PauseTiming();
      damaged += battle->Damaged();
      ++battles;
      battle.reset();
      battle = std::make_unique<Battle>(attacking);
      steps = 0;
      state.ResumeTiming();
    }
    battle->Step();
  }
  state.SetItemsProcessed(state.iterations() * 2 * kTanksPerTeam);
  state.counters["damaged_per_battle"] = battles > 0 ? static_cast<double>(damaged) / battles : 0.0;
}

void BM_UpdateUnitsStepOverABattleOf200Tanks(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_UpdateUnitsStepOverABattleOf200Tanks)->Unit(benchmark::kMicrosecond);

void BM_UpdateUnitsStepOverTheSameTanksIdle(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_UpdateUnitsStepOverTheSameTanksIdle)->Unit(benchmark::kMicrosecond);

}  // namespace

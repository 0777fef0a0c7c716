// The unit's turn: the reset when its team's turn begins, the disable, stasis, spotting and
// infection timers, a gas cloud's dissipation, and what real-time play runs every frame.
#include <algorithm>
#include <array>

#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/ring_search.h"
#include "world/screen_state.h"
#include "world/square_surface.h"
#include "world/task.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_values.h"
#include "world/random.h"

namespace world {
namespace {

constexpr int32_t kStateDestroyed = 23;  // order 8: the unit is destroyed
constexpr int kInfectionVoice = 2037;    // "V_F304"
// Spawns hatch from every 12 hits of the infected unit's type, the first one always.
constexpr int kHitsPerSpawn = 12;
// How far round the place the further Spawns look for a square.
constexpr int kSpawnRings = 3;
// The carrier chain is followed this far at most: builders and their products point at each
// other, so the chain can be a cycle.
constexpr int kMostCarriers = 8;
// The gas cloud's last stage before it goes.
constexpr uint8_t kLastGasStage = 3;
// Stasis counts shown on the status panel: one per 320 ticks, rounded up.
constexpr int kStasisTicksShown = 320;

// A unit back from being disabled or frozen: it may fire at once in real time, a generator gives
// power again, a mobile unit's coverage and threat come back.
void ComeBack(UNITINFO& unit) {
  const UnitValues* values = unit.BaseValues();
  if (GameFlow().PlayMode == kPlayModeRealTime && unit.effective_attack > 0 && unit.fire_delay == 0) {
    unit.fire_delay = 1;
  }
  if (values != nullptr && values->power > 0) {
    unit.AddPowerTotals();
  }
  if ((unit.flags & kStationary) == 0) {
    Services<GameFlowServices>().UpdateUnitScanMaps(unit, true);
    unit.UpdateThreatMaps();
  }
}

// The unit itself when it stands on the map, else its outermost carrier. Builders and their
// products point at each other, so the chain can loop: it ends before a unit already passed, and
// after kMostCarriers steps at most.
UNITINFO& OutermostCarrier(UNITINFO& unit) {
  std::array<const UNITINFO*, kMostCarriers + 1> passed = {&unit};
  UNITINFO* carrier = &unit;
  for (int depth = 1; depth <= kMostCarriers && (carrier->status & kStatusOffMap) != 0; ++depth) {
    auto* next = static_cast<UNITINFO*>(carrier->parent_unit.Get());
    if (next == nullptr || std::find(passed.begin(), passed.begin() + depth, next) != passed.begin() + depth) {
      break;
    }
    passed[depth] = next;
    carrier = next;
  }
  return *carrier;
}

}  // namespace

void UNITINFO::DisabledStep(int ticks) {
  if (team == kNeutralTeam || (status & kStatusDisabled) == 0) {
    return;
  }
  disable_timer -= ticks;
  if (disable_timer > 0) {
    return;
  }
  disable_timer = 0;
  status &= static_cast<uint16_t>(~kStatusDisabled);
  Services<GameFlowServices>().OnUnitEventForVictory(team, *this, this, kEventUnitEnabled);
  ComeBack(*this);
}

bool UNITINFO::FrozenStep(int ticks) {
  if ((status & kStatusFrozen) == 0) {
    return false;
  }
  const int32_t before = stasis_timer;
  stasis_timer -= ticks;
  if (stasis_timer > 0) {
    if ((before + kStasisTicksShown - 1) / kStasisTicksShown != (stasis_timer + kStasisTicksShown - 1) / kStasisTicksShown) {
      RefreshPanelIfSelected(*this);
    }
    return true;
  }
  stasis_timer = 0;
  status &= static_cast<uint16_t>(~kStatusFrozen);
  Services<GameFlowServices>().OnUnitEventForVictory(team, *this, this, kEventUnitThawed);
  Invalidate();
  if ((status & kStatusDisabled) == 0) {
    ComeBack(*this);
  }
  return true;
}

void UNITINFO::SpottingTimersStep(int ticks) {
  if (hits == 0) {
    return;
  }
  for (int16_t& timer : spotted_by) {
    if (timer > 0) {
      timer = static_cast<int16_t>(timer > ticks ? timer - ticks : 0);
    }
  }
}

void UNITINFO::InfectionStep(int ticks) {
  if (infection_timer <= 0 || (status & (kStatusDisabled | kStatusFrozen)) != 0) {
    return;
  }
  infection_timer = static_cast<int16_t>(infection_timer - ticks);
  if (infection_timer > 0) {
    return;
  }
  infection_timer = 0;
  const core::SmartPointer keep(this);
  UNITINFO& carrier = OutermostCarrier(*this);
  const core::SmartPointer keepCarrier(&carrier);
  const int placeX = carrier.grid_x;
  const int placeY = carrier.grid_y;
  const int spawnTeam = infecting_team >= 0 && infecting_team < kTeamCount ? infecting_team : kNeutralTeam;
  if ((carrier.flags & kHovering) == 0 && (UnitTypes[kSpawn].terrainMask & GetSquareSurface(placeX, placeY)) != 0) {
    GameFlowServices& gameFlow = Services<GameFlowServices>();
    const int first = (GameRandom().Next() * 6 >> 15) == 2 ? kPsiSpawn : kSpawn;
    if (UNITINFO* spawn = gameFlow.CreateUnit(first, spawnTeam, placeX, placeY, 0, false)) {
      spawn->AddPowerTotals();
      if (Task* task = GetTask()) {
        task->AddUnit(spawn);
      }
    }
    const UnitValues* values = IsUnitTeam(team) ? teamUnitValues[team].Base(unit_type) : nullptr;
    const int more = values != nullptr ? values->hits / kHitsPerSpawn - 1 : 0;
    for (int i = 0; i < more; ++i) {
      int16_t spawnX = static_cast<int16_t>(placeX);
      int16_t spawnY = static_cast<int16_t>(placeY);
      if (SearchRingsForTeam(kSpawn, spawnTeam, spawnX, spawnY, kSpawnRings, 0) != 0) {
        gameFlow.CreateUnit(kSpawn, spawnTeam, spawnX, spawnY, 0, false);
      }
    }
  }
  for (UNITINFO* destroyed : {this, &carrier}) {
    destroyed->SetOrder(kOrderExploding, kStateDestroyed);
    destroyed->SendOrder();
    ++destroyed->damage_pending;
    if (&carrier == this) {
      break;
    }
  }
  if (IsCurrentTeamUnit(*this)) {
    GameScreenState().deferredEvents.PlayVoice(kInfectionVoice, kInfectionVoice);
  }
}

bool UNITINFO::GasCloudDissipateStep(int ticks) {
  if (unit_type != kGasCloud) {
    return false;
  }
  dissipation_delay = static_cast<int16_t>(dissipation_delay - ticks);
  if (dissipation_delay >= 1) {
    return false;
  }
  dissipation_delay = kTicksPerTurn;
  const uint8_t stage = angle;
  SetAngle(stage + 1);
  if (stage != kLastGasStage) {
    return false;
  }
  const core::SmartPointer keep(this);
  Services<GameFlowServices>().DestroyUnitObject(*this);
  return true;
}

void UNITINFO::StartTurn() {
  const UnitValues* values = BaseValues();
  if (values != nullptr && values->rounds != 0 && shots != values->rounds) {
    shots = static_cast<uint8_t>(values->rounds);
    UpdateThreatMaps();
  }
  if ((flags & kTreeCover) != 0 && burn_time > 0) {
    BurnNeighbours();  // a burning tree
  }
  speed = static_cast<uint8_t>(effective_speed);
  if (effective_speed > 0) {
    spotted_by.fill(0);
  }
  const bool wasFrozen = (status & kStatusFrozen) != 0;
  FrozenStep(kTicksPerTurn);
  if (!wasFrozen) {
    DisabledStep(kTicksPerTurn);
  }
  InfectionStep(kTicksPerTurn);
  status &= static_cast<uint16_t>(~kStatusSkipped);
  GasCloudDissipateStep(kTicksPerTurn);
}

bool UNITINFO::RealTimeFrameStep(int ticks) {
  if (FrozenStep(ticks)) {
    return true;
  }
  AdvanceWorkTurn(nullptr, ticks);
  DisabledStep(ticks);
  SpottingTimersStep(ticks);
  InfectionStep(ticks);
  if (GasCloudDissipateStep(ticks)) {
    return true;
  }
  RegenerateStep(ticks);
  return false;
}

bool UNITINFO::IsOutdated() const {
  const UnitValues* base = BaseValues();
  const UnitValues* current = IsUnitTeam(team) ? GetUnitValues(teams[team], unit_type) : nullptr;
  if ((flags & kStationary) == 0 || base == nullptr || current == nullptr || base == current) {
    return false;
  }
  return base->hits < current->hits || base->attack < current->attack || base->armor < current->armor ||
         base->speed < current->speed || base->range < current->range || base->rounds < current->rounds ||
         base->scan < current->scan;
}

void UNITINFO::RemoveFromThreatMaps() {
  for (int viewer = 0; viewer < kPlayerTeams; ++viewer) {
    if (teams[viewer].kind == kTeamLocalHuman || teams[viewer].kind == kTeamComputer) {
      Services<AiServices>().RemoveThreatRecord(*this, viewer);
    }
  }
}

}  // namespace world

// Building: a job's start at the site or in the factory, its construction, cancelling it and the
// finished unit.
#include <cstdio>

#include "world/ai_services.h"
#include "world/complex.h"
#include "world/construction_rules.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/task.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_sound_tables.h"
#include "world/unit_values.h"

namespace world {
namespace {

// Runs a build job from the first entry of a unit's build list to the finished product. BeginBuild
// checks the site and the power, then BeginConstruction books the consumption and sets build_time;
// FinishWork takes the consumption off and hands over to the factory or the site ending. Both
// endings create the product and take the job off the list, though a site job with a path keeps
// its entry. CancelBuilding leaves the job early. Stationary builders are factories and skip the
// site steps, and the team's Complex totals are shared by all these stages.
constexpr int32_t kStateCancelled = 10;  // order 4: the player cancelled the build
constexpr int32_t kStatePowerNeeded = 47;

// What a mobile builder lays along its path: roads, water platforms and bridges.
constexpr bool IsLaidAlongPath(int type) {
  return type == kRoad || type == kWaterPlatform || type == kBridge || type == kAlienBridge || type == kPlatform ||
         type == kAlienRoad;
}

const UnitValues* TeamValues(const UNITINFO& unit, int type) {
  // Team and type are both range-checked before the tables are indexed, so callers must expect
  // null.
  return IsUnitTeam(unit.team) && IsUnitType(type) ? GetUnitValues(teams[unit.team], type) : nullptr;
}

// The power a type draws while it runs: minus its power, when that is negative.
int PowerDraw(const UNITINFO& unit, int type) {
  const UnitValues* values = TeamValues(unit, type);
  // A power of -3 gives a draw of 3; a positive or zero power, or a type without values, gives 0.
  return values != nullptr && values->power < 0 ? -values->power : 0;
}

}  // namespace

// Null tells the caller to stop, for either of two reasons: a remote team's unit is left
// untouched, while a unit with an empty list also goes back to its prior order, and that change is
// sent.
const BuildEntry* FirstJobOrPriorOrder(UNITINFO& unit) {
  if (IsRemoteTeam(unit.team)) {
    return nullptr;
  }
  const BuildEntry* build = FirstBuild(unit);
  if (build == nullptr) {
    unit.PopOrderAndSend();
  }
  return build;
}

void RefreshStatusIfMiningStationSelected() {
  const auto* selected = static_cast<const UNITINFO*>(GameScreenState().SelectedUnit.Get());
  if (selected != nullptr &&
      (selected->unit_type == kMiningStation || selected->unit_type == kMaterialHarvester)) {
    RefreshPanelIfSelected(*selected);
  }
}

void RefreshTotalsIfCurrent(const UNITINFO& unit) {
  if (IsCurrentTeamUnit(unit)) {
    Services<ScreenServices>().RefreshTeamTotalsPanel();
  }
}

// The cost per turn of the first build at the builder's rate goes into (sign 1) or out of (-1)
// the team's material consumption, and its mines under construction for a deposit-site type.
void ChangeBuildConsumption(UNITINFO& unit, int sign) {
  const BuildEntry* build = FirstBuild(unit);
  Complex* totals = unit.GetTeamComplex();
  if (totals == nullptr || build == nullptr) {
    return;
  }
  // AddUnitBuildCost counts the other way round: 1 gives the cost back, as when CancelBuilding
  // halts a factory, so a starting job passes -1.
  AddUnitBuildCost(unit, -sign);
  if (Services<AiServices>().CheckDepositSite(build->type, unit.team, build->x, build->y)) {
    totals->mine_construction = static_cast<int16_t>(totals->mine_construction + sign * unit.GetBuildCostPerTurn());
  }
}


void UNITINFO::StartBuilding() {
  SetOrder(kOrderBuilding, kStateBuildBegins);
  SendOrder();
}

// May run several times for one job. Each early return leaves the unit to move, wait or try again,
// and construction begins only when the site is free, a mobile builder stands on it and the power
// suffices.
void UNITINFO::BeginBuild() {
  const BuildEntry* build = FirstJobOrPriorOrder(*this);
  if (build == nullptr) {
    return;
  }
  const int type = build->type;
  const int siteX = build->x;
  const int siteY = build->y;
  const int size = IsLargeType(type) ? 2 : 1;
  target_grid_x = static_cast<int16_t>(siteX);
  target_grid_y = static_cast<int16_t>(siteY);
  if ((flags & kStationary) == 0) {
    RemoveTapeAt(grid_x, grid_y);
    // The builder itself never blocks its site.
    const core::SmartPointer keep(this);
    // The unit is off the map just for the checks below; each way out of the loop, and the end of
    // it, must put it back.
    mapHashTable.RemoveUnit(this);
    for (int dy = 0; dy < size; ++dy) {
      for (int dx = 0; dx < size; ++dx) {
        const int squareX = siteX + dx;
        const int squareY = siteY + dy;
        // A cost of 0 means the square is blocked. The first test counts units of every team, the
        // second those of other teams alone, so failing the first but passing the second leaves
        // the team's own units as the obstacle.
        if (GetSquareMoveCost(type, team, squareX, squareY, kMoveEveryTeamBlocks) != 0) {
          continue;
        }
        if (GetSquareMoveCost(type, team, squareX, squareY, kMoveOtherTeamsBlock) != 0) {
          // Only the team's own units stand there: they will move on.
          mapHashTable.AddUnit(this, false);
          return;
        }
        // Something that will not simply move on blocks the site, so the job is given up.
        DropFirstBuildEntry();
        mapHashTable.AddUnit(this, false);
        return;
      }
    }
    mapHashTable.AddUnit(this, false);
    if (grid_x != siteX || grid_y != siteY) {
      if (IsMoveOrder(orders)) {
        PopOrderAndSend();
      }
      SetOrder(kOrderMoving, kStateMoveBegins);
      SendOrder();
      return;
    }
  }
  if (!CheckPower(type)) {
    // The waiting state is entered once; later calls that still find too little power just send
    // the order again.
    if (state != kStatePowerNeeded) {
      PopOrder();
      SendOrder();
      SetOrder(kOrderBuilding, kStatePowerNeeded);
    }
    SendOrder();
    return;
  }
  if (IsSelected(*this) && IsCurrentTeamUnit(*this)) {
    int turns = 0;
    EstimateBuild(type, build_rate, turns);
    char text[160];
    std::snprintf(text, sizeof text, "%s %i will be available in %i turns.", UnitTypeName(type),
                  teams[team].typeMarks[type], turns);
    Services<ScreenServices>().AddMessageLogEntry(text, 0, this, PackSquare(siteX, siteY));
    Services<ScreenServices>().CloseUnitPopup(false, true);
  }
  BeginConstruction();
  if (IsNetworkGame()) {
    Services<NetServices>().SendUnitBuildListPacket(*this);
  }
  LeaveGroup();
}

// Books the job's power and material and sets its remaining time. The first build entry stays in
// the list, since CancelBuilding and FinishWork read it to take the same amounts off again.
void UNITINFO::BeginConstruction() {
  const BuildEntry* build = FirstBuild(*this);
  if (build == nullptr) {
    return;
  }
  const int type = build->type;
  const int siteX = build->x;
  const int siteY = build->y;
  status |= kStatusPowerOn | kStatusBuilding;
  if (const int draw = PowerDraw(*this, type); draw > 0) {
    if (Complex* totals = GetTeamComplex()) {
      totals->power_consumption = static_cast<int16_t>(totals->power_consumption + draw);
    }
    RefreshTotalsIfCurrent(*this);
  }
  const int32_t prior = GetPriorOrder();
  const bool resumes = prior == kOrderBuildHalted || prior == kOrderMaterialsNeeded;
  // A resumed job goes on with the build_time it had left; only a new job, or one with no time
  // left, gets the full time.
  if (!resumes || build_time == 0) {
    // build_time is 16-bit: a job of more than 25 turns starts at the most it holds.
    const int ticks = Services<ScreenServices>().GetBuildTurns(type, team) * kTicksPerTurn;
    build_time = static_cast<int16_t>(ticks > 0x7FFF ? 0x7FFF : ticks);
  }
  // The halt is over. Left among the prior orders, it would come back when this job's order is
  // popped.
  if (resumes) {
    prior_orders.RemoveAt(static_cast<int16_t>(prior_orders.length - 1));
  }
  ChangeBuildConsumption(*this, 1);
  if ((flags & kStationary) != 0) {
    state = kStateFactoryAtWork;
    if (IsCurrentTeamUnit(*this) && GameFlow().PlayMode != kPlayModeRealTime) {
      Services<ScreenServices>().AllocateTurnBuildBudget(team);
    }
    SetImageIndex(static_cast<int16_t>(image_base + 1));
    QueueSoundIfSelected(*this, kSoundBuildStarted);
    return;
  }
  path = nullptr;
  RemoveTapeAt(siteX, siteY);
  PlaceSiteMarkers(type, siteX, siteY);
  CentreOnSquare();
  state = kStateBuilderAtWork;
  if (IsConstructor(unit_type)) {
    // A constructor first moves into the middle of the site; CancelBuilding gives the matching
    // order to move out.
    SetOrder(kOrderTapePositioning, kStateIntoSiteCentre);
  } else {
    PushHiddenUnitsOffSite(type);
    SetImageIndex(static_cast<int16_t>(image_index + kWorkingFrames));
  }
}

// A factory stopped while building keeps its list and build_time so that it can resume. A mobile
// builder loses its progress, and its list too when removeTapes is set.
void UNITINFO::CancelBuilding(bool removeTapes) {
  if ((status & kStatusBuilding) != 0) {
    const BuildEntry* build = FirstBuild(*this);
    Complex* totals = GetTeamComplex();
    if (build != nullptr && totals != nullptr) {
      totals->power_consumption = static_cast<int16_t>(totals->power_consumption - PowerDraw(*this, build->type));
    }
  }
  status &= static_cast<uint16_t>(~kStatusBuilding);
  if ((flags & kStationary) != 0) {
    if (orders == kOrderBuilding) {
      // Both orders are ones BeginConstruction takes as a sign to resume, so either way the
      // remaining time is kept.
      orders = state == kStateCancelled ? kOrderBuildHalted : kOrderMaterialsNeeded;
      state = kStateFactoryAtWork;
      AddUnitBuildCost(*this, 1);
    } else {
      PopOrder();
      build_list->length = 0;
      build_time = 0;
    }
    SetImageIndex(image_base);
    RefreshTotalsIfCurrent(*this);
    QueueSoundIfSelected(*this, kSoundBuildStopped);
    return;
  }
  if (removeTapes) {
    // The tapes are found through the list, so they must go before it is emptied.
    RemoveBuildListTapes();
    build_list->length = 0;
  }
  build_time = 0;
  RemoveGroundObjectsAtSquare(grid_x, grid_y, true, false, false);
  path = nullptr;
  waypoints.Clear();
  pixel_fractions_moved = 0;
  PopOrder();
  const auto* rubble = static_cast<const UNITINFO*>(parent_unit.Get());
  // These units had been moved into the centre of a large site, so they must come back to their
  // own square.
  if (IsConstructor(unit_type) || (IsBulldozer(unit_type) && rubble != nullptr && (rubble->flags & kBuilding) != 0)) {
    target_grid_x = grid_x;
    target_grid_y = grid_y;
    SetOrder(kOrderTapePositioning, kStateOutOfSiteCentre);
  }
  ShowPlainFrame(*this);
  RefreshTotalsIfCurrent(*this);
  QueueSoundIfSelected(*this, kSoundEventIdle);
}

void UNITINFO::FinishWork() {
  status &= static_cast<uint16_t>(~kStatusBuilding);
  if (IsBulldozer(unit_type)) {
    FinishClearing();
    return;
  }
  const BuildEntry* build = FirstBuild(*this);
  if (build == nullptr) {
    return;
  }
  const int type = build->type;
  // Must come before the finishing methods: it reads the first build entry, which they may remove.
  ChangeBuildConsumption(*this, -1);
  RefreshStatusIfMiningStationSelected();
  if ((flags & kStationary) != 0) {
    FinishFactoryBuild(type);
  } else {
    FinishSiteBuild(type);
  }
  RefreshTotalsIfCurrent(*this);
  // The builder's computer player hears of it at once: the builder is free for a new job.
  NotifyTasks(true);
}

void UNITINFO::FinishFactoryBuild(int type) {
  const core::SmartPointer made(Services<GameFlowServices>().CreateUnit(type, team, grid_x, grid_y, 0, false));
  auto* product = static_cast<UNITINFO*>(made.Get());
  if (product != nullptr) {
    product->status |= kStatusOffMap | kStatusBeingBuilt;
    product->scaler_adjust = 4;
    Services<GameFlowServices>().OnUnitEventForVictory(team, *product, this, kEventUnitBuilt);
    ++teams[team].victoryStatistics[kStatMobileUnitsBuilt];
  }
  build_list->RemoveAt(0);
  // With the finished entry already gone, the same type goes in at the end: a list of A, B becomes
  // B, A.
  if (repeat_build != 0) {
    const BuildEntry again{type, 0, 0};
    build_list->Insert(&again, core::ObjectArray::kMaxLength);
  }
  if (product != nullptr) {
    product->parent_unit = this;
    parent_unit = product;
  }
  storage = 1;
  SetOrderState(kOrderBuilding, kStateAwaitingPlacement);
  SetImageIndex(image_base);
}

void UNITINFO::FinishSiteBuild(int type) {
  QueueSoundIfSelected(*this, kSoundEventIdle);
  // A copy, because the entry may be removed below while its position is still needed.
  const BuildEntry site = *FirstBuild(*this);
  // The marker's corner decides where the product goes; the entry's square serves when no marker
  // is found.
  const UNITINFO* marker = FindTeamMarkerAtSquare(team, grid_x, grid_y);
  const int productX = marker != nullptr ? marker->grid_x : site.x;
  const int productY = marker != nullptr ? marker->grid_y : site.y;
  const core::SmartPointer made(Services<GameFlowServices>().CreateUnit(type, team, productX, productY, 0, false));
  auto* product = static_cast<UNITINFO*>(made.Get());
  const uint32_t typeFlags = UnitTypes[type].flags;
  if ((typeFlags & (kMissileUnit | kGroundCover)) == 0) {
    if ((typeFlags & (kStationary | kBuilding)) != 0) {
      ++teams[team].victoryStatistics[kStatBuildingsBuilt];
      if (type == kMiningStation || type == kMaterialHarvester) {
        ++teams[team].victoryStatistics[kStatMiningStationsBuilt];
      }
    } else {
      ++teams[team].victoryStatistics[kStatMobileUnitsBuilt];
    }
  }
  if (product != nullptr) {
    Services<GameFlowServices>().OnUnitEventForVictory(team, *product, this, kEventUnitBuilt);
  }
  const bool hasPath = path.Get() != nullptr;
  // With a path the entry stays, as the same type is still to be laid on further squares.
  if (!hasPath) {
    build_list->RemoveAt(0);
  }
  if (product == nullptr) {
    PopOrder();
    return;
  }
  product->parent_unit = this;
  parent_unit = product;
  if (Complex* totals = GetTeamComplex()) {
    const UnitValues* values = product->BaseValues();
    const int16_t capacity = values != nullptr ? values->storage : 0;
    if (UnitTypes[type].cargoKind == kCargoMaterial) {
      totals->material.capacity = static_cast<int16_t>(totals->material.capacity + capacity);
    } else if (UnitTypes[type].cargoKind == kCargoGold) {
      totals->gold.capacity = static_cast<int16_t>(totals->gold.capacity + capacity);
    }
  }
  if (IsConstructor(unit_type) || image_index >= image_base + kWorkingFrames) {
    ShowPlainFrame(*this);
  }
  Task* task = GetTask();
  if (IsLaidAlongPath(type)) {
    RemoveGroundObjectsAtSquare(grid_x, grid_y, false, false, false);
    // A laid piece is complete where it lies, so the link to it is dropped and it gets a standing
    // order at once. Other products stay off the map until they are placed.
    parent_unit = nullptr;
    product->ResetOrder(kOrderAwaiting, kStateStanding);
    Services<GameFlowServices>().UpdateUnitScanMaps(*product, true);
    Services<ScreenServices>().InvalidateMapView();
    // The builder stands in front of what it laid.
    const core::SmartPointer keep(this);
    mapHashTable.RemoveUnit(this);
    mapHashTable.AddUnit(this, false);
    PopOrder();
    if (hasPath) {
      SetOrder(kOrderBuilding, kStateAwaitingPlacement);
    } else if (build_list->length > 0) {
      SetOrder(kOrderBuilding, kStateBuildBegins);
    }
    if (task != nullptr) {
      task->AddUnit(product);
    }
    return;
  }
  product->status |= kStatusOffMap | kStatusBeingBuilt;
  PopOrder();
  // The next job goes in beneath the placement order set after it, so it begins only when the
  // product has been placed.
  if (build_list->length > 0 && !hasPath) {
    SetOrder(kOrderBuilding, kStateBuildBegins);
  }
  SetOrder(kOrderBuilding, kStateAwaitingPlacement);
  if (task != nullptr) {
    product->AddTask(task);
  }
}

}  // namespace world

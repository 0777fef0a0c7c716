// Building, activation, transport, clearing, mine-laying and scaling steps.
#include "game/orders/transport_orders.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/orders/unit_scaling.h"
#include "game/unit_death.h"
#include "game/unit_placement.h"
#include "platform/rect_list.h"
#include "screen/map/build_markers.h"
#include "screen/team_pause.h"
#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/square_finders.h"
#include "world/task.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace game {
namespace {

using world::UNITINFO;

// A state has meaning only together with its order: 0, for instance, starts unloading, loading,
// landing and taking off as well as clearing.
constexpr int32_t kStateActivateUnit = 1;
constexpr int32_t kStateLeaveSite = 3;
constexpr int32_t kStateMoveOffSite = 8;
constexpr int32_t kStateTapePositioning = 33;
constexpr int32_t kStateSettingDown = 14;
constexpr int32_t kStateSetDown = 15;
constexpr int32_t kStateCancelUnloading = 46;
constexpr int32_t kStatePickingUp = 12;
constexpr int32_t kStateLoaded = 13;
constexpr int32_t kStateClearStart = 0;
constexpr int32_t kStateClearResume = 38;
constexpr int32_t kStateLanding = 16;
constexpr int32_t kStateClimbing = 17;
constexpr int32_t kStateLayingNone = 41;
constexpr int32_t kStateLayingMines = 42;
constexpr int32_t kStateLiftingMines = 43;
// These two are values of laying_state, not order states; 0 there means neither laying nor
// lifting.
constexpr int32_t kLayingMines = 2;
constexpr int32_t kLiftingMines = 1;
constexpr int kSoundLanding = 9;
constexpr int kSoundAppearing = 10;
constexpr int kSoundLifted = 15;
constexpr int kSoundUnitOut = 16;
constexpr int kVictoryEventReturned = 4;
constexpr int kVictoryEventHeld = 9;
constexpr int kVictoryEventSetDown = 10;
// The most take-off steps a scaling-in aircraft runs: each climbs at least a pixel of 64.
constexpr int kTakeOffSteps = 64;
// A 2 x 2 unit stands at the centre of its four squares.
constexpr int kLargeUnitCentre = 63;
// Square 3 starts at pixel 3 * 64 = 192, so a small unit stands at 224 and a 2 x 2 one at 192 + 63
// = 255.
constexpr int kSquareCentre = 32;
constexpr int kSquarePixels = 64;
// Picture sets a unit shows on the ground: infantry their standing set, the APC its surfaced one.
constexpr int16_t kInfantryImageBase = 0;
constexpr int16_t kApcSurfacedImageBase = 8;

void MarkBusy(const char* label, const UNITINFO& unit) {
  world::Services<world::AiServices>().SetComputerPlayerBusy(label, unit.team);
}

// The building flag stands for the 2 x 2 footprint here: both the clearing of the other three
// squares and the centre offset rest on it.
bool IsLarge(const UNITINFO& unit) { return (unit.flags & world::kBuilding) != 0; }

bool IsRoad(int type) { return type == world::kRoad || type == world::kAlienRoad; }

bool IsAircraft(const UNITINFO& unit) { return (unit.flags & world::kMobileAirUnit) != 0; }

bool IsTransport(int type) {
  return type == world::kApc || type == world::kSeaTransport || type == world::kAirTransport ||
         type == world::kAlienSeaTransport || type == world::kAlienAirTransport;
}

bool IsAirTransport(int type) {
  return type == world::kAirTransport || type == world::kAlienAirTransport;
}

// The team number is checked before it is used as an index, so a number that is no unit team
// answers false.
bool IsComputerTeam(int team) {
  return world::IsUnitTeam(team) && world::teams[team].kind == world::kTeamComputer;
}

bool IsLocalHumanTeam(int team) {
  return world::IsUnitTeam(team) && world::teams[team].kind == world::kTeamLocalHuman;
}

// A grid rectangle's right and bottom lie outside it.
bool GridRectContains(const platform::Rect& rect, int x, int y) {
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// The unit comes onto the map and scans, threatens and is seen from its square again.
void EnterMaps(UNITINFO& unit) {
  world::Services<world::GameFlowServices>().UpdateUnitScanMaps(unit, true);
  unit.UpdateThreatMaps();
}

// The unit leaves the map: out of the threat and scan maps and the square hash.
void LeaveMaps(UNITINFO& unit) {
  // The maps are undone in the reverse order of EnterMaps: threat first, then scan.
  unit.RemoveFromThreatMaps();
  world::Services<world::GameFlowServices>().UpdateUnitScanMaps(unit, false);
  unit.SetOffMap(true);
  world::mapHashTable.RemoveUnit(&unit);
}

// The mark is cleared before the team changes, so one return happens per mark. The victory event
// is then counted for the owner, since unit.team is read after the change.
void ReturnToOwner(UNITINFO& unit) {
  if ((unit.status & world::kStatusReturnToOwner) == 0) {
    return;
  }
  unit.status = static_cast<uint16_t>(unit.status & ~world::kStatusReturnToOwner);
  world::ChangeTeam(unit, unit.original_team, world::TeamChangeReport::kSilent);
  world::Services<world::GameFlowServices>().OnUnitEventForVictory(unit.team, unit, &unit,
                                                                   kVictoryEventReturned);
}

// The format must take a string and then an integer, for the cargo's type name and its number. A
// text beyond 159 characters is cut off.
void ShowTransportMessage(const UNITINFO& transport, const UNITINFO& cargo, const char* format) {
  if (!world::IsSelected(transport)) {
    return;
  }
  const char* name = world::UnitTypeName(cargo.unit_type);
  char text[160];
  std::snprintf(text, sizeof text, format, name != nullptr ? name : "", int{cargo.unit_id});
  world::Services<world::ScreenServices>().ShowMessage(text);
}

// The finished building appears: its square cleared of markers and slabs (and roads, unless it is
// one), then it grows in.
void RevealBuilding(UNITINFO& unit, int builderTeam) {
  const int x = unit.grid_x;
  const int y = unit.grid_y;
  world::RemoveGroundObjectsAtSquare(x, y, true, false, !IsRoad(unit.unit_type));
  if (IsLarge(unit)) {
    // For a building at (4,7) these are (5,7), (4,8) and (5,8). The first square is cleared apart
    // because a road must spare the roads there.
    constexpr std::pair<int, int> kOtherSquares[] = {{1, 0}, {0, 1}, {1, 1}};
    for (const auto& [dx, dy] : kOtherSquares) {
      world::RemoveGroundObjectsAtSquare(x + dx, y + dy, true, false, true);
    }
  }
  unit.SetOffMap(false);
  // The building starts fully shrunk, and ProcessScalingOrder counts this down to 0 as it grows
  // in.
  unit.scaler_adjust = kScaledOut;
  unit.parent_unit = nullptr;
  PlayUnitSoundForCurrentTeam(unit, kSoundAppearing);
  unit.SetOrder(world::kOrderScaling, kStateScalingIn);
  unit.Invalidate();
  EnterMaps(unit);
  if (IsLocalHumanTeam(builderTeam)) {
    world::GameScreenState().ScreenRefreshMark = 1;
  }
}

// A hidden unit in the way of a unit let out onto the square.
bool IsHiddenFrom(const UNITINFO& unit, int team) {
  // Three things hide a unit: being a submarine, being an APC, or the stealthy status. It counts
  // as hidden only from another team that does not see it at the moment.
  const bool hides = world::IsSubmarineType(unit.unit_type) || unit.unit_type == world::kApc ||
                     (unit.status & world::kStatusStealthy) != 0;
  return hides && unit.team != team && !world::TeamSeesUnit(team, unit);
}

// Infantry and the APC come out of a holder in their ground pictures, facing as they did.
void ShowGroundImages(UNITINFO& unit) {
  const int type = unit.unit_type;
  int16_t base = 0;
  if (type == world::kInfiltrator || type == world::kPsiSpawn || type == world::kInfantry ||
      type == world::kSpawn) {
    base = kInfantryImageBase;
  } else if (type == world::kApc) {
    base = kApcSurfacedImageBase;
  } else {
    return;
  }
  // The end of the picture range moves by as much as its base: with base 200 and end 207, a new
  // base of 0 gives 207 + 0 - 200 = 7.
  unit.SetImageBase(base, static_cast<int16_t>(unit.image_index_max + base - unit.image_base));
}

// Order 5, state 8: the builder leaves the site of what it built.
void LeaveBuildSite(UNITINFO& unit) {
  world::RemoveGroundObjectsAtSquare(unit.grid_x, unit.grid_y, false, false, false);
  unit.PopOrder();
  // The order just popped may uncover the building order it was given on top of; that one goes
  // too, or the builder would return to it after its move.
  if (unit.orders == world::kOrderBuilding) {
    unit.PopOrder();
  }
  unit.SetOrder(world::kOrderMoving, world::kStateMoveBegins);
  // The link turns round here: until now the builder pointed at the building, from now on the
  // building points at its builder. RevealFinishedBuilding follows it to see whether the builder
  // has stepped off.
  const core::SmartPointer builtHeld = unit.parent_unit;
  if (auto* built = static_cast<UNITINFO*>(builtHeld.Get())) {
    built->SetParent(&unit);
  }
  unit.SetParent(nullptr);
}

// The unit let out stands on the target square: at its centre, in the square hash and the
// drawing order, seen and seeing anew.
void PlaceLetOutUnit(UNITINFO& unit, int x, int y) {
  const int centre = IsLarge(unit) ? kLargeUnitCentre : kSquareCentre;
  RelocateUnitToPixel(unit, x * kSquarePixels + centre, y * kSquarePixels + centre);
  ShowGroundImages(unit);
  if ((unit.flags & world::kMobileSeaUnit) != 0) {
    // A bridge over the square is raised to make way for a sea unit.
    if (UNITINFO* bridge = world::FindBridgeAtSquare(x, y)) {
      bridge->SetOrder(world::kOrderMoving, world::kStateRaiseBridge);
    }
  }
  unit.InitVisibility();
  EnterMaps(unit);
  // A unit whose target lies elsewhere gets a move now. The caller puts the scaling order on top
  // of it, so the unit grows in before it sets out.
  if (unit.grid_x != unit.target_grid_x || unit.grid_y != unit.target_grid_y) {
    unit.SetOrder(world::kOrderMoving, world::kStateMoveBegins);
  }
}

// The holder lets one less unit be held; a factory goes on with its build list.
void ReleaseFromHolder(UNITINFO& holder) {
  // The count stops at 0.
  holder.storage = static_cast<int16_t>(std::max(holder.storage - 1, 0));
  // Once empty, a holder with a working animation goes back to the still picture for its angle.
  if ((holder.type_flags2 & world::kTypeWorkingAnimation) != 0 && holder.storage == 0) {
    holder.SetImageIndex(static_cast<int16_t>(holder.image_base + holder.angle));
  }
  if (holder.orders == world::kOrderBuilding) {
    holder.PopOrder();
  }
  // The old building order is popped first, so the next build starts from state 0 and not on top
  // of a finished one.
  if (world::FirstBuild(holder) != nullptr) {
    holder.SetOrderState(world::kOrderBuilding, 0);
    holder.BeginBuild();
  }
  if (world::IsSelected(holder)) {
    screen::AnimateBuildMarkers();
  }
}

// Order 9, state 14: once landed, the transport sets its unit down (a computer's on its own square,
// anyone else's on the square chosen for it) and the unit grows in.
void UnloadStep(UNITINFO& transport) {
  // LandStep answers false while the transport is still coming down, so this step runs again call
  // after call and the cargo is touched once, after landing.
  if (!transport.LandStep()) {
    return;
  }
  const bool computer = IsComputerTeam(transport.team);
  const core::SmartPointer cargoHeld = transport.parent_unit;
  auto* cargo = static_cast<UNITINFO*>(cargoHeld.Get());
  if (cargo != nullptr && cargo->hits > 0) {
    const int x = computer ? transport.grid_x : transport.target_grid_x;
    const int y = computer ? transport.grid_y : transport.target_grid_y;
    // Held no longer: a set-down aircraft that later lands must not shrink back into the transport.
    cargo->parent_unit = nullptr;
    // The unit is moved before it enters the maps; otherwise it would scan and threaten from its
    // old square.
    RelocateUnitToPixel(*cargo, x * kSquarePixels + kSquareCentre,
                        y * kSquarePixels + kSquareCentre);
    ShowGroundImages(*cargo);
    cargo->SetOffMap(false);
    EnterMaps(*cargo);
    if (computer) {
      StartScaling(*cargo, kStateScalingIn);
    } else {
      PlayUnitSoundForCurrentTeam(*cargo, kSoundAppearing);
      cargo->SetOrder(world::kOrderScaling, kStateScalingIn);
    }
    // Outside real time a unit set down can neither move nor fire with what it had left.
    if (world::GameFlow().PlayMode != world::kPlayModeRealTime) {
      cargo->speed = 0;
      cargo->shots = 0;
    }
    if (IsLocalHumanTeam(transport.team)) {
      world::GameScreenState().ScreenRefreshMark = 1;
      world::Services<world::GameFlowServices>().OnUnitEventForVictory(transport.team, *cargo,
                                                                       cargo, kVictoryEventSetDown);
    }
    transport.storage = static_cast<int16_t>(std::max(transport.storage - 1, 0));
  }
  if (!computer) {
    transport.DropFirstActivation();  // the next unit of the list is the one to set down
  }
  // Set even when the cargo has died, so the transport still finishes its order and climbs.
  transport.state = kStateSetDown;
  world::RefreshPanelIfSelected(transport);
  world::QueueSoundIfSelected(transport, kSoundUnitOut);
  // The return to the owner changes the unit's team, so it waits until the maps, the scaling and
  // the transport's victory event are done.
  if (cargo != nullptr && cargo->hits > 0) {
    ReturnToOwner(*cargo);
  }
}

// Order 9, state 15: a computer's transport and any air transport climb again first; then the
// transport's task hears of it, and one with more units to set down starts on the next.
void FinishUnloading(UNITINFO& transport) {
  const bool computer = IsComputerTeam(transport.team);
  const bool air = IsAirTransport(transport.unit_type);
  // The order stays in place until the climb is over. A sea transport or APC of a human player
  // skips the climb and finishes at once.
  if ((computer || air) && !transport.TakeOffStep()) {
    return;
  }
  transport.PopOrder();
  // A held copy of the link keeps the cargo at hand for the task and the message after the
  // transport's own link is cleared.
  const core::SmartPointer cargoHeld = transport.parent_unit;
  transport.parent_unit = nullptr;
  if (auto* cargo = static_cast<UNITINFO*>(cargoHeld.Get())) {
    if (world::Task* task = transport.GetTask()) {
      task->OnUnitUnloaded(&transport, cargo);
    }
    if (computer || air) {
      ShowTransportMessage(transport, *cargo, "%s %i has been unloaded\nfrom air transport.");
    }
  }
  const core::SmartList* waiting = transport.GetActivationList();
  // With units still waiting, the unloading order starts again at state 0, so the square is
  // checked for hidden enemies before the next unit too.
  if (!computer && waiting != nullptr && waiting->count > 0) {
    transport.path = nullptr;
    transport.ReplaceOrder(world::kOrderUnloading, 0);
    world::Services<world::ScreenServices>().EndSelectPause();
  }
}

// Order 13: the transport lands on the unit and lifts it in.
void PickUpStep(UNITINFO& transport) {
  if (!transport.LandStep()) {
    return;
  }
  const core::SmartPointer liftedHeld = transport.parent_unit;
  auto* lifted = static_cast<UNITINFO*>(liftedHeld.Get());
  // The unit may have died, begun to fire or started to explode while the transport came down. It
  // is then left alone, and the transport still goes on to climb.
  if (lifted != nullptr && lifted->hits > 0 && lifted->orders != world::kOrderFiring &&
      lifted->orders != world::kOrderExploding && lifted->state != world::kStateFinal) {
    world::QueueSoundIfSelected(transport, kSoundLifted);
    lifted->path = nullptr;
    lifted->waypoints.Clear();
    // Both now point at each other: the unit at its holder for as long as it is carried, the
    // transport at the unit until FinishLoading clears that link.
    lifted->parent_unit = &transport;
    if (lifted->orders == world::kOrderMoving) {
      lifted->PopOrder();
    }
    LeaveMaps(*lifted);
    if (IsLocalHumanTeam(transport.team)) {
      world::GameScreenState().ScreenRefreshMark = 1;
      world::Services<world::GameFlowServices>().OnUnitEventForVictory(transport.team, *lifted,
                                                                       lifted, kVictoryEventHeld);
    }
    ++transport.storage;
    // With room for 6, the unit that brings storage from 5 to 6 ends Load mode.
    if (transport.storage >= HolderCapacity(transport)) {
      transport.cursor = 0;  // full: Load mode ends
    }
    if (world::IsSelected(transport) && world::IsCurrentTeamUnit(transport)) {
      world::Services<world::ScreenServices>().OpenTransportActivateMenu(transport);
    }
  }
  transport.state = kStateLoaded;
  world::RefreshPanelIfSelected(transport);
}

void FinishLoading(UNITINFO& transport) {
  if (!transport.TakeOffStep()) {
    return;
  }
  // The order and the link are cleared before the task is told, so an order the task gives in
  // answer is not popped here.
  transport.PopOrder();
  const core::SmartPointer liftedHeld = transport.parent_unit;
  transport.parent_unit = nullptr;
  auto* lifted = static_cast<UNITINFO*>(liftedHeld.Get());
  if (lifted == nullptr) {
    return;
  }
  if (world::Task* task = transport.GetTask()) {
    task->OnUnitLoaded(&transport, lifted);
  }
  ShowTransportMessage(transport, *lifted, "%s %i has been loaded\ninto air transport.");
}

}  // namespace

// The first hidden unit found is shown and the search stops. True tells the caller that the square
// is taken and its own unit should stay where it is.
bool RevealHiddenUnitAtSquare(int x, int y, int team) {
  for (core::ListNode* node =
           world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* unit = world::ListUnit(node);
    if (IsHiddenFrom(*unit, team)) {
      unit->RevealToTeam(team);
      return true;
    }
  }
  return false;
}

void RevealFinishedBuilding(UNITINFO& unit) {
  // Held for the whole call, because the building may be destroyed below.
  const core::SmartPointer keep(&unit);
  const core::SmartPointer builderHeld = unit.parent_unit;
  const auto* builder = static_cast<const UNITINFO*>(builderHeld.Get());
  // Without a builder there is nothing to wait for, and the building's own team stands in for the
  // builder's.
  if (builder == nullptr) {
    RevealBuilding(unit, unit.team);
    return;
  }
  platform::Rect site;
  builder->GetGridRect(site);
  // The right and bottom edges are outside, so a builder covering columns 4 and 5 has right = 6,
  // and a building at column 6 is clear of it.
  const bool underBuilder = GridRectContains(site, unit.grid_x, unit.grid_y);
  if (builder->hits > 0) {
    // A living builder holds the building back while it moves or still covers the site. Nothing
    // has been changed by then, so a later call can try again.
    const bool stillMoving =
        builder->orders == world::kOrderMoving && builder->state != world::kStateStanding;
    if (stillMoving || underBuilder) {
      return;  // it waits for its builder to step off
    }
  } else if (underBuilder) {
    DestroyUnitObject(unit);  // the builder died on the site: the building is lost
    return;
  }
  // The team is passed on because RevealBuilding clears the link to the builder.
  RevealBuilding(unit, builder->team);
}

void ContinueAlongBuildPath(UNITINFO& unit) {
  const world::BuildEntry* build = world::FirstBuild(unit);
  const int type = build != nullptr ? build->type : -1;
  int32_t cost = 0;
  // An empty build list gives type -1, which skips the cost and, further down, ends the path.
  if (type >= 0) {
    // The whole next piece must be paid from storage: at 2 a turn for 3 turns the unit needs at
    // least 6 to go on.
    cost = int32_t{world::GetBuildCostPerTurn(type, 1)} *
           world::Services<world::ScreenServices>().GetBuildTurns(type, unit.team);
  }
  unit.PopOrder();
  const auto* path = static_cast<const world::UnitPath*>(unit.path.Get());
  // A missing path counts as its end, so a builder without one stops here.
  const bool atEnd = path == nullptr || (unit.grid_x == path->x_end && unit.grid_y == path->y_end);
  if (type >= 0 && unit.storage >= cost && !atEnd) {
    // A road, bridge or platform goes down over what lies there; anything else clears it.
    const bool keepsGround = IsRoad(type) || world::IsBridgeType(type) ||
                             type == world::kWaterPlatform || type == world::kPlatform;
    world::RemoveGroundObjectsAtSquare(unit.grid_x, unit.grid_y, !keepsGround, false, !keepsGround);
    unit.SetOrderState(world::kOrderBuilding, world::kStateAdvancing);
    return;
  }
  unit.AbortPathAndSend();
}

void ResumeBuilding(UNITINFO& unit) { unit.RestoreAndSetOrder(world::kOrderBuilding, 0); }

void ActivateHeldUnit(UNITINFO& holder) {
  const core::SmartPointer keep(&holder);
  const core::SmartPointer unitHeld = holder.parent_unit;
  auto* unit = static_cast<UNITINFO*>(unitHeld.Get());
  const int x = holder.target_grid_x;
  const int y = holder.target_grid_y;
  holder.PopOrder();
  // The order is already popped, so a holder whose unit has died is free again once the link is
  // cleared.
  if (unit == nullptr || unit->hits == 0) {
    holder.parent_unit = nullptr;  // what it was to let out is gone
    return;
  }
  // Aircraft skip the check, as they rise above whatever stands on the square. A unit held back
  // keeps its place in storage, since the holder is released only afterwards.
  if (!IsAircraft(*unit) && RevealHiddenUnitAtSquare(x, y, holder.team)) {
    return;  // an unseen enemy stands there: the unit stays inside
  }
  ReleaseFromHolder(holder);
  holder.parent_unit = nullptr;
  unit->parent_unit = nullptr;
  unit->SetOffMap(false);
  // The move is given first and the scaling order further down goes on top, so the aircraft grows
  // in and then flies off.
  if (IsAircraft(*unit)) {
    unit->SetOrder(world::kOrderMoving, world::kStateMoveBegins);
    EnterMaps(*unit);
  } else {
    PlaceLetOutUnit(*unit, x, y);
  }
  PlayUnitSoundForCurrentTeam(*unit, kSoundAppearing);
  unit->SetOrder(world::kOrderScaling, kStateScalingIn);
  unit->Invalidate();
  if (IsTransport(holder.unit_type)) {
    if (world::Task* task = holder.GetTask()) {
      task->OnUnitUnloaded(&holder, unit);
    }
    // As with a unit set down by UnloadStep, leaving a transport costs the rest of the turn
    // outside real time. A unit from another kind of holder keeps its speed and shots.
    if (world::GameFlow().PlayMode != world::kPlayModeRealTime) {
      unit->speed = 0;
      unit->shots = 0;
    }
  }
  world::ScreenState& screen = world::GameScreenState();
  if (world::IsSelected(*unit)) {
    screen.deferredEvents.SelectUnit(unit);
    if (screen.RangeOverlayOn != 0 || screen.FogOverlayOn != 0) {
      world::Services<world::ScreenServices>().InvalidateMapView();
    }
  }
  if (world::IsSelected(holder)) {
    if ((holder.flags & world::kStationary) != 0 && holder.orders != world::kOrderBuilding) {
      screen.deferredEvents.QueueUnitSound(&holder, kSoundUnitOut, 0);
    }
    world::RefreshPanelIfSelected(holder);
  }
  // Last, because the holder's task and the selection should still meet the unit under the team
  // that carried it.
  ReturnToOwner(*unit);
}

void ProcessActivateOrder(UNITINFO& unit) {
  // While paused the state is left alone, so the same step runs once play goes on.
  if (screen::GamePaused()) {
    return;
  }
  MarkBusy("Activation", unit);
  switch (unit.state) {
    case kStateActivateUnit:
      ActivateHeldUnit(unit);
      break;
    case kStateLeaveSite:
      unit.Invalidate();
      if (unit.unit_type == world::kEngineer || unit.unit_type == world::kAlienEngineer) {
        LeaveBuildSite(unit);
      } else {
        // The state is set before the tape order goes on top: when that order is popped, the
        // builder comes back in state 8 and leaves the site.
        unit.state = kStateMoveOffSite;
        unit.SetOrder(world::kOrderTapePositioning, kStateTapePositioning);
      }
      break;
    case kStateMoveOffSite:
      LeaveBuildSite(unit);
      break;
    default:
      break;
  }
}

void ProcessUnloadingOrder(UNITINFO& transport) {
  if (screen::GamePaused()) {
    return;
  }
  switch (transport.state) {
    case 0:
      MarkBusy("Unloading", transport);
      // Popped before the square is checked, so a hidden enemy found there ends the unloading and
      // not just delays it.
      transport.PopOrder();
      if (!RevealHiddenUnitAtSquare(transport.grid_x, transport.grid_y, transport.team)) {
        transport.SetOrder(world::kOrderUnloading, kStateSettingDown);
        transport.ActivateNextUnit();
      }
      break;
    case kStateSettingDown:
      MarkBusy("Unloading", transport);
      UnloadStep(transport);
      break;
    case kStateSetDown:
      MarkBusy("Unloading", transport);
      FinishUnloading(transport);
      break;
    case kStateCancelUnloading:
      MarkBusy("Unload cancel", transport);
      transport.CancelActivation();
      break;
    default:
      break;
  }
}

void ProcessLoadingOrder(UNITINFO& transport) {
  MarkBusy("Loading", transport);
  // This does not return: the first landing step follows in the same call. Meanwhile the unit to
  // be lifted shrinks under its own scaling order.
  if (transport.state == 0) {
    if ((transport.type_flags2 & world::kTypeAnimatedBody) != 0) {
      transport.SetImageBase(0, transport.image_index_max);  // its lifting pictures
    }
    transport.state = kStatePickingUp;
    const core::SmartPointer liftedHeld = transport.parent_unit;
    if (auto* lifted = static_cast<UNITINFO*>(liftedHeld.Get())) {
      PlayUnitSoundForCurrentTeam(*lifted, kSoundLanding);
      lifted->SetOrder(world::kOrderScaling, kStateScalingOut);
      lifted->Invalidate();
    }
  }
  if (transport.state == kStatePickingUp) {
    PickUpStep(transport);
  } else if (transport.state == kStateLoaded) {
    FinishLoading(transport);
  }
}

void ProcessClearingOrder(UNITINFO& unit) {
  if (unit.state == kStateClearStart) {
    MarkBusy("Clear start", unit);
    unit.ClearStep();
  } else if (unit.state == kStateClearResume) {
    MarkBusy("Clear resume", unit);
    unit.BeginClearing();
  }
}

void ProcessLandingOrder(UNITINFO& unit) {
  MarkBusy("Landing", unit);
  if (unit.state == 0) {
    // The first call just changes the state; the descent starts with the next one.
    unit.state = kStateLanding;
  } else if (unit.state == kStateLanding && unit.LandStep()) {
    unit.PopOrder();
    // A parent here is the holder the aircraft is landing to enter, so it shrinks away and
    // FinishEntering takes over. Without one it stays on the ground and awaits orders.
    if (unit.parent_unit != 0) {
      unit.SetEntering(true);
      if (unit.team == world::GameScreenState().ViewingTeam) {
        world::Services<world::SoundServices>().PlayUnitSound(unit, kSoundLanding, 0);
      }
      unit.SetOrder(world::kOrderScaling, kStateScalingOut);
    } else {
      unit.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
    }
    if (world::TeamSeesUnit(world::GameScreenState().ViewingTeam, unit)) {
      unit.Invalidate();
    }
  }
}

void ProcessTakingOffOrder(UNITINFO& unit) {
  MarkBusy("Taking off", unit);
  if (unit.state == 0) {
    unit.state = kStateClimbing;
  } else if (unit.state == kStateClimbing && unit.TakeOffStep()) {
    unit.PopOrder();
  }
}

void ProcessMineLayingOrder(UNITINFO& unit) {
  MarkBusy("lay mines", unit);
  // The order lasts one call: in any state it is popped below, and the tasks and the panel hear of
  // it. The mode is set before its step runs.
  if (unit.state == kStateLayingNone) {
    unit.laying_state = 0;
  } else if (unit.state == kStateLayingMines) {
    unit.laying_state = kLayingMines;
    unit.LayMineStep();
  } else if (unit.state == kStateLiftingMines) {
    unit.laying_state = kLiftingMines;
    unit.RemoveMineStep();
  }
  unit.PopOrder();
  unit.NotifyTasks(true);
  world::RefreshPanelIfSelected(unit);
}

void ProcessScalingOrder(UNITINFO& unit) {
  MarkBusy("Scaling", unit);
  unit.Invalidate();
  if (unit.HasOrder(world::kOrderAutoAttackMode4) || unit.HasOrder(world::kOrderAutoAttackMode3)) {
    world::GameFlow().UnitActionInProgress = 1;
  }
  if (unit.state == kStateScalingIn) {
    // From 3 the calls leave 2, 1 and 0, and the third finishes. A unit already at 0 finishes at
    // once, because the count is not taken below 0.
    if (unit.scaler_adjust > 0) {
      --unit.scaler_adjust;
    }
    if (unit.scaler_adjust > 0) {
      return;
    }
    unit.PopOrder();
    // The totals and the task wait until the unit is fully grown, after its scaling order is gone.
    world::RecomputeTeamTotals(unit.team);
    if (world::Task* task = unit.GetTask()) {
      task->AddUnit(&unit);
    }
    unit.NotifyTasks(false);
    if (IsAircraft(unit)) {
      // The whole climb runs within this one call, so an aircraft grown in is at height at once.
      // The step limit ends the loop even if TakeOffStep does not answer true.
      for (int climb = 0; climb < kTakeOffSteps && !unit.TakeOffStep(); ++climb) {
      }
    }
  } else if (unit.state == kStateScalingOut) {
    if (unit.scaler_adjust < kScaledOut) {
      ++unit.scaler_adjust;
    }
    // The unit goes into its holder only when fully shrunk; until then the order stays and the
    // next call shrinks it by one more step.
    if (unit.scaler_adjust < kScaledOut) {
      return;
    }
    FinishEntering(unit);
  }
}

}  // namespace game

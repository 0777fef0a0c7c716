// The click handlers of the map.
#include "screen/input/unit_click_handlers.h"

#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "screen/input/map_input_state.h"
#include "screen/input/map_orders.h"
#include "screen/input/selection_messages.h"
#include "screen/input/unit_hotkeys.h"
#include "screen/input/unit_menus.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_selection.h"
#include "screen/input/waypoint_list.h"
#include "screen/map/lock_list.h"
#include "screen/map/map_invalidation.h"
#include "screen/messages/show_message.h"
#include "screen/screen_stand_ins.h"
#include "screen/team_pause.h"
#include "sound/sound_manager.h"
#include "world/attack_rules.h"
#include "world/command_set.h"
#include "world/deposits.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/square_finders.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace screen {
namespace {

// Turns map clicks into selection changes, unit orders and edits of a builder's planned sites. The
// handlers share the selected unit, the waypoint list and the command set from which the pop-up is
// drawn. ClickOnUnit decides whether a click on a unit may go on as an order; a false result means
// the click has been dealt with or must not give one. HandleNoOrderClick first tries to withdraw a
// planned build, and only then selects or locks units. PopupChecksPass has to run before
// OpenUnitPopup, because it fills the command set that the pop-up shows.
constexpr int kMaxGroupMembers = 15;
constexpr int kVoiceSelected = 1;
constexpr int kVoiceBuildStarted = 5;
constexpr int32_t kSoundRefused = 3162;
constexpr int32_t kStateLeaveParent = 3;
constexpr int32_t kOrderTapePositioning = world::kOrderTapePositioning;

world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

bool IsMobile(const world::UNITINFO& unit) { return (unit.flags & world::kMobileUnitFlags) != 0; }

bool IsTransport(int type) {
  return type == world::kApc || type == world::kSeaTransport || type == world::kAirTransport ||
         type == world::kAlienSeaTransport || type == world::kAlienAirTransport;
}

bool IsLocalHumanTeam(int team) {
  // The range test comes first, so a team number outside 0 to kTeamCount - 1 gives false instead
  // of indexing beyond the teams array.
  return team >= 0 && team < world::kTeamCount && world::teams[team].kind == world::kTeamLocalHuman;
}

// Outside the local human's turn: game state 9 outside simultaneous and real-time play, or an
// active team that is not a local human.
bool OutsideLocalTurn() {
  const world::GameFlowState& flow = world::GameFlow();
  const bool waiting = flow.GameState == world::kGameStateTurnEnded &&
                       flow.PlayMode != world::kPlayModeSimultaneous &&
                       flow.PlayMode != world::kPlayModeRealTime;
  return waiting || !IsLocalHumanTeam(flow.TurnTeam);
}

// The current team sees the unit (the observer every unit but mines).
bool TeamSees(const world::UNITINFO& unit) {
  const int team = world::GameFlow().CurrentTeam;
  if (team == world::kNeutralTeam) {
    return unit.unit_type != world::kLandMine && unit.unit_type != world::kSeaMine;
  }
  return world::TeamSeesUnit(team, unit);
}

// pause_on_select: the current team pauses when a mobile unit awaiting orders is selected.
void PauseOnSelect(const world::UNITINFO& unit) {
  if (IsMobile(unit) && unit.orders == world::kOrderAwaiting) {
    // BeginSelectPause has conditions of its own (no pause running, no network game, the setting
    // on), so this call does not pause in every case.
    BeginSelectPause();
  }
}

// The parts of selecting an own unit after the selection itself.
void AfterOwnSelection(world::UNITINFO& unit) {
  const world::GameFlowState& flow = world::GameFlow();
  // The pop-up and the pause depend on whose turn it is; the messages and the voice below follow
  // for whatever unit is passed in.
  if (unit.team == flow.TurnTeam && IsLocalHumanTeam(flow.TurnTeam)) {
    if ((unit.flags & world::kStationary) != 0) {
      if (PopupChecksPass(unit)) {
        OpenUnitPopup(unit);
      }
    } else {
      PauseOnSelect(unit);
    }
  }
  ShowUnitSelectMessages(unit);
  PlaySelectionVoice(unit);
}

void MarkViewsDirty() { InvalidateMapView(); }

// A unit of the square's stack after `unit` that the current team sees; null when none.
world::UNITINFO* NextSeenUnitAt(world::UNITINFO* unit, int x, int y) {
  world::UNITINFO* next = world::CycleUnitAtSquare(unit, x, y);
  // Only the first unit that CycleUnitAtSquare gives is tested. When the team does not see it the
  // result is null, and units further along the stack are not tried.
  if (next == nullptr || next == unit || !TeamSees(*next)) {
    return nullptr;
  }
  return next;
}

void SelectWithVoice(world::UNITINFO& unit) {
  // The second argument also clears the shared command set. HandleUnitHotkey refills that set only
  // when it is empty, so entries left over from the former unit would be run on the new one.
  CloseUnitPopup(false, true);
  MarkViewsDirty();
  SelectUnit(&unit);
  EndSelectPause();
  world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceSelected);
}

// Ends waypoint drawing and gives a single order aimed at the final point: with three points the
// target is points[2]. An empty list gives no order but still ends the drawing. Without a unit the
// list is simply cleared.
void SendTowardLastWaypoint(world::UNITINFO* unit) {
  WaypointList& list = Waypoints();
  if (unit == nullptr) {
    list.Clear();
    return;
  }
  if (list.count > 0) {
    const WaypointList::Point last = list.points[list.count - 1];
    IssueMapOrder(world::kOrderMoving, world::kStateWaypointsBegin, *unit, last.x, last.y);
  }
  list.EraseMarks();
  list.active = 0;
}

}  // namespace

// Besides answering, this refills the shared command set for the unit. The early returns leave the
// set as it was, so its contents belong to this unit only after the fill at the end has run.
bool PopupChecksPass(world::UNITINFO& unit) {
  const world::GameFlowState& flow = world::GameFlow();
  if (flow.GameState == world::kGameStateTurnEnded &&
      flow.PlayMode != world::kPlayModeSimultaneous && flow.PlayMode != world::kPlayModeRealTime) {
    return false;
  }
  if ((unit.status & (world::kStatusDisabled | world::kStatusFrozen | world::kStatusOffMap)) != 0) {
    return false;
  }
  if ((unit.flags & world::kMobileLandUnit) != 0 && unit.state == world::kStateAwaitingPlacement) {
    return false;
  }
  world::CommandSet& set = world::UnitCommands();
  // The entry count is tested apart from the fill's own result, so a pop-up without buttons is
  // refused.
  return world::FillUnitCommands(unit, set) && set.entryCount > 0;
}

void OpenPopupOf(world::UNITINFO& unit) {
  if (PopupChecksPass(unit)) {
    OpenUnitPopup(unit);
  }
}

// Works in stages: another team's unit, a click outside the local turn, a shift-click, and
// otherwise true. A null unit gets true during the local turn, so a caller that needs a unit has
// to test for null itself.
bool ClickOnUnit(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y) {
  const int team = world::GameFlow().CurrentTeam;
  if (unit != nullptr && unit->team != team) {
    // Another team's unit never leads on to an order here. Clicking it when it is already selected
    // moves to the next unit seen on the square; if it is not selected, nothing changes.
    if (unit == selected) {
      if (world::UNITINFO* next = NextSeenUnitAt(unit, x, y)) {
        SelectWithVoice(*next);
      }
    }
    return false;
  }
  // Outside the turn a unit can still be selected and looked at, but the result stays false so
  // that no order follows.
  if (OutsideLocalTurn()) {
    if (unit != nullptr) {
      SelectUnit(unit);
      if (unit->team == world::GameFlow().TurnTeam) {
        if ((unit->flags & world::kStationary) != 0) {
          OpenPopupOf(*unit);
        } else {
          PauseOnSelect(*unit);
        }
      }
      ShowUnitSelectMessages(*unit);
      PlaySelectionVoice(*unit);
    }
    return false;
  }
  if (GameMapInput().shift && selected != nullptr && unit != nullptr) {
    // The group's leader is the unit at the head of its list. While the leader is selected, a
    // shift-click on a member takes that member out; a shift-click on the leader itself matches
    // too.
    if (selected->group_list != nullptr && unit->group_list == selected->group_list &&
        selected->group_list->Head()->payload.Get() == selected) {
      unit->LeaveGroup();
    } else if (IsMobile(*selected) && IsMobile(*unit) && selected->state == world::kStateStanding &&
               unit->state == world::kStateStanding &&
               (selected->group_list == nullptr ||
                selected->group_list->count < kMaxGroupMembers)) {
      // A unit has one group_list, so it leaves its former group before it joins the selected
      // unit's. The size test above lets it in at a count of 14 and refuses it at 15.
      unit->LeaveGroup();
      unit->JoinGroup(*selected);
      world::HaltGroup(*selected, false);
    }
    world::Services<world::ScreenServices>().RefreshRangeShading();
    MarkViewsDirty();
    return false;
  }
  return true;
}

void SelectClickedUnit(world::UNITINFO& unit) {
  // The close must come before AfterOwnSelection: it clears the command set and any old pop-up,
  // after which a building's pop-up is filled and opened afresh.
  CloseUnitPopup(false, true);
  MarkViewsDirty();
  SelectUnit(&unit);
  AfterOwnSelection(unit);
}

// Repeated clicks step through a cycle. For a mobile unit alone on its square, the first click
// selects it, the second opens its pop-up and the third closes that again. Where other units share
// the square, the third click goes on to the next one seen.
void SelectOwnUnitAt(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y) {
  if (unit == nullptr) {
    return;
  }
  if (unit == selected) {
    // Clicking a selected member that does not lead its group detaches it; a leader keeps its
    // group here.
    if (unit->group_list != nullptr && unit->group_list->Head()->payload.Get() != unit) {
      unit->LeaveGroup();
    }
    ShowUnitSelectMessages(*unit);
    if (!IsUnitPopupOpen() && PopupChecksPass(*unit)) {
      OpenUnitPopup(*unit);
      if (unit->team == world::GameFlow().CurrentTeam && !IsBuildMenuOpen()) {
        // Both flags must be set, hence the comparison with the whole mask instead of a test for
        // nonzero.
        if ((unit->flags & (world::kMobileLandUnit | world::kConstructorUnit)) ==
            (world::kMobileLandUnit | world::kConstructorUnit)) {
          OpenBuildMenu(*unit);
        } else if (IsTransport(unit->unit_type)) {
          world::Services<world::ScreenServices>().OpenTransportActivateMenu(*unit);
        }
      }
      return;
    }
    // Reached when the pop-up is already open or may not be shown. It closes even if no other unit
    // follows, so that a further click can open it again.
    CloseUnitPopup(false, true);
    world::UNITINFO* next = world::CycleUnitAtSquare(unit, x, y);
    if (next == nullptr || next == unit || !TeamSees(*next)) {
      return;
    }
    unit = next;
  }
  // A unit picked this way leaves its group, a leader included. SelectClickedUnit alone, as
  // HandleNoOrderClick uses it, makes no such call.
  unit->LeaveGroup();
  SelectClickedUnit(*unit);
}

void SelectEnemyUnit(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y) {
  if (unit == nullptr) {
    return;
  }
  if (unit == selected) {
    // When no other unit is seen on the square, the handler returns before anything is closed, so
    // the selection and the pop-up stay as they are.
    unit = NextSeenUnitAt(unit, x, y);
    if (unit == nullptr) {
      return;
    }
  }
  CloseUnitPopup(false, true);
  MarkViewsDirty();
  SelectUnit(unit);
  EndSelectPause();
  world::Services<world::SoundServices>().PlayUnitVoice(*unit, kVoiceSelected);
}

void HandleNoOrderClick(int x, int y, world::UNITINFO* own, world::UNITINFO* enemy) {
  world::UNITINFO* selected = Selected();
  if (selected != nullptr && selected != enemy) {
    // A click without an order drops a pending enter or targeting mode of the selected unit. The
    // cancel flag in the next call also removes the placement unit, unless the click withdrew a
    // planned build, which ends the click.
    selected->enter_mode = 0;
    selected->targeting_mode = 0;
    if (BuildOrCancelAt(*selected, x, y, true)) {
      return;
    }
  }
  if (own != nullptr) {
    SelectClickedUnit(*own);
    return;
  }
  // Without an enemy under the click the selected unit stands in. If that is another team's unit,
  // a click elsewhere locks or unlocks it in lock mode, and otherwise looks for a next unit on the
  // clicked square.
  world::UNITINFO* target = enemy != nullptr ? enemy : selected;
  if (target == nullptr || target->team == world::GameFlow().CurrentTeam) {
    return;
  }
  if (LockModeOn()) {
    // Remove's result serves as the test: a target that was on the list is now unlocked, and one
    // that was not gets locked.
    if (!LockedUnits().Remove(target)) {
      LockUnit(*target);
    }
    InvalidateMapView();
    return;
  }
  SelectEnemyUnit(selected, target, x, y);
}

// The order of the tests matters: a stationary unit asks for an exit path, then enter mode is
// served, then a unit awaiting placement is let out, and only what remains becomes a plain move.
void HandleMoveClick(int x, int y, world::UNITINFO* /*own*/) {
  world::UNITINFO* unit = Selected();
  if (unit == nullptr) {
    return;
  }
  if ((unit->flags & world::kStationary) != 0) {
    world::Services<world::GameFlowServices>().RequestFactoryExitPath(*unit, x, y);
    return;
  }
  if (unit->enter_mode != 0) {
    if (world::UNITINFO* carrier = world::FindCarrierAtSquare(*unit, x, y)) {
      IssueMapOrder(world::kOrderTaskMove, 0, *unit, carrier->grid_x, carrier->grid_y);
    }
    // Enter mode lasts for one click: it ends even when no carrier was found at the square.
    unit->enter_mode = 0;
    return;
  }
  if (unit->state == world::kStateAwaitingPlacement) {
    CloseUnitPopup(false, true);
    MarkViewsDirty();
    // SetOrder takes no coordinates, so the square has to be stored in the unit before the order
    // is given.
    unit->target_grid_x = static_cast<int16_t>(x);
    unit->target_grid_y = static_cast<int16_t>(y);
    unit->SetOrder(world::kOrderActivate, kStateLeaveParent);
    return;
  }
  IssueMapOrder(world::kOrderMoving, 0, *unit, x, y);
}

void LoadUnitOrder(int x, int y, world::UNITINFO* unit) {
  world::UNITINFO* carrier = Selected();
  // ClickOnUnit may use up the click itself, for example as a shift-click that changes a group,
  // and then no loading follows. The null tests stand before it because the rest needs both units.
  if (carrier == nullptr || unit == nullptr || !ClickOnUnit(carrier, unit, x, y)) {
    return;
  }
  const world::UnitValues* values = carrier->BaseValues();
  // The carrier is full once its storage reaches the base value of its type: with a base value of
  // 6, a storage of 5 goes on and 6 is refused.
  if (values == nullptr || carrier->storage >= values->storage) {
    return;
  }
  if (carrier->unit_type == world::kAirTransport ||
      carrier->unit_type == world::kAlienAirTransport) {
    // Air transports fetch: the carrier moves to the unit, with parent_unit telling it which one.
    // For other carriers the unit comes to them, so the code below gives its orders to the unit.
    carrier->parent_unit = unit;
    IssueMapOrder(world::kOrderMoving, 0, *carrier, unit->grid_x, unit->grid_y);
    return;
  }
  if ((unit->status & (world::kStatusDisabled | world::kStatusFrozen)) != 0) {
    ShowMessage("Unable to load disabled units.", false, false, false);
    return;
  }
  // A unit already standing on the carrier's square needs no move, so it gets the boarding order
  // at once.
  if (unit->grid_x == carrier->grid_x && unit->grid_y == carrier->grid_y &&
      unit->state == world::kStateStanding) {
    unit->parent_unit = carrier;
    unit->ReplaceOrder(world::kOrderLanding, 0);
    return;
  }
  IssueMapOrder(world::kOrderTaskMove, 0, *unit, carrier->grid_x, carrier->grid_y);
}

void RepairUnitOrder(world::UNITINFO& unit, world::UNITINFO& target) {
  if ((target.status & (world::kStatusDisabled | world::kStatusFrozen)) != 0) {
    sound::GlobalSoundManager().PlayInterfaceSound(kSoundRefused);
    ShowMessage("Unable to repair disabled units.", false, false, false);
    return;
  }
  // GiveUnitOrder is passed no target, so the unit to repair has to be stored in parent_unit
  // first.
  unit.parent_unit = &target;
  GiveUnitOrder(unit, world::kOrderRepairing, 0);
}

void AttackSquareOrder(int x, int y) {
  world::UNITINFO* unit = Selected();
  if (unit == nullptr) {
    return;
  }
  unit->target_grid_x = static_cast<int16_t>(x);
  unit->target_grid_y = static_cast<int16_t>(y);
  const MapInputState& input = GameMapInput();
  IssueMapOrder(world::kOrderAttacking, world::kStateStanding, *unit, input.squareX, input.squareY);
}

void FireAtSquareOrder(int x, int y) {
  world::UNITINFO* unit = Selected();
  // While waypoints are being drawn, the click ends the drawing and sends the unit along instead
  // of firing.
  if (Waypoints().active != 0) {
    SendTowardLastWaypoint(unit);
    return;
  }
  if (unit == nullptr) {
    return;
  }
  // A unit waiting with waypoints takes the attack as its own order, and its held orders are
  // started afterwards; in other states the click goes out as an ordinary map order.
  if (unit->state != world::kStateWaypointsWaiting) {
    IssueMapOrder(world::kOrderAttacking, 0, *unit, x, y);
    return;
  }
  world::UNITINFO* target = world::FindAttackTargetAtSquare(unit, x, y, false);
  // The group search runs only when the direct search finds nothing. The result goes into
  // first_link before the order is replaced, because ReplaceOrder is given no target.
  if (target == nullptr) {
    target = world::FindGroupTargetAtSquare(unit, x, y);
  }
  unit->first_link = target;
  unit->ReplaceOrder(world::kOrderAttacking, 0);
  StartHeldOrders(*unit);
}

void HandleWaypointClick(int x, int y, bool rightPress, bool rightRelease) {
  world::UNITINFO* unit = Selected();
  // While a path request for the unit is still queued, waypoint clicks are ignored.
  if (unit == nullptr || world::Services<world::GameFlowServices>().IsPathRequestQueued(*unit)) {
    return;
  }
  WaypointList& list = Waypoints();
  // A right press adds or removes a point, and a right release only ends a group's drag. With both
  // flags false the click goes on to send the unit or start it.
  if (rightPress) {
    list.Toggle(x, y);
    return;
  }
  if (rightRelease) {
    if (unit->group_list != nullptr) {
      list.EndDrag();
    }
    return;
  }
  // The last waypoint of the unit's own waypoint move, clicked again while its legs wait.
  bool onLastWaypoint = false;
  if (unit->state == world::kStateWaypointsWaiting && unit->waypoints.count > 0) {
    // The first click on a square plans the move and a second one starts it: once the unit waits
    // with target 10, 4, a click on 10, 4 is taken as the start.
    onLastWaypoint = unit->target_grid_x == x && unit->target_grid_y == y;
  }
  if (!onLastWaypoint) {
    if (list.active != 0) {
      SendTowardLastWaypoint(unit);
    } else {
      IssueMapOrder(world::kOrderMoving, world::kStateWaypointsBegin, *unit, x, y);
    }
    return;
  }
  list.Clear();
  if (unit->group_list == nullptr) {
    StartHeldOrders(*unit);
  } else if (unit->waypoints.count >= 2) {
    // A unit in a group needs at least two waypoints to start; with one, the group is halted
    // instead.
    StartHeldOrders(*unit);
  } else {
    world::HaltGroup(*unit, true);
  }
  MarkViewsDirty();
}

bool ActivateHeldUnitAt(world::UNITINFO& /*carrier*/, int /*x*/, int /*y*/, bool cancel) {
  // The transport-activate menu that holds the units to let out comes with the build menus; until
  // then nothing is held for a square, and a cancel only drops the placement unit.
  if (cancel) {
    DestroyPlacementUnit();
  }
  return false;
}

// Here x and y only serve to find an entry already planned; a new build goes to the placement
// unit's square. True is returned only for a withdrawal, so a successful plan also gives false.
bool BuildOrCancelAt(world::UNITINFO& unit, int x, int y, bool cancel) {
  if (IsTransport(unit.unit_type)) {
    return ActivateHeldUnitAt(unit, x, y, cancel);
  }
  int16_t index = -1;
  if (unit.build_list->length > 0 && unit.FindBuildEntryAt(x, y, index) && index >= 0) {
    const auto* entry = static_cast<const world::BuildEntry*>(unit.build_list->At(index));
    // The entry points into the build list, so its square is read, and the tape there removed,
    // before RemoveAt takes the entry away.
    if (world::UNITINFO* tape = world::FindTeamMarkerAtSquare(unit.team, entry->x, entry->y)) {
      if (tape->unit_type == world::kLargeTape || tape->unit_type == world::kSmallTape) {
        world::Services<world::GameFlowServices>().DestroyUnitObject(*tape);
      }
    }
    unit.build_list->RemoveAt(index);
    InvalidateMapSquare(x, y);
    return true;
  }
  if (cancel) {
    DestroyPlacementUnit();
    return false;
  }
  auto* placement = static_cast<world::UNITINFO*>(world::GameScreenState().PlacementUnit.Get());
  if (placement == nullptr) {
    return false;
  }
  const int type = placement->unit_type;
  const int siteX = placement->grid_x;
  const int siteY = placement->grid_y;
  if (type == world::kMiningStation || type == world::kMaterialHarvester ||
      type == world::kGoldMiningStation || type == 69) {
    int16_t material = 0;
    int16_t gold = 0;
    world::CountDepositsAtSite(static_cast<int16_t>(siteX), static_cast<int16_t>(siteY), material,
                               gold, 0, unit.team);
    const bool wantsGold = type == world::kGoldMiningStation || type == 69;
    // A site must hold what the type digs for. With material 0 and gold 12, a mining station is
    // refused and a gold mining station is accepted.
    if (wantsGold ? gold <= 0 : material <= 0) {
      ShowMessage(wantsGold
                      ? "This site has no gold available."
                      : "Notice:\nUnable to mine at this site due to\ninsufficient raw materials "
                        "underground.\nClick Survey button to view all resources.",
                  false, false, false);
      return false;
    }
  }
  unit.target_grid_x = static_cast<int16_t>(siteX);
  unit.target_grid_y = static_cast<int16_t>(siteY);
  const world::BuildEntry planned{type, static_cast<int16_t>(siteX), static_cast<int16_t>(siteY)};
  unit.build_list.Append(&planned);
  // A busy builder keeps its present order and the new entry waits in its list. A move order in
  // the standing state does not count as busy, so such a unit starts building at once.
  const bool busy = unit.orders == world::kOrderBuilding ||
                    unit.orders == world::kOrderMaterialsNeeded ||
                    unit.orders == kOrderTapePositioning ||
                    (world::IsMoveOrder(unit.orders) && unit.state != world::kStateStanding);
  if (!busy) {
    unit.path = nullptr;
    unit.ReplaceOrder(world::kOrderBuilding, 0);
    world::Services<world::SoundServices>().PlayUnitVoice(unit, kVoiceBuildStarted);
  }
  // Planning a build ends a pause that the selection began, for a busy builder too. A site refused
  // above returns earlier and leaves the pause running.
  EndSelectPause();
  return false;
}

}  // namespace screen

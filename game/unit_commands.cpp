// The generic commands and the mode commands of the unit pop-up.
#include "game/unit_commands.h"

#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/self_destruct.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_selection.h"
#include "screen/map/map_invalidation.h"
#include "screen/screen_stand_ins.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

// auto_fire values.
constexpr int32_t kFireNone = 0;
constexpr int32_t kFireThreats = 1;
constexpr int32_t kFireAll = 2;
constexpr int32_t kFireDisable = 3;
constexpr int32_t kFireSteal = 4;
// auto_move values.
constexpr int32_t kMoveHold = 0;
constexpr int32_t kMoveRetreat = 1;
constexpr int32_t kMoveAdvance = 2;
constexpr int32_t kMoveRepair = 3;
// The order that stops a unit where it stands.
constexpr int32_t kStateStop = 21;

bool IsMobile(const world::UNITINFO& unit) { return (unit.flags & world::kMobileUnitFlags) != 0; }
bool IsStationary(const world::UNITINFO& unit) { return (unit.flags & world::kStationary) != 0; }

// Building, clearing or waiting for materials.
bool IsAtWork(const world::UNITINFO& unit) {
  return unit.orders == world::kOrderBuilding || unit.orders == world::kOrderClearing ||
         unit.orders == world::kOrderMaterialsNeeded;
}

bool IsAgent(const world::UNITINFO& unit) {
  return unit.unit_type == world::kInfiltrator || unit.unit_type == world::kEwPod;
}

// The second argument makes the pop-up forget its hot keys too. ShowFireModes and ShowMoveModes
// pass false there instead, because they replace only the visible entries.
void CloseForgetting() { screen::CloseUnitPopup(true, true); }

// Handlers of table 2: each sets its mode and passes itself on to the group.
void SetFireAll(int, world::UNITINFO& unit);
void SetFireThreats(int, world::UNITINFO& unit);
void SetFireDisable(int, world::UNITINFO& unit);
void SetFireSteal(int, world::UNITINFO& unit);
void SetFireNone(int, world::UNITINFO& unit);
void SetMoveAdvance(int, world::UNITINFO& unit);
void SetMoveHold(int, world::UNITINFO& unit);
void SetMoveRetreat(int, world::UNITINFO& unit);
void SetMoveRepair(int, world::UNITINFO& unit);

// `self` is the calling handler's own address. ApplyCommandToGroup uses it both to test whether a
// member offers the command and to run it there. A member reached that way calls
// ApplyCommandToGroup again, but it isn't the head of the list and gets false, so the passing on
// stops after one level.
void SetFireMode(world::UNITINFO& unit, int32_t mode, world::CommandHandler self) {
  CloseForgetting();
  unit.auto_fire = mode;
  ApplyCommandToGroup(unit, self);
}

void SetMoveMode(world::UNITINFO& unit, int32_t mode, world::CommandHandler self) {
  CloseForgetting();
  unit.auto_move = mode;
  // Only the repair mode acts at once, by looking for a target; the other modes just store their
  // value. Each member of a group runs its own search when the handler reaches it.
  if (mode == kMoveRepair) {
    unit.SeekRepairTarget();
  }
  ApplyCommandToGroup(unit, self);
}

void SetFireAll(int, world::UNITINFO& unit) { SetFireMode(unit, kFireAll, SetFireAll); }
void SetFireThreats(int, world::UNITINFO& unit) { SetFireMode(unit, kFireThreats, SetFireThreats); }
void SetFireDisable(int, world::UNITINFO& unit) { SetFireMode(unit, kFireDisable, SetFireDisable); }
void SetFireSteal(int, world::UNITINFO& unit) { SetFireMode(unit, kFireSteal, SetFireSteal); }
void SetFireNone(int, world::UNITINFO& unit) { SetFireMode(unit, kFireNone, SetFireNone); }
void SetMoveAdvance(int, world::UNITINFO& unit) { SetMoveMode(unit, kMoveAdvance, SetMoveAdvance); }
void SetMoveHold(int, world::UNITINFO& unit) { SetMoveMode(unit, kMoveHold, SetMoveHold); }
void SetMoveRetreat(int, world::UNITINFO& unit) { SetMoveMode(unit, kMoveRetreat, SetMoveRetreat); }
void SetMoveRepair(int, world::UNITINFO& unit) { SetMoveMode(unit, kMoveRepair, SetMoveRepair); }

// F Autofire and M Automove: the pop-up shows the modes in place of the commands, whose hot keys
// stay.
void ShowFireModes(int, world::UNITINFO& unit) {
  screen::CloseUnitPopup(true, false);
  world::CommandSet& set = world::UnitCommands();
  // Only the entries are emptied. The mode letters were already registered as hot keys by
  // FillGenericCommands, so the modes are now added with asHotkey false and asEntry true;
  // registering them again would double them.
  set.entryCount = 0;
  AddTargetingModeCommands(unit, set, false, true);
  screen::OpenUnitPopup(unit);
}

void ShowMoveModes(int, world::UNITINFO& unit) {
  screen::CloseUnitPopup(true, false);
  world::CommandSet& set = world::UnitCommands();
  // Same exchange as in ShowFireModes: the entries go, the hot keys stay, and the pop-up reopens
  // with the move modes.
  set.entryCount = 0;
  AddMoveModeCommands(unit, set, false, true);
  screen::OpenUnitPopup(unit);
}

void ToggleEnter(int, world::UNITINFO& unit) {
  CloseForgetting();
  // Enter, the click cursor and targeting exclude one another, since each decides what the next
  // map click means. Whoever switches one on clears the other two, as ToggleAttack does from its
  // side.
  unit.enter_mode = unit.enter_mode != 0 ? 0 : 1;
  unit.cursor = 0;
  unit.targeting_mode = 0;
}

void DropPath(int, world::UNITINFO& unit) {
  CloseForgetting();
  // Only the planned path goes; the unit's order and state stay as they are. The map is redrawn
  // because the path may be drawn on it.
  unit.path = nullptr;
  screen::InvalidateMapView();
}

// U Upgrade and G Upg All: what they should start is not settled; they close the pop-up.
void Upgrade(int, world::UNITINFO& /*unit*/) { CloseForgetting(); }
void UpgradeAll(int, world::UNITINFO& /*unit*/) { CloseForgetting(); }

void SelfDestruct(int, world::UNITINFO& unit) {
  CloseForgetting();
  // The dialog lets the game run on: the unit is held, and must still be in the game after it.
  const core::SmartPointer held(&unit);
  // The dialog must stay the first operand: the tests after it then read the unit as it is once
  // the player has answered. A unit that died, left the map or began exploding meanwhile gets no
  // second explosion order.
  if (ConfirmSelfDestruct(unit) && unit.hits > 0 && (unit.status & world::kStatusOffMap) == 0 &&
      unit.orders != world::kOrderExploding) {
    unit.ReplaceOrder(world::kOrderExploding, world::kStateKilled);
  }
}

void ShowInfo(int, world::UNITINFO& unit) {
  CloseForgetting();
  screen::ShowUnitStatusScreen(unit);
}

}  // namespace

// The range checks come first because team and type index the table below.
bool CanBeUpgraded(const world::UNITINFO& unit) {
  if (unit.team >= world::kTeamValueTables || unit.unit_type < 0 ||
      unit.unit_type >= world::kUnitTypeCount) {
    return false;
  }
  // This compares pointers, not numbers: a unit is up to date while it shares the very record its
  // team now uses for the type. Once the team's current record is another object, its older units
  // differ from it.
  return world::teamUnitValues[unit.team].Current(unit.unit_type) != unit.base_values.Get();
}

// The order of the calls is the order of the entries. A standing mobile unit with a weapon and a
// path, for example, gets Autofire, Automove, Enter, Stop and Info, with Continue before Info for
// a sentry in a game that isn't real time.
void FillGenericCommands(world::UNITINFO& unit, world::CommandSet& set) {
  const bool mobileFree = IsMobile(unit) && !IsAtWork(unit);
  if (unit.effective_attack != 0 || unit.unit_type == world::kEwPod) {
    world::AddCommand(set, false, "F Autofire", 20, ShowFireModes, true, true);
    // The modes' letters work from the main pop-up as well.
    AddTargetingModeCommands(unit, set, true, false);
  }
  if (mobileFree) {
    world::AddCommand(set, false, "M Automove", 30, ShowMoveModes, true, true);
    AddMoveModeCommands(unit, set, true, false);
    world::AddCommand(set, unit.enter_mode != 0, "E Enter", 13, ToggleEnter, true, true);
  }
  // Clearing and building are left out because the bulldozer and builder groups add an S Stop of
  // their own for them, with the same number 11 but a handler that halts the work.
  if (unit.path.Get() != nullptr && IsMobile(unit) && unit.orders != world::kOrderClearing &&
      unit.orders != world::kOrderBuilding) {
    world::AddCommand(set, false, "S Stop", 11, StopUnit, true, true);
  }
  // Shown as switched on, since the entry exists only while there is a path; choosing it drops the
  // path and the entry with it.
  if (IsStationary(unit) && unit.path.Get() != nullptr) {
    world::AddCommand(set, true, "P Path", 14, DropPath, true, true);
  }
  if (IsStationary(unit) && CanBeUpgraded(unit)) {
    world::AddCommand(set, false, "U Upgrade", 40, Upgrade, true, true);
    world::AddCommand(set, false, "G Upg All", 41, UpgradeAll, true, true);
  }
  if ((unit.flags & world::kSentryUnit) != 0 &&
      world::GameFlow().PlayMode != world::kPlayModeRealTime) {
    world::AddCommand(set, false, "C Continue", 15, ContinueUnit, true, true);
  }
  if (IsStationary(unit) && unit.hits > 0) {
    world::AddCommand(set, false, "X Destruct", 50, SelfDestruct, true, true);
  }
  // Added without a condition, so the set is never empty after this call.
  world::AddCommand(set, false, "I Info", 1, ShowInfo, true, true);
}

void AddTargetingModeCommands(world::UNITINFO& unit, world::CommandSet& set, bool asHotkey,
                              bool asEntry) {
  if (unit.effective_attack > 0 && !IsAtWork(unit)) {
    world::AddCommand(set, unit.auto_fire == kFireAll, "L All", 21, SetFireAll, asHotkey, asEntry);
    world::AddCommand(set, unit.auto_fire == kFireThreats, "T Threats", 22, SetFireThreats,
                      asHotkey, asEntry);
  }
  // The agents' modes depend on the type alone, not on attack strength or work. An armed agent
  // that isn't at work is offered all five modes; an unarmed one gets Disable, Steal and None.
  if (IsAgent(unit)) {
    world::AddCommand(set, unit.auto_fire == kFireDisable, "B Disable", 23, SetFireDisable,
                      asHotkey, asEntry);
    world::AddCommand(set, unit.auto_fire == kFireSteal, "Q Steal", 24, SetFireSteal, asHotkey,
                      asEntry);
  }
  world::AddCommand(set, unit.auto_fire == kFireNone, "N None", 25, SetFireNone, asHotkey, asEntry);
}

void AddMoveModeCommands(world::UNITINFO& unit, world::CommandSet& set, bool asHotkey,
                         bool asEntry) {
  // Nothing is added for a unit that can't move or is busy. FillGenericCommands tests the same
  // before offering M Automove, so the mode list isn't opened empty from there.
  if (!IsMobile(unit) || IsAtWork(unit)) {
    return;
  }
  if (unit.effective_attack != 0) {
    world::AddCommand(set, unit.auto_move == kMoveAdvance, "V Advance", 31, SetMoveAdvance,
                      asHotkey, asEntry);
  }
  world::AddCommand(set, unit.auto_move == kMoveHold, "H Hold", 32, SetMoveHold, asHotkey, asEntry);
  world::AddCommand(set, unit.auto_move == kMoveRetreat, "O Retreat", 33, SetMoveRetreat, asHotkey,
                    asEntry);
  // Since only this type registers SetMoveRepair, a leader's J Repair reaches just the Repair
  // Units in a mixed group.
  if (unit.unit_type == world::kRepairUnit) {
    world::AddCommand(set, unit.auto_move == kMoveRepair, "J Repair", 34, SetMoveRepair, asHotkey,
                      asEntry);
  }
}

bool ApplyCommandToGroup(world::UNITINFO& unit, world::CommandHandler handler) {
  core::SmartList* group = unit.group_list;
  if (group == nullptr || group->Head() == nullptr) {
    return true;
  }
  // The head of the list is the leader. The false returned here also ends the calls that the
  // leader's own pass makes through its members' handlers.
  if (group->Head()->payload.Get() != &unit) {
    return false;
  }
  // The members' commands are gathered in the same shared set the pop-up uses, so the pop-up has
  // to be closed before the set is refilled.
  screen::CloseUnitPopup(false, true);
  // A command may change the group: its members are walked from a copy.
  std::vector<core::SmartPointer> members;
  for (core::ListNode* node = group->Head(); node != nullptr; node = node->Next()) {
    members.emplace_back(node->payload);
  }
  world::CommandSet& set = world::UnitCommands();
  for (const core::SmartPointer& held : members) {
    auto* member = static_cast<world::UNITINFO*>(held.Get());
    if (member == &unit) {
      continue;
    }
    world::FillUnitCommands(*member, set);
    // A member obeys only if its own builder offers the command in its present state. The set is
    // cleared before the handler runs, because the handler may use the shared set itself, and
    // again afterwards so that nothing carries over to the next member.
    if (set.HasHotkeyHandler(handler)) {
      set.Clear();
      handler(0, *member);
    }
    set.Clear();
  }
  return true;
}

void ContinueUnit(int, world::UNITINFO& unit) {
  CloseForgetting();
  if (!IsStationary(unit)) {
    unit.status |= world::kStatusSkipped;
  }
  // The held move resumes only for a lone unit that stands with a path, a move order and speed
  // left; grouped units are just marked as done.
  if (unit.path.Get() != nullptr && unit.speed > 0 && world::IsMoveOrder(unit.orders) &&
      unit.state == world::kStateStanding && unit.group_list == nullptr) {
    // With waypoints left, say 3, the move carries on along them; with 0 it begins anew from the
    // path.
    unit.RestoreAndSetOrder(
        unit.orders, unit.waypoints.count > 0 ? world::kStateAdvancing : world::kStateMoveBegins);
    screen::InvalidateMapView();
  }
  // A member that doesn't lead gets false here, so a group of four moves the selection on once,
  // after the leader has passed the command to the others.
  if (ApplyCommandToGroup(unit, ContinueUnit) &&
      core::GlobalSettings().GetSettingInt(core::SettingKey::auto_select) != 0) {
    screen::SelectNextUnit(true);
  }
}

void StopUnit(int, world::UNITINFO& unit) {
  CloseForgetting();
  if (unit.state == world::kStateMoving || unit.state == world::kStateStackedMove) {
    if (unit.state == world::kStateStackedMove) {
      unit.PopOrderAndSend();
    }
    // Read after the stacked order is popped and before the stop replaces it. The stop goes in
    // first and the move is then laid over it as a stacked move, so the unit completes its square
    // and finds the stop underneath.
    const int32_t move = unit.orders;
    unit.ReplaceOrder(world::kOrderAwaiting, kStateStop);
    unit.ReplaceOrder(move, world::kStateStackedMove);
  } else {
    unit.ReplaceOrder(world::kOrderAwaiting, kStateStop);
  }
  ApplyCommandToGroup(unit, StopUnit);
}

}  // namespace game

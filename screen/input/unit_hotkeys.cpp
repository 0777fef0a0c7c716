// HandleUnitHotkey and the pause of a selection.
#include "screen/input/unit_hotkeys.h"

#include <cctype>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "net/net_state.h"
#include "screen/frame/game_screen.h"
#include "screen/input/map_input_state.h"
#include "screen/input/map_view_control.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_selection.h"
#include "screen/screen_stand_ins.h"
#include "screen/team_pause.h"
#include "sound/sound_manager.h"
#include "world/command_set.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace screen {
namespace {

// Maps key codes to the selected unit's commands and to ten group slots, and handles the pause
// tied to a selection. HandleUnitHotkey takes digits out first, so groups are not subject to the
// team and turn tests that commands must pass. Letters are looked up in the command set shared
// with the pop-up. BeginSelectPause and EndSelectPause work as a pair through pausedBySelection,
// which tells their pause from one begun in another way.
constexpr int kFirstDigit = '0';
constexpr int kLastDigit = '9';
constexpr int kLastCharacter = 255;
// The control button that recalling a group releases (Find).
constexpr int kFindButton = 2;
// The states in which a building and a clearing unit take commands.
constexpr int32_t kStateBuildingWork = 8;
constexpr int32_t kStateClearingWork = 2;

world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

bool IsLocalHuman(int team) {
  return team >= 0 && team < world::kTeamCount && world::teams[team].kind == world::kTeamLocalHuman;
}

bool HandleGroupKey(int digit) {
  core::SmartList*& slot = world::GameScreenState().GroupHotkeySlots[digit];
  world::UNITINFO* selected = Selected();
  if (GameMapInput().ctrl) {
    if (selected == nullptr || (selected->flags & world::kMobileUnitFlags) == 0) {
      return false;
    }
    // A lone unit is put into a group of its own, so that a slot refers to a list even for a
    // single unit.
    if (selected->group_list == nullptr) {
      selected->CreateGroupList();
      selected->JoinGroup(*selected);
    }
    slot = selected->group_list;
    sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundList);
    return true;
  }
  if (slot == nullptr || slot->Head() == nullptr) {
    return false;
  }
  SelectUnit(static_cast<world::UNITINFO*>(slot->Head()->payload.Get()));
  TheGameScreen().SetControlButtonState(kFindButton, false);
  // The selection is read afresh, since SelectUnit may leave nothing selected; in that case the
  // next unit is chosen instead.
  if (world::UNITINFO* now = Selected()) {
    CentreViewOnPoint(now->x, now->y, now->z);
  } else {
    SelectNextUnit(true);
  }
  UpdateMinimapZoomOrigin(false);
  return true;
}

// Whether the unit's order and state let it take a command now.
bool AllowsOrders(const world::UNITINFO& unit) {
  // A unit on the move takes commands only while it stands, and a building or clearing one only in
  // its work state. Other orders do not block commands.
  if (world::IsMoveOrder(unit.orders)) {
    return unit.state == world::kStateStanding;
  }
  if (unit.orders == world::kOrderBuilding) {
    return unit.state == kStateBuildingWork;
  }
  if (unit.orders == world::kOrderClearing) {
    return unit.state == kStateClearingWork;
  }
  return true;
}

}  // namespace

bool HandleUnitHotkey(int code) {
  if (code >= kFirstDigit && code <= kLastDigit) {
    return HandleGroupKey(code - kFirstDigit);
  }
  world::UNITINFO* selected = Selected();
  // std::toupper is defined only for unsigned char values and EOF, so codes above 255 have to be
  // stopped before it is called.
  if (code > kLastCharacter || code <= 0 || selected == nullptr) {
    return false;
  }
  const world::GameFlowState& flow = world::GameFlow();
  const world::ScreenState& screen = world::GameScreenState();
  if (selected->team != flow.CurrentTeam || !IsLocalHuman(flow.CurrentTeam) ||
      !IsLocalHuman(flow.TurnTeam) || flow.GameState == world::kGameStateStartSelection ||
      screen.PlacementUnit.Get() != nullptr) {
    return false;
  }
  if (flow.GameState == world::kGameStateTurnEnded &&
      flow.PlayMode != world::kPlayModeSimultaneous && flow.PlayMode != world::kPlayModeRealTime) {
    return false;
  }
  if (!AllowsOrders(*selected)) {
    return false;
  }
  world::CommandSet& set = world::UnitCommands();
  // A set already filled for the pop-up is used again, so code that changes the selection has to
  // clear it.
  if (set.Empty() && !world::FillUnitCommands(*selected, set)) {
    return false;
  }
  // Letters are compared in upper case: 'b' (98) and 'B' (66) both find a hot key stored as 66.
  const int letter = std::toupper(code);
  for (int i = 0; i < set.hotkeyCount; ++i) {
    if (set.hotkeys[i].letter == letter && set.hotkeys[i].handler != nullptr) {
      sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundList);
      // The search ends with this call, because the command may clear or refill the set being
      // searched.
      set.hotkeys[i].handler(0, *selected);
      return true;
    }
  }
  return false;
}

void BeginSelectPause() {
  if (GamePaused() || net::NetworkGameActive != 0 ||
      core::GlobalSettings().GetSettingInt(core::SettingKey::pause_on_select) == 0) {
    return;
  }
  PauseTeam(world::GameFlow().CurrentTeam);
  GameMapInput().pausedBySelection = true;
}

void EndSelectPause() {
  if (GamePaused() && GameMapInput().pausedBySelection) {
    GameMapInput().pausedBySelection = false;
    world::Services<world::ScreenServices>().UnpauseTeam(world::GameFlow().CurrentTeam);
  }
}

}  // namespace screen

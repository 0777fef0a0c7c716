// SelectUnit and the walks over the team's units.
#include "screen/input/unit_selection.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/frame/game_screen.h"
#include "screen/input/map_view_control.h"
#include "screen/input/screen_areas.h"
#include "screen/input/screen_controls.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_reports.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/tile_shading.h"
#include "screen/map/unit_overlays.h"
#include "screen/screen_stand_ins.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/team_unit_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace screen {
namespace {

// Unit sound events: 0 stops the continuous sound, 1 the unit at rest, 8 the unit at work.
constexpr int kSoundStop = 0;
constexpr int kSoundIdle = 1;
constexpr int kSoundWorking = 8;
// Order states of a builder at work (building 8 or 1) and a bulldozer clearing (2).
constexpr int32_t kStateBuildingWork = 8;
constexpr int32_t kStateClearingWork = 2;
// The control button that Find and the automatic selection release.
constexpr int kFindButton = 2;

world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

bool IsWorking(const world::UNITINFO& unit) {
  if (unit.orders == world::kOrderBuilding &&
      (unit.state == kStateBuildingWork || unit.state == world::kStateStanding)) {
    return true;
  }
  if (unit.orders == world::kOrderClearing && unit.state == kStateClearingWork) {
    return true;
  }
  if ((unit.flags & world::kStationary) == 0) {
    return false;
  }
  if ((unit.flags & world::kBuilding) != 0) {
    return (unit.flags & world::kConstructorUnit) == 0;
  }
  return (unit.status & world::kStatusPowerOn) != 0;
}

bool IsCarrierWithMenu(int type) {
  return type == world::kApc || type == world::kSeaTransport || type == world::kAirTransport ||
         type == world::kAlienSeaTransport || type == world::kAlienAirTransport;
}

// The unit SelectNextUnit and FindSelectedUnit go to.
world::UNITINFO* NextUnitToSelect(int team, world::UNITINFO* current, bool forward) {
  // The walk answers where it started when nothing else can act: an enemy looked at is no unit
  // of the team to go to.
  world::UNITINFO* next = world::FindNextTeamUnit(team, current, forward);
  if (next != nullptr && next->team == team) {
    return next;
  }
  return FindUnitToSelect(team);
}

void CentreOn(const world::UNITINFO& unit) { CentreViewOnPoint(unit.x, unit.y, unit.z); }

// Selects the team's next unit, centring the view on it when it is out of view; false when the
// team has none.
bool SelectNextOf(bool forward) {
  world::UNITINFO* next = NextUnitToSelect(world::GameFlow().CurrentTeam, Selected(), forward);
  if (next == nullptr) {
    SelectUnit(nullptr);
    return false;
  }
  if (!IsUnitInView(*next)) {
    CentreOn(*next);
  }
  SelectUnit(next);
  return true;
}

}  // namespace

void SelectUnit(world::UNITINFO* unit) {
  world::ScreenState& screen = world::GameScreenState();
  CloseUnitPopup(false, true);
  CloseBuildMenus();
  const core::SmartPointer previous = screen.SelectedUnit;
  if (auto* before = static_cast<world::UNITINFO*>(previous.Get());
      before != nullptr && before != unit) {
    before->Invalidate();
    world::Services<world::SoundServices>().PlayUnitSound(*before, kSoundStop, 0);
  }
  screen.SelectedUnit = unit;
  RefreshRangeShading();
  GameScreen& gameScreen = TheGameScreen();
  if (gameScreen.controlsEnabled()) {
    if (Button* name = gameScreen.unitNameButton()) {
      name->SetEnabled(unit != nullptr && unit->team == world::GameFlow().CurrentTeam, true);
    }
  }
  if (unit == nullptr) {
    RedrawScreenPanel(kUnitPortraitArea, 0, false);
    RedrawScreenPanel(kUnitInfoArea, 0, false);
    return;
  }
  const core::SmartPointer held(unit);
  unit->targeting_mode = 0;
  unit->enter_mode = 0;
  unit->cursor = 0;
  SetEndTurnButtonForTurn();
  DrawUnitInfoPane(unit);
  unit->Invalidate();
  world::Services<world::SoundServices>().PlayUnitSound(
      *unit, IsWorking(*unit) ? kSoundWorking : kSoundIdle, 0);
  unit->MoveToGroupEnd();
  if (unit->team != world::GameFlow().CurrentTeam) {
    return;
  }
  if ((unit->flags & world::kConstructorUnit) != 0 && (unit->flags & world::kMobileLandUnit) != 0) {
    OpenBuildMenu(*unit);
  } else if (IsCarrierWithMenu(unit->unit_type)) {
    world::Services<world::ScreenServices>().OpenTransportActivateMenu(*unit);
  }
}

void SelectNextUnit(bool forward) {
  InvalidateMapView();
  SelectNextOf(forward);
}

void AutoSelectNextUnit(world::UNITINFO& unit) {
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::auto_select) == 0 ||
      UnitWantsOrders(unit)) {
    return;
  }
  if (unit.orders == world::kOrderAwaiting) {
    unit.status |= world::kStatusSkipped;
  }
  SelectNextOf(true);
  EnableGameScreenControls(nullptr);
  TheGameScreen().SetControlButtonState(kFindButton, false);
  if (world::UNITINFO* selected = Selected()) {
    CentreOn(*selected);
  }
}

void FindSelectedUnit() {
  TheGameScreen().SetControlButtonState(kFindButton, false);
  if (world::UNITINFO* selected = Selected()) {
    CentreOn(*selected);
    return;
  }
  InvalidateMapView();
  SelectNextOf(true);
  if (world::GameScreenState().MinimapZoom2x != 0) {
    UpdateMinimapZoomOrigin(false);
  }
}

}  // namespace screen

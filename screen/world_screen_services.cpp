// The game screen's answers to the world model.
#include "screen/world_screen_services.h"

#include <string>

#include "screen/color_tables.h"
#include "screen/frame/game_screen.h"
#include "screen/input/selection_messages.h"
#include "screen/input/unit_hotkeys.h"
#include "screen/input/unit_popup.h"
#include "screen/input/unit_reports.h"
#include "screen/input/unit_selection.h"
#include "screen/input/waypoint_list.h"
#include "screen/load_bar.h"
#include "screen/map/lock_list.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_label.h"
#include "screen/map/map_view.h"
#include "screen/map/minimap.h"
#include "screen/map/range_map.h"
#include "screen/map/tile_shading.h"
#include "screen/map/unit_overlays.h"
#include "screen/message_logs.h"
#include "screen/messages/message_box.h"
#include "screen/messages/show_message.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/upgrade_cost.h"
#include "world/screen_state.h"

namespace screen {
namespace {

// The loading bar for as long as the world model holds it.
class LoadBarProgress : public world::LoadProgress {
 public:
  explicit LoadBarProgress(const char* caption) : bar_(caption) {}
  // The percentage goes on as given; no range is enforced here.
  void SetPercent(int percent) override { bar_.SetPercent(percent); }

 private:
  // Held by value, so the bar is built with this object and destroyed when the world model lets go
  // of it.
  DrawLoadBar bar_;
};

}  // namespace

int16_t WorldScreenServices::GetUpgradeCost(int team, int type, int attribute) {
  // The qualifier is needed: inside this class the bare name finds the method itself, which would
  // call itself without end. The same holds for the other methods here that forward to a function
  // of their own name.
  return screen::GetUpgradeCost(team, type, attribute);
}

void WorldScreenServices::ClearMessageLogs() { screen::ClearMessageLogs(); }

void WorldScreenServices::ForgetGroupHotkey(core::SmartList* group) {
  // Taken by reference, so that the assignment clears the slot itself and not a copy. The loop
  // goes on after a match, so a group held in several slots is removed from all of them. Groups
  // are compared by address and never read through.
  for (core::SmartList*& slot : world::GameScreenState().GroupHotkeySlots) {
    if (slot == group) {
      slot = nullptr;
    }
  }
}

void WorldScreenServices::DrawScreenBackground(int resource) {
  const WindowRect* whole = GetLayoutRect(kWholeScreenElement);
  // Without a layout rectangle or pixels there is nothing to draw into, and the request is dropped
  // silently.
  if (whole != nullptr && whole->pixels != nullptr) {
    DrawResourceImage(resource, *whole, true, -1, -1);
  }
}

std::unique_ptr<world::LoadProgress> WorldScreenServices::OpenLoadBar(const char* caption) {
  // The caller owns the result; the bar exists until that pointer is reset or destroyed.
  return std::make_unique<LoadBarProgress>(caption);
}

void WorldScreenServices::BuildShadedColorTables(const uint8_t* palette) {
  // The palette comes as a bare pointer with no length, so nothing here can check its size.
  screen::BuildShadedColorTables(palette);
}

const uint16_t* WorldScreenServices::FullBrightnessColorTable() {
  // Gives the first entry of table 0 of the full set, again without a length; the caller must know
  // how many entries it may read.
  return GetShadedColorTables().full[0].data();
}

// Looked up at each call, so the answer follows the current colour format.
uint16_t WorldScreenServices::HalfBrightnessMask() { return CurrentHiColorFormat().halfMask; }

const uint16_t* WorldScreenServices::GetTeamColorTable(int type, int team, bool marker) {
  return screen::GetTeamColorTable(type, team, marker);
}

void WorldScreenServices::FreeTileShading() { screen::FreeTileShading(); }
void WorldScreenServices::AllocTileShading() { screen::AllocTileShading(); }
void WorldScreenServices::RefreshRangeShading() { screen::RefreshRangeShading(); }
bool WorldScreenServices::IsRangeShadingOn() { return screen::IsRangeShadingOn(); }
bool WorldScreenServices::IsRangeOverlayUnit(world::UNITINFO& unit) {
  return screen::IsRangeOverlayUnit(unit);
}
bool WorldScreenServices::IsSelectedOrInGroup(world::UNITINFO& unit) {
  return screen::IsSelectedOrInGroup(unit);
}

void WorldScreenServices::InvalidateMapView() { screen::InvalidateMapView(); }
void WorldScreenServices::InvalidateMinimap() { screen::InvalidateMinimap(); }
void WorldScreenServices::InvalidateMapRect(const platform::Rect& rect, int height) {
  screen::InvalidateMapRect(rect, height);
}
void WorldScreenServices::InvalidateMapSquare(int x, int y) { screen::InvalidateMapSquare(x, y); }
bool WorldScreenServices::IsUnitInView(world::UNITINFO& unit) { return screen::IsUnitInView(unit); }
// Both conditions count: units that are still listed while lock mode is off give false.
bool WorldScreenServices::HasLockedUnits() { return LockModeOn() && LockedUnits().count > 0; }
void WorldScreenServices::SelectUnit(world::UNITINFO* unit) { screen::SelectUnit(unit); }

void WorldScreenServices::DrawMapLabel(int x, int y, int height, int size, const char* text,
                                       world::MapLabelColour colour) {
  constexpr int kInset = 4;
  // Only kGold selects the gold colour; any other value of the enumeration would come out white.
  screen::DrawMapLabel(
      x, y, height, size, text, kInset,
      colour == world::MapLabelColour::kGold ? ScreenColours().gold.light : ScreenColours().white);
}

world::MapViewSquares WorldScreenServices::MainViewSquares() {
  const MapView& view = MainMapView();
  // The leading pair is fixed at 0, 0, so the four edges pass on unchanged, as squares counted
  // from the map's corner.
  return {0, 0, view.left, view.top, view.right, view.bottom};
}

void WorldScreenServices::ResetGameScreen(int layout) { TheGameScreen().Reset(layout); }

void WorldScreenServices::ShowMessage(const char* text) {
  // The comparison is true until the game screen is made and asks for the dialog; afterwards it is
  // false and the text goes to the message box.
  screen::ShowMessage(text, TheGameScreen().created() == 0, false, false);
}

void WorldScreenServices::AddMessageLogEntry(const char* text, int /*flags*/, world::UNITINFO* unit,
                                             uint32_t square) {
  // The log takes only the text, the unit and the square; the parameter for flags stays in the
  // signature because an override must match the interface.
  screen::AddMessageLogEntry(text, unit, square);
}

void WorldScreenServices::RebuildGameScreen() { TheGameScreen().Rebuild(); }

void WorldScreenServices::SetEndTurnButton(bool pressed) {
  TheGameScreen().SetEndTurnButton(pressed);
}

void WorldScreenServices::ClearMessageArea() { screen::ClearMessageArea(); }

int WorldScreenServices::PictureSet() { return TheGameScreen().pictureSet(); }

void WorldScreenServices::ShowTurnNumber(int turn) {
  // The temporary string lives until the end of this statement, so its characters are valid during
  // the call but must not be kept after it.
  TheGameScreen().PrintInPane(kTurnNumberPane, std::to_string(turn).c_str(),
                              ScreenColours().listText, kMessageFont);
}

void WorldScreenServices::CloseUnitPopup(bool clearMouse, bool forget) {
  screen::CloseUnitPopup(clearMouse, forget);
}

bool WorldScreenServices::PopWaypointInto(world::UNITINFO& unit) {
  // Takes from the same list that ClearWaypointList empties, and hands back the list's own answer.
  return Waypoints().PopInto(unit);
}

void WorldScreenServices::ClearWaypointList() { Waypoints().Clear(); }

void WorldScreenServices::ShowUnitAlert(world::UNITINFO& unit, int kind) {
  screen::ShowUnitAlert(unit, kind);
}

void WorldScreenServices::ReportTurnStart(const int16_t* counts) {
  // The counts carry no length, so the caller and the report must agree on how many there are.
  screen::ReportTurnStart(counts);
}

void WorldScreenServices::AllocateTurnBuildBudget(int team) {
  screen::AllocateTurnBuildBudget(team);
}

void WorldScreenServices::EndSelectPause() { screen::EndSelectPause(); }

world::UNITINFO* WorldScreenServices::FindUnitToSelect(int team) {
  return screen::FindUnitToSelect(team);
}

void WorldScreenServices::ShowSquareCoordinates(int x, int y) {
  screen::ShowSquareCoordinates(x, y);
}

void WorldScreenServices::ShowRepairTurnsMessage(world::UNITINFO& unit) {
  screen::ShowRepairTurnsMessage(unit);
}

void WorldScreenServices::ShowBuildStatusMessage(world::UNITINFO& unit) {
  screen::ShowBuildStatusMessage(unit);
}

}  // namespace screen

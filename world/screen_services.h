// What the world model asks of the game screen: its rules on upgrades, its message logs, and the
// pictures and tables a world load replaces.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect_list.h"
#include "world/load_progress.h"
#include "world/services.h"
#include "world/team_info.h"

namespace core {
class SmartList;
}  // namespace core

namespace world {

class UNITINFO;

// Unit alerts (ShowUnitAlert).
constexpr int kAlertInRadarRange = 0;
constexpr int kAlertUnderAttack = 1;

// The squares of the main map view: the map square at which the redraw pass's square (0, 0)
// lies, and the visible squares, inclusive. The default is a view that shows nothing.
struct MapViewSquares {
  int16_t originX = 0;
  int16_t originY = 0;
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = -1;
  int16_t bottom = -1;
};

// The colours in which the world asks for map labels; the screen knows their pixels.
enum class MapLabelColour { kGold, kMaterial };

class ScreenServices {
 public:
  virtual ~ScreenServices() = default;

  // The cost in gold of the next upgrade step of one attribute (numbered as
  // UnitValues::GetValuePtr) of a unit type for a team; at least 1.
  virtual int16_t GetUpgradeCost(int /*team*/, int /*type*/, int /*attribute*/) { return 1; }
  // Empties the six teams' message logs.
  virtual void ClearMessageLogs() {}
  // The team totals panel shows the current team's economy anew.
  virtual void RefreshTeamTotalsPanel() {}
  // A group is gone: its number-key slot, if any, is freed.
  virtual void ForgetGroupHotkey(core::SmartList* /*group*/) {}
  // Stores the selected unit, the map view's zoom and centre and the eleven overlay toggles into
  // the team's record, as a saved game keeps them.
  virtual void StoreTeamScreenState(int /*team*/) {}
  // Clears the control buttons' states and lays the game screen out in layout 0 to 6.
  virtual void ResetGameScreen(int /*layout*/) {}
  // The purchase menu of a new game for the team, which fills the team's start record with its
  // cargo and unspent credit; false when the player cancelled it. Until the menu exists the team
  // takes the default cargo.
  virtual bool RunCargoMenu(int team);
  // Shows a text in the game screen's message area; while the game screen is not made, in a modal
  // box (the system's message box before the game window exists).
  virtual void ShowMessage(const char* /*text*/) {}

  // Draws a picture resource over the whole screen and shows it.
  virtual void DrawScreenBackground(int /*resource*/) {}
  // Opens the loading bar with its caption; it closes when the answer is destroyed.
  virtual std::unique_ptr<LoadProgress> OpenLoadBar(const char* /*caption*/) {
    return std::make_unique<LoadProgress>();
  }
  // The map tiles' colour tables at full, 65 % and 45 % brightness, from the world's palette of
  // 256 red, green, blue bytes.
  virtual void BuildShadedColorTables(const uint8_t* /*palette*/) {}
  // The 256 screen pixels of the full-brightness table; null when there is none.
  virtual const uint16_t* FullBrightnessColorTable() { return nullptr; }
  // The map view's per-square shading, freed before a world load and made for the new map size
  // after it.
  virtual void FreeTileShading() {}
  virtual void AllocTileShading() {}

  // Marks the whole visible main view (and the Spy Cam view) for redrawing.
  virtual void InvalidateMapView() {}
  // The square's shading is computed anew and the square redrawn (while the Fog overlay is on).
  virtual void InvalidateMapSquare(int /*x*/, int /*y*/) {}
  // Draws the terrain and units of the whole main view anew.
  virtual void RedrawMapView() {}
  // Whether the player has locked enemy units whose ranges and scans the overlays show.
  virtual bool HasLockedUnits() { return false; }
  // The minimap draws the units anew at the next frame.
  virtual void InvalidateMinimap() {}
  // Marks a rectangle of world pixels (inclusive), drawn at `height`, for redrawing in the main
  // view and, while it is on, in the Spy Cam view.
  virtual void InvalidateMapRect(const platform::Rect& /*rect*/, int /*height*/) {}
  // The screen pixel format's mask that keeps a pixel shifted right by one inside its channels:
  // (pixel >> 1) & mask is the pixel at half brightness. 5-6-5 until the screen says otherwise.
  virtual uint16_t HalfBrightnessMask() { return 0x7BEF; }
  virtual MapViewSquares MainViewSquares() { return {}; }
  // The three tests that decide whether a unit's weapon range shows on the range overlay: range
  // shading is on, the unit is of a kind the overlay shows, and it is selected or in the selected
  // group.
  virtual bool IsRangeShadingOn() { return false; }
  virtual bool IsRangeOverlayUnit(UNITINFO& /*unit*/) { return false; }
  virtual bool IsSelectedOrInGroup(UNITINFO& /*unit*/) { return false; }
  // The 256 screen pixels of the unit type's picture in the team's colours, the team markers
  // shown when `marker` is set; null when the type has no picture.
  virtual const uint16_t* GetTeamColorTable(int /*type*/, int /*team*/, bool /*marker*/) { return nullptr; }
  // Draws a text centred over the world point (x, y) lifted by `height`, in a font that fits a
  // box of `size` world pixels, clipped to the map view.
  virtual void DrawMapLabel(int /*x*/, int /*y*/, int /*height*/, int /*size*/, const char* /*text*/,
                            MapLabelColour /*colour*/) {}

  // Adds an entry linked to the unit and the packed square to the message log of the player whose
  // turn it is, and shows the text.
  virtual void AddMessageLogEntry(const char* /*text*/, int /*flags*/, UNITINFO* /*unit*/, uint32_t /*square*/) {}
  // Announces a unit event to the player with a log entry, a voice and the unit's square: kind 0
  // an enemy came into radar range, kind 1 the unit is under attack or destroyed.
  virtual void ShowUnitAlert(UNITINFO& /*unit*/, int /*kind*/) {}
  // Refreshes the open menu of the units a carrier holds, or opens it when the carrier holds any.
  virtual void OpenTransportActivateMenu(UNITINFO& /*carrier*/) {}
  // Centres the main map view on the unit.
  virtual void CentreViewOnUnit(UNITINFO& /*unit*/) {}
  // Whether a square of the unit lies in the main view's visible squares.
  virtual bool IsUnitInView(UNITINFO& /*unit*/) { return false; }
  // The turns of work a unit type takes for a team: its turns in the team's current values, 1 with
  // quick building on, and for a computer team scaled by the opponent setting (0: x 5/4, 4:
  // x 4/5, 5: x 2/3). At least 1.
  virtual int16_t GetBuildTurns(int type, int team);
  // Outside real-time play: which of the team's builders can go on this turn, from its stock and
  // mining output.
  virtual void AllocateTurnBuildBudget(int /*team*/) {}
  // Closes the unit order pop-up; `clearMouse` empties the mouse queue, `forget` the command set.
  virtual void CloseUnitPopup(bool /*clearMouse*/, bool /*forget*/) {}
  // Closes the open mobile build menu and the transport menu.
  virtual void CloseBuildMenus() {}
  // Closes the unit menus (cargo, upgrade and the others a unit opens).
  virtual void CloseUnitMenus() {}
  // A screen panel is drawn again in its plain colour.
  virtual void RedrawPanel(int /*panel*/) {}
  // Whether a unit placement from the build menus is in progress (a placement click was made).
  virtual bool IsBuildPlacementInProgress() { return false; }
  // The unit leaves the enemy units the Lock toggle marks (the view redrawn when it was there).
  virtual void RemoveFromLockList(UNITINFO& /*unit*/) {}
  // The SpyCam view stops following the unit.
  virtual void ForgetSpyCamUnit(UNITINFO& /*unit*/) {}
  // Tells the player which unit types became available, from 141 counters by type.
  virtual void ReportTurnStart(const int16_t* /*counts*/) {}
  // Makes the unit the selected unit (null deselects), with its panels, buttons and fog shading.
  virtual void SelectUnit(UNITINFO* /*unit*/) {}
  // Recomputes the range shading when it is shown.
  virtual void RefreshRangeShading() {}
  // Ends the pause that a group selection began.
  virtual void EndSelectPause() {}
  // The screen's waypoint list: false when it is empty, else its last waypoint is taken off and
  // becomes the unit's target square.
  virtual bool PopWaypointInto(UNITINFO& /*unit*/) { return false; }
  // Erases the marks of the waypoints of the list and empties it.
  virtual void ClearWaypointList() {}
  // The team's pause ends.
  virtual void UnpauseTeam(int /*team*/) {}

  // What game flow asks of the screen as a game starts, runs its turns and ends.
  // The turn number in its pane.
  virtual void ShowTurnNumber(int /*turn*/) {}
  // The game screen's controls are enabled again for the unit (or none).
  virtual void EnableGameScreenControls(UNITINFO* /*unit*/) {}
  virtual void ClearMessageArea() {}
  // The team's stored screen state (selection, view, overlays) becomes the screen's.
  virtual void RestoreTeamScreenState(int /*team*/) {}
  // The End Turn button drawn pressed (a computer team's turn) or released.
  virtual void SetEndTurnButton(bool /*pressed*/) {}
  virtual void DrawUnitStatusPanel(UNITINFO& /*unit*/) {}
  // A unit of the team worth looking at when none has anything left to do; null when none.
  virtual UNITINFO* FindUnitToSelect(int /*team*/) { return nullptr; }
  // The messages of a resumed training game's selected unit: the turns a disabled unit needs to
  // be repaired, the description of its type, and what its building or clearing stands at.
  virtual void ShowRepairTurnsMessage(UNITINFO& /*unit*/) {}
  virtual void ShowUnitTypeDescription(int /*type*/) {}
  virtual void ShowBuildStatusMessage(UNITINFO& /*unit*/) {}
  // The eleven overlay toggles the screen shows (kOverlayCount, in the stored order), and one of
  // them switched as its control button does.
  virtual std::array<uint8_t, kOverlayCount> OverlayToggles() { return {}; }
  virtual void SetOverlayToggle(int /*overlay*/, bool /*on*/) {}
  // The Spy Cam panel closes when it is shown, its control button released.
  virtual void CloseSpyCamView() {}
  // The main view at a zoom (square size 4 to 32) and tilt, centred on world pixel (x, y) at the
  // height; not yet drawn.
  virtual void SetMapView(int /*zoom*/, int /*tilt*/, int /*centreX*/, int /*centreY*/,
                          int /*height*/) {}
  virtual void SetMapZoom(int /*zoom*/) {}
  // The minimap pane drawn from the shaded minimap.
  virtual void DrawMinimap() {}
  virtual void ShowSquareCoordinates(int /*x*/, int /*y*/) {}
  // The screen laid out in the team's layout.
  virtual void ApplyTeamScreenLayout(int /*team*/) {}
  // The Spy Cam view becomes a copy of the main view (zoom 18, no turn), centred where it is.
  virtual void CopyMainViewToSpyCam() {}
  // The game screen made anew for a loaded game.
  virtual void RebuildGameScreen() {}
  // A Spy Cam camera on the unit (or the view's place) in the current team's current slot.
  virtual void AddSpyCamView(UNITINFO* /*unit*/) {}
  virtual void DrawTeamMiningPanes(int /*team*/) {}
  // The screen's picture set: above 2 the aliens' pictures.
  virtual int PictureSet() { return 0; }
  // The screen as a game begins: zoom and tilt applied again and drawn, the unit pop-up's order
  // button disabled while the controls are, the turn panes at 0, the water swell restarted.
  virtual void ShowGameStarted() {}
  // Before a game: the screen's overlay, pause, Spy Cam, redraw, message and menu flags cleared,
  // and the main view back to its place, zoom and tilt.
  virtual void ResetScreenForNewGame() {}
  virtual void ResetMapView() {}
  // After a game: the water swell erased, the pop-up's order button disabled, the panes freed
  // and the game screen closed.
  virtual void CloseGameScreen() {}
};

}  // namespace world

// The game screen's side of what the world model asks of it.
#pragma once

#include "world/screen_services.h"

namespace screen {

class WorldScreenServices : public world::ScreenServices {
 public:
  int16_t GetUpgradeCost(int team, int type, int attribute) override;
  void ClearMessageLogs() override;
  // Frees the number-key slot that recalls the group, if any.
  void ForgetGroupHotkey(core::SmartList* group) override;
  void DrawScreenBackground(int resource) override;
  std::unique_ptr<world::LoadProgress> OpenLoadBar(const char* caption) override;
  void BuildShadedColorTables(const uint8_t* palette) override;
  const uint16_t* FullBrightnessColorTable() override;
  uint16_t HalfBrightnessMask() override;
  // The main view's visible squares; the redraw pass counts squares from the map's corner.
  world::MapViewSquares MainViewSquares() override;
  const uint16_t* GetTeamColorTable(int type, int team, bool marker) override;
  // The map view's tile shading and range overlay.
  void FreeTileShading() override;
  void AllocTileShading() override;
  void RefreshRangeShading() override;
  bool IsRangeShadingOn() override;
  bool IsRangeOverlayUnit(world::UNITINFO& unit) override;
  bool IsSelectedOrInGroup(world::UNITINFO& unit) override;
  // The map views' dirty rectangles and the minimap.
  void InvalidateMapView() override;
  void InvalidateMinimap() override;
  void InvalidateMapRect(const platform::Rect& rect, int height) override;
  void InvalidateMapSquare(int x, int y) override;
  bool IsUnitInView(world::UNITINFO& unit) override;
  // Lock is on and holds units.
  bool HasLockedUnits() override;
  void SelectUnit(world::UNITINFO* unit) override;
  // Gold amounts in gold, material amounts in white, with the unit names' inset.
  void DrawMapLabel(int x, int y, int height, int size, const char* text,
                    world::MapLabelColour colour) override;
  void ResetGameScreen(int layout) override;
  // In the message box while the game screen is made; in a dialog (or the system's box before the
  // game window exists) while there is no message area to show it in.
  void ShowMessage(const char* text) override;
  // `flags` has no meaning.
  void AddMessageLogEntry(const char* text, int flags, world::UNITINFO* unit,
                          uint32_t square) override;
  // The game screen's frame as a game starts, plays its turns and shows its turn number.
  void RebuildGameScreen() override;
  void SetEndTurnButton(bool pressed) override;
  void ClearMessageArea() override;
  int PictureSet() override;
  void ShowTurnNumber(int turn) override;
  // The unit order pop-up and the waypoint list.
  void CloseUnitPopup(bool clearMouse, bool forget) override;
  bool PopWaypointInto(world::UNITINFO& unit) override;
  void ClearWaypointList() override;
  // Unit alerts, the turn's report and build budget, the pause of a selection, the unit to select
  // and the square pane.
  void ShowUnitAlert(world::UNITINFO& unit, int kind) override;
  void ReportTurnStart(const int16_t* counts) override;
  void AllocateTurnBuildBudget(int team) override;
  void EndSelectPause() override;
  world::UNITINFO* FindUnitToSelect(int team) override;
  void ShowSquareCoordinates(int x, int y) override;
  // The selected unit's messages.
  void ShowRepairTurnsMessage(world::UNITINFO& unit) override;
  void ShowBuildStatusMessage(world::UNITINFO& unit) override;
};

}  // namespace screen

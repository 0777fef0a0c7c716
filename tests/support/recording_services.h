// Fakes of the layers above the world model for tests: each writes the calls it receives into one
// shared log, a line a call in the order made, such as "SendUnitValuesPacket(2, 38)", so a test
// sees what the world asked for and when. Questions (such as an upgrade's cost) are answered from
// a function the test may set, and not logged.
#pragma once

#include <cstdint>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "world/ai_services.h"
#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/sound_services.h"

namespace testing_support {

using CallLog = std::vector<std::string>;

// "Name(a, b)" from the call's name and arguments.
template <typename... Arguments>
std::string FormatCall(std::string_view name, const Arguments&... arguments) {
  std::ostringstream text;
  text << name << '(';
  [[maybe_unused]] const char* separator = "";
  ((text << separator << arguments, separator = ", "), ...);
  text << ')';
  return text.str();
}

// The calls of the log whose name is `name`, in order.
CallLog CallsNamed(const CallLog& log, std::string_view name);

class RecordingGameFlowServices : public world::GameFlowServices {
 public:
  explicit RecordingGameFlowServices(CallLog& log) : log_(log) {}
  void InitThreatMap(int team) override;
  // Logged with the unit's type; the unit gets its type's command group and sound table.
  void SetUnitTypeTables(world::UNITINFO& unit) override;
  // programFolder's value, not logged.
  std::string ProgramFolder() override { return programFolder; }
  // lineOfFire's answer; clear (true) while it is not set.
  bool IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight, int type) override;
  // Logged with the unit's id and 1 or 0; then scanMaps (when set) sees it.
  void UpdateUnitScanMaps(world::UNITINFO& unit, bool add) override;
  // Logged with the unit's id and 1 or 0, then attackMap (when set) marks the range.
  void UpdateUnitAttackMap(world::UNITINFO& unit, bool add) override;
  // Logged with the unit's id, then destroyUnit (when set) plays game flow's part.
  void DestroyUnitObject(world::UNITINFO& unit) override;
  // workLeft's answer; none while it is not set.
  bool HasWorkLeftThisTurn(world::UNITINFO& unit) override;
  void CancelPathRequestsForUnit(world::UNITINFO& unit) override;
  void QueueUnitForReaction(world::UNITINFO& unit) override;
  // Logged with the unit's id, then the game's own removal.
  void RemoveUnitFromKindLists(world::UNITINFO& unit) override;
  // Logged with the unit's id and the pixel; the unit moves there as game flow moves it.
  void RelocateUnitToPixel(world::UNITINFO& unit, int x, int y) override;
  // Logged with the unit's id and the state.
  void StartScaling(world::UNITINFO& unit, int state) override;
  // Logged with the unit's id and the step; oneStepPath's answer, no path while it is not set.
  core::SmartPointer MakeOneStepPath(world::UNITINFO& unit, int dx, int dy) override;
  // Logged with the unit's id and 1 or 0, then removeLeavingRubble (when set) plays game flow's
  // part.
  void RemoveUnitLeavingRubble(world::UNITINFO& unit, bool leaveRubble) override;
  void ResetUnitUpdateLists() override;
  void ResetVictoryStatistics() override;
  // Logged with the type, team, square, facing and 1 or 0; then createUnit (when set) makes it.
  world::UNITINFO* CreateUnit(int type, int team, int x, int y, int facing, bool noId) override;
  // Logged with the team, the unit's id, the other's id (-1 for none) and the kind.
  void OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other, int kind) override;
  // onDamage (when set) sees every damage computed; the game's own rule answers. Not logged.
  int16_t ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target, int distance,
                        int roll) override;
  // The game's own answers, not logged.
  int DirectionFromDelta(int dx, int dy) override;
  int ProjectileFacing(int dx, int dy, int type) override;
  world::UNITINFO* FindUnitAtSquare(int x, int y) override;
  bool CanThreatenTeam(world::UNITINFO& unit, int team) override;
  // lightningTarget's answer; none while it is not set. Not logged.
  world::UNITINFO* FindLightningTarget(world::UNITINFO& bolt) override;
  // reachable's answers, through a query; none (every square reachable) while it is not set.
  std::unique_ptr<world::SquareReachability> MakePathReachability(world::UNITINFO& unit, int mode) override;
  // Logged with the unit's id and the cost.
  void SpendUnitMovePoints(world::UNITINFO& unit, int cost) override;
  // Logged with the unit's id, mode and flag; answers pathQueued (1 while it is not set).
  int RequestPath(world::UNITINFO& unit, int mode, int flag) override;
  // Logged with the unit's id; airPath's answer, none while it is not set.
  core::SmartPointer MakeAirPath(world::UNITINFO& unit) override;
  // requestQueued's answer, none while it is not set. Not logged.
  bool IsPathRequestQueued(world::UNITINFO& unit) override;

  std::string programFolder;
  std::function<bool(uint32_t from, int16_t fromHeight, uint32_t to, int16_t toHeight, int type)> lineOfFire;
  std::function<void(world::UNITINFO& unit)> destroyUnit;
  std::function<void(world::UNITINFO& unit, bool leaveRubble)> removeLeavingRubble;
  std::function<void(world::UNITINFO& unit, bool add)> scanMaps;
  std::function<void(world::UNITINFO& unit, bool add)> attackMap;
  std::function<bool(world::UNITINFO& unit)> workLeft;
  std::function<world::UNITINFO*(int type, int team, int x, int y, int facing, bool noId)>
      createUnit;
  std::function<void(const world::UNITINFO& attacker, const world::UNITINFO& target, int distance,
                     int roll)>
      onDamage;
  std::function<world::UNITINFO*(world::UNITINFO& bolt)> lightningTarget;
  std::function<bool(uint32_t square)> reachable;
  std::function<int(world::UNITINFO& unit, int mode)> pathQueued;
  std::function<core::SmartPointer(world::UNITINFO& unit)> airPath;
  std::function<core::SmartPointer(world::UNITINFO& unit, int dx, int dy)> oneStepPath;
  std::function<bool(world::UNITINFO& unit)> requestQueued;

 private:
  CallLog& log_;
};

class RecordingScreenServices : public world::ScreenServices {
 public:
  explicit RecordingScreenServices(CallLog& log) : log_(log) {}
  // upgradeCost's answer; 1 while it is not set.
  int16_t GetUpgradeCost(int team, int type, int attribute) override;
  void ClearMessageLogs() override;
  void DrawScreenBackground(int resource) override;
  // Logged; the bar logs "CloseLoadBar()" when it goes and keeps every percent in loadBarPercents.
  std::unique_ptr<world::LoadProgress> OpenLoadBar(const char* caption) override;
  // Logged; the full-brightness table becomes the palette's colours in 5-6-5 form.
  void BuildShadedColorTables(const uint8_t* palette) override;
  const uint16_t* FullBrightnessColorTable() override { return fullBrightness.data(); }
  void FreeTileShading() override;
  void AllocTileShading() override;
  void RefreshTeamTotalsPanel() override;
  // Logged; the group's number-key slot is freed, as the screen does.
  void ForgetGroupHotkey(core::SmartList* group) override;
  void InvalidateMapView() override;
  void InvalidateMinimap() override;
  // Logged with the square.
  void InvalidateMapSquare(int x, int y) override;
  void RedrawMapView() override;
  // lockedUnits, not logged.
  bool HasLockedUnits() override { return lockedUnits; }
  // Logged with the rectangle's left, top, right, bottom and the height.
  void InvalidateMapRect(const platform::Rect& rect, int height) override;
  // mainView, not logged.
  world::MapViewSquares MainViewSquares() override { return mainView; }
  // rangeShading's answers, not logged: the unit counts on the range overlay while it is set.
  bool IsRangeShadingOn() override { return rangeShading; }
  bool IsRangeOverlayUnit(world::UNITINFO&) override { return rangeShading; }
  bool IsSelectedOrInGroup(world::UNITINFO&) override { return rangeShading; }
  // teamColours for every type and team, not logged.
  const uint16_t* GetTeamColorTable(int /*type*/, int /*team*/, bool /*marker*/) override { return teamColours; }
  // Logged with the point, height, size, text and "gold" or "material".
  void DrawMapLabel(int x, int y, int height, int size, const char* text, world::MapLabelColour colour) override;
  void StoreTeamScreenState(int team) override;
  void ResetGameScreen(int layout) override;
  void ShowMessage(const char* text) override;
  // Each logged with its text, the unit's id (-1 for none) and the square unpacked as x, y.
  void AddMessageLogEntry(const char* text, int flags, world::UNITINFO* unit, uint32_t square) override;
  void ShowUnitAlert(world::UNITINFO& unit, int kind) override;
  void CentreViewOnUnit(world::UNITINFO& unit) override;
  void OpenTransportActivateMenu(world::UNITINFO& carrier) override;
  // inView's answer; not in view while it is not set. Not logged.
  bool IsUnitInView(world::UNITINFO& unit) override;
  void AllocateTurnBuildBudget(int team) override;
  // Logged with its flags as 0 or 1.
  void CloseUnitPopup(bool clearMouse, bool forget) override;
  void CloseBuildMenus() override;
  void CloseUnitMenus() override;
  void RedrawPanel(int panel) override;
  // buildPlacement's value, not logged.
  bool IsBuildPlacementInProgress() override { return buildPlacement; }
  // Each logged with the unit's id.
  void RemoveFromLockList(world::UNITINFO& unit) override;
  void ForgetSpyCamUnit(world::UNITINFO& unit) override;
  // Logged with each type counted and its count, as "ReportTurnStart(type x count, ...)".
  void ReportTurnStart(const int16_t* counts) override;
  // Logged with the unit's id (-1 for none); the unit becomes the selected unit, as on the screen.
  void SelectUnit(world::UNITINFO* unit) override;
  void RefreshRangeShading() override;
  void EndSelectPause() override;
  // Takes the last square of waypointList into the unit's target, as the screen does. Not logged.
  bool PopWaypointInto(world::UNITINFO& unit) override;
  // Logged; empties waypointList.
  void ClearWaypointList() override;
  void UnpauseTeam(int team) override;
  // Each logged with its arguments (a unit by its id, -1 for none).
  void ShowTurnNumber(int turn) override;
  void EnableGameScreenControls(world::UNITINFO* unit) override;
  void ClearMessageArea() override;
  void RestoreTeamScreenState(int team) override;
  void SetEndTurnButton(bool pressed) override;
  void DrawUnitStatusPanel(world::UNITINFO& unit) override;
  // Logged; unitToSelect's answer (null while it is not set).
  world::UNITINFO* FindUnitToSelect(int team) override;
  void ShowRepairTurnsMessage(world::UNITINFO& unit) override;
  void ShowUnitTypeDescription(int type) override;
  void ShowBuildStatusMessage(world::UNITINFO& unit) override;
  // overlayToggles, not logged; SetOverlayToggle logged and kept in overlayToggles.
  std::array<uint8_t, world::kOverlayCount> OverlayToggles() override { return overlayToggles; }
  void SetOverlayToggle(int overlay, bool on) override;
  void CloseSpyCamView() override;
  void SetMapView(int zoom, int tilt, int centreX, int centreY, int height) override;
  void SetMapZoom(int zoom) override;
  void DrawMinimap() override;
  void ShowSquareCoordinates(int x, int y) override;
  void ApplyTeamScreenLayout(int team) override;
  void CopyMainViewToSpyCam() override;
  void RebuildGameScreen() override;
  void AddSpyCamView(world::UNITINFO* unit) override;
  void DrawTeamMiningPanes(int team) override;
  // pictureSet, not logged.
  int PictureSet() override { return pictureSet; }
  void ShowGameStarted() override;
  void ResetScreenForNewGame() override;
  void ResetMapView() override;
  void CloseGameScreen() override;

  std::function<int16_t(int team, int type, int attribute)> upgradeCost;
  std::function<bool(world::UNITINFO& unit)> inView;
  world::MapViewSquares mainView;
  std::vector<std::pair<int, int>> waypointList;
  std::function<world::UNITINFO*(int team)> unitToSelect;
  std::array<uint8_t, world::kOverlayCount> overlayToggles{};
  int pictureSet = 0;
  bool rangeShading = false;
  bool lockedUnits = false;
  bool buildPlacement = false;
  const uint16_t* teamColours = nullptr;
  std::vector<int> loadBarPercents;
  std::array<uint16_t, 256> fullBrightness{};

 private:
  CallLog& log_;
};

class RecordingAiServices : public world::AiServices {
 public:
  explicit RecordingAiServices(CallLog& log) : log_(log) {}
  void ClearPurchaseList(int team) override;
  void ClearUnitCounts(int team) override;
  // Not logged (a load counts every unit): counted in unitCounts and typeCounts.
  void AddUnitCount(int team, int type) override;
  // typeCounts' count, not logged.
  int UnitCount(int team, int type) override;
  // Not logged: counted out of unitCounts and typeCounts.
  void RemoveUnitCount(int team, int type) override;
  // Logged, then planUpgrades (when set) plays the computer player's part.
  void PlanComputerUpgrades(int team) override;
  // depositSite's answer (not logged); the null services' answer while it is not set.
  bool CheckDepositSite(int type, int team, int x, int y) override;

  // Each logged with the unit's id and its arguments; the square unpacked as x, y.
  void QueueMoveFinished(world::UNITINFO& unit, bool urgent) override;
  void QueueRetreatCheck(world::UNITINFO& unit) override;
  void UpdateThreatRecord(world::UNITINFO& unit, uint32_t square, int team) override;
  void MarkAISquareMineChecked(uint32_t square, int team) override;
  void MarkAISquareExplored(uint32_t square, int team) override;
  void ResetAISquareMineCheck(uint32_t square, int team) override;
  void RemoveThreatRecord(world::UNITINFO& unit, int team) override;
  void NotifyAIUnitSpotted(world::UNITINFO& unit, int team) override;
  void QueueThreatUpdate(world::UNITINFO& unit) override;
  void NoteAIUnitOnSquare(world::UNITINFO& unit) override;
  void NotifyAIUnitRemoved(world::UNITINFO& unit) override;
  void NotifyAIUnitAdded(world::UNITINFO& unit) override;
  // attackAllowed's answer; allowed while it is not set. Not logged.
  bool IsAIAttackAllowed(world::UNITINFO& unit, world::UNITINFO& target) override;
  // relation's answer; while it is not set, every other team is hostile (1). Not logged.
  int GetTeamRelation(int team, int other) override;
  void SetComputerPlayerBusy(const char* label, int team) override;
  void ClearComputerPlayersBusy() override;
  void BalanceTeamPower(int team) override;
  // Logged with the unit's id.
  void StartAutoSurvey(world::UNITINFO& unit) override;

  std::function<void(int team)> planUpgrades;
  std::function<bool(world::UNITINFO& unit, world::UNITINFO& target)> attackAllowed;
  std::function<int(int team, int other)> relation;
  std::function<bool(int type, int team, int x, int y)> depositSite;
  // Per team, the units counted in less those counted out.
  std::array<int, 7> unitCounts{};
  std::map<std::pair<int, int>, int> typeCounts;  // by team and type

 private:
  CallLog& log_;
};

class RecordingNetServices : public world::NetServices {
 public:
  explicit RecordingNetServices(CallLog& log) : log_(log) {}
  void SendTeamStatusPacket(int team) override;
  void SendUnitValuesPacket(int team, int type) override;
  // Each logged with the unit's id and its arguments.
  void SendUnitMovePacket(world::UNITINFO& unit, int mode) override;
  void SendUnitStatePacket(world::UNITINFO& unit, int32_t order, int32_t state) override;
  void SendUnitDropLastWaypointPacket(world::UNITINFO& unit) override;
  void SendUnitFreezePacket(world::UNITINFO& unit, int turns) override;
  void SendUnitArmorPacket(world::UNITINFO& unit, int armor) override;
  void SendUnitDamagePacket(world::UNITINFO& unit, world::UNITINFO& attacker, int hits, int shields,
                            int direction) override;
  void SendUnitAttackedPacket(world::UNITINFO& target, world::UNITINFO& attacker, int attack, int distance,
                              int direction) override;
  void SendShotExplosionPacket(world::UNITINFO& unit, int x, int y) override;
  void SendUnitHitsArmorPacket(world::UNITINFO& unit) override;
  void SendUnitUpgradePacket(world::UNITINFO& unit) override;
  void SendUnitCancelMovePacket(world::UNITINFO& unit, bool arrived) override;
  void SendUnitEmergencyStopPacket(world::UNITINFO& unit) override;
  void SendUnitPositionPacket(world::UNITINFO& unit, int type) override;
  // Logged with the unit's and the carrier's ids.
  void SendUnitEnterPacket(world::UNITINFO& unit, world::UNITINFO& carrier) override;
  // Logged with the unit's id, the holder's id (-1 for none) and the kind.
  void SendUnitEnteredPacket(world::UNITINFO& unit, world::UNITINFO* holder, int kind) override;
  // Logged with the team, the flag and the counter.
  void SendTurnTokenPacket(int team, bool fired, int32_t counter) override;
  void SendUnitBuildListPacket(world::UNITINFO& unit) override;
  void SendLayMinePacket(world::UNITINFO& layer, int mineType, int x, int y) override;
  // Logged with the layer's id and the mine's type and square.
  void SendRemoveMinePacket(world::UNITINFO& layer, world::UNITINFO& mine) override;
  void SendSaveGamePacket(const char* fileName, const char* description) override;
  // Logged with the ids.
  void SendGroupResumePacket(const std::vector<uint16_t>& unitIds) override;
  void SendIdleSyncMarkerAndWait() override;
  void SendBytePacket(int type, int id, int value) override;
  void SendSyncMarkerAndWait() override;
  void SendEndTurnAndWait(int team, bool leaving) override;
  // Logged with the unit's id.
  void SendUnitTeamPacket(world::UNITINFO& unit) override;
  void RunRemoteStateMachine() override;

 private:
  CallLog& log_;
};

// Each call logged with the unit's id (or the sound's ids) and its arguments.
class RecordingSoundServices : public world::SoundServices {
 public:
  explicit RecordingSoundServices(CallLog& log) : log_(log) {}
  void PlayUnitSound(world::UNITINFO& unit, int event, int argument) override;
  void PlayVoice(int first, int last, int priority) override;
  void PlayInterfaceSound(int soundId) override;
  bool PlayUnitVoice(world::UNITINFO& unit, int group) override;

 private:
  CallLog& log_;
};

}  // namespace testing_support

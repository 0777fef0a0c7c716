// The recording fakes of the world model's services.
#include "tests/support/recording_services.h"

#include "game/damage.h"
#include "game/directions.h"
#include "game/team_threat.h"
#include "game/tree_cover_finder.h"
#include "game/unit_command_groups.h"
#include "game/unit_placement.h"
#include "world/point.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace testing_support {
namespace {

// Implements the world model's services so that a test can watch and steer them. Many calls only
// add a line to log_, built by FormatCall from the name and arguments, so the log shows what was
// asked and in which order. Where the caller needs an answer, an optional function set by the test
// gives it, else a fixed default does. A few calls do real work as well, through game functions or
// on small state such as the waypoint list, the unit counts and the selected unit. Several plain
// questions leave no log line, and CallsNamed picks one call's lines out of the rest.
class FunctionReachability : public world::SquareReachability {
 public:
  explicit FunctionReachability(std::function<bool(uint32_t)> answer) : answer_(std::move(answer)) {}
  bool IsReachable(uint32_t square) override { return answer_(square); }

 private:
  // A copy of the test's function, so an object already handed out keeps its answers when the test
  // later sets another one.
  std::function<bool(uint32_t)> answer_;
};

// Lets calls that may get no unit be logged without reading through a null pointer; -1 in a log
// line means no unit.
int IdOf(const world::UNITINFO* unit) { return unit != nullptr ? unit->id : -1; }

// The closing is logged by the destructor, so the place of CloseLoadBar in the log shows when the
// owner let go of the bar. Percentages go to a list of their own and leave the log short. Both are
// held by reference and must outlive the bar.
class RecordingLoadBar : public world::LoadProgress {
 public:
  RecordingLoadBar(CallLog& log, std::vector<int>& percents) : log_(log), percents_(percents) {}
  ~RecordingLoadBar() override { log_.push_back(FormatCall("CloseLoadBar")); }
  void SetPercent(int percent) override { percents_.push_back(percent); }

 private:
  CallLog& log_;
  std::vector<int>& percents_;
};

}  // namespace

CallLog CallsNamed(const CallLog& log, std::string_view name) {
  CallLog calls;
  for (const std::string& call : log) {
    // The name must be whole: "SendUnit" does not pick "SendUnitMovePacket(...)", because the
    // character after it is not a parenthesis. The length is compared first, so an entry no longer
    // than the name is dropped before that character is looked at.
    if (call.size() > name.size() && call.starts_with(name) && call[name.size()] == '(') {
      calls.push_back(call);
    }
  }
  return calls;
}

void RecordingGameFlowServices::InitThreatMap(int team) {
  log_.push_back(FormatCall("InitThreatMap", team));
}

// Sets the tables for real besides logging. Both follow from unit.unit_type, which must hold a
// valid type before this call, as it is used as an index into UnitTypes.
void RecordingGameFlowServices::SetUnitTypeTables(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SetUnitTypeTables", unit.unit_type));
  unit.handler_table = &game::CommandGroupOf(unit.unit_type);
  unit.sound_table = world::UnitTypes[unit.unit_type].sound_table;
}

// Leaves no log line. Unless the test sets lineOfFire, every line counts as clear, whatever the
// squares and heights.
bool RecordingGameFlowServices::IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to,
                                                  int16_t toHeight, int type) {
  return lineOfFire ? lineOfFire(from, fromHeight, to, toHeight, type) : true;
}

// The line is logged before the test's function runs, so anything that function causes to be
// logged comes after it. Adding is logged as 1, removing as 0.
void RecordingGameFlowServices::UpdateUnitScanMaps(world::UNITINFO& unit, bool add) {
  log_.push_back(FormatCall("UpdateUnitScanMaps", unit.id, add ? 1 : 0));
  if (scanMaps) {
    scanMaps(unit, add);
  }
}

// Works as UpdateUnitScanMaps does, but with a function of its own, so a test can let one kind of
// map be updated and leave the other alone.
void RecordingGameFlowServices::UpdateUnitAttackMap(world::UNITINFO& unit, bool add) {
  log_.push_back(FormatCall("UpdateUnitAttackMap", unit.id, add ? 1 : 0));
  if (attackMap) {
    attackMap(unit, add);
  }
}

// The id is read for the log before destroyUnit runs, because that function may do away with the
// unit; nothing here may touch the unit afterwards. With no function set the unit is left as it
// is, and only the log tells that it should have gone.
void RecordingGameFlowServices::DestroyUnitObject(world::UNITINFO& unit) {
  log_.push_back(FormatCall("DestroyUnitObject", unit.id));
  if (destroyUnit) {
    destroyUnit(unit);
  }
}

// Not logged. No unit has work left unless the test says so through workLeft.
bool RecordingGameFlowServices::HasWorkLeftThisTurn(world::UNITINFO& unit) { return workLeft ? workLeft(unit) : false; }

void RecordingGameFlowServices::CancelPathRequestsForUnit(world::UNITINFO& unit) {
  log_.push_back(FormatCall("CancelPathRequestsForUnit", unit.id));
}

// Nothing is queued, so no reaction follows from this call by itself; a test checks the log line
// instead.
void RecordingGameFlowServices::QueueUnitForReaction(world::UNITINFO& unit) {
  log_.push_back(FormatCall("QueueUnitForReaction", unit.id));
}
void RecordingGameFlowServices::RemoveUnitFromKindLists(world::UNITINFO& unit) {
  log_.push_back(FormatCall("RemoveUnitFromKindLists", unit.id));
  // The game:: prefix matters: without it the name would find this method and call it without end.
  // The same holds for the other methods here that pass on to a game function of their own name.
  game::RemoveUnitFromKindLists(unit);
}

// Moves the unit for real after logging. The line holds the pixel asked for, taken from the
// arguments, not the position the unit has afterwards.
void RecordingGameFlowServices::RelocateUnitToPixel(world::UNITINFO& unit, int x, int y) {
  log_.push_back(FormatCall("RelocateUnitToPixel", unit.id, x, y));
  game::RelocateUnitToPixel(unit, x, y);
}

// The unit itself is not changed, so a test sees that scaling was asked for, and with which state,
// but none of its effects.
void RecordingGameFlowServices::StartScaling(world::UNITINFO& unit, int state) {
  log_.push_back(FormatCall("StartScaling", unit.id, state));
}

// Without a oneStepPath function the caller gets an empty pointer, that is, no path. A test of
// code that goes on to follow the path must supply one.
core::SmartPointer RecordingGameFlowServices::MakeOneStepPath(world::UNITINFO& unit, int dx, int dy) {
  log_.push_back(FormatCall("MakeOneStepPath", unit.id, dx, dy));
  return oneStepPath ? oneStepPath(unit, dx, dy) : nullptr;
}

// As with DestroyUnitObject, the id must be read before the test's function runs, since the unit
// may be gone after it. The function also gets leaveRubble and so can tell the two kinds of
// removal apart.
void RecordingGameFlowServices::RemoveUnitLeavingRubble(world::UNITINFO& unit, bool leaveRubble) {
  log_.push_back(FormatCall("RemoveUnitLeavingRubble", unit.id, leaveRubble ? 1 : 0));
  if (removeLeavingRubble) {
    removeLeavingRubble(unit, leaveRubble);
  }
}

void RecordingGameFlowServices::ResetUnitUpdateLists() { log_.push_back(FormatCall("ResetUnitUpdateLists")); }

void RecordingGameFlowServices::ResetVictoryStatistics() { log_.push_back(FormatCall("ResetVictoryStatistics")); }

// Makes no unit on its own: the answer is null unless the test sets createUnit. The log line is
// written in both cases, so a test can check the request even when nothing came of it.
world::UNITINFO* RecordingGameFlowServices::CreateUnit(int type, int team, int x, int y, int facing, bool noId) {
  log_.push_back(FormatCall("CreateUnit", type, team, x, y, facing, noId ? 1 : 0));
  return createUnit ? createUnit(type, team, x, y, facing, noId) : nullptr;
}

// `other` may be null and is then logged as -1, while `unit` must exist. No victory statistics are
// changed here.
void RecordingGameFlowServices::OnUnitEventForVictory(int team, world::UNITINFO& unit, world::UNITINFO* other,
                                                      int kind) {
  log_.push_back(FormatCall("OnUnitEventForVictory", team, unit.id, IdOf(other), kind));
}

// onDamage only looks on: it runs before the computation, and the value returned still comes from
// the game's own formula. The call is not logged, so a test that wants to see the distance or the
// roll sets onDamage.
int16_t RecordingGameFlowServices::ComputeDamage(const world::UNITINFO& attacker, const world::UNITINFO& target,
                                                 int distance, int roll) {
  if (onDamage) {
    onDamage(attacker, target, distance, roll);
  }
  return game::ComputeDamage(attacker, target, distance, roll);
}

// This and the next three answers come from the game's own functions and leave no log line, so
// tests get real directions, occupants and threats without setting anything up.
int RecordingGameFlowServices::DirectionFromDelta(int dx, int dy) { return game::DirectionFromDelta(dx, dy); }

int RecordingGameFlowServices::ProjectileFacing(int dx, int dy, int type) {
  return game::Direction16FromDelta(dx, dy, type);
}

world::UNITINFO* RecordingGameFlowServices::FindUnitAtSquare(int x, int y) { return game::FindUnitAtSquare(x, y); }

bool RecordingGameFlowServices::CanThreatenTeam(world::UNITINFO& unit, int team) {
  return game::IsUnitThreatToTeam(unit, team);
}

// Null, the answer when the test sets no function, means the bolt found no target. The question is
// not logged.
world::UNITINFO* RecordingGameFlowServices::FindLightningTarget(world::UNITINFO& bolt) {
  return lightningTarget ? lightningTarget(bolt) : nullptr;
}

// The unit and mode are ignored, so one `reachable` function answers for all units. Without it the
// caller gets null, not an object that answers yes or no, and has to cope with that. Each call
// makes a new object, which the caller owns.
std::unique_ptr<world::SquareReachability> RecordingGameFlowServices::MakePathReachability(world::UNITINFO& /*unit*/,
                                                                                           int /*mode*/) {
  if (!reachable) {
    return nullptr;
  }
  return std::make_unique<FunctionReachability>(reachable);
}

// The unit's own points stay as they were; only the cost is logged. A test that needs points to
// run out has to lower them itself.
void RecordingGameFlowServices::SpendUnitMovePoints(world::UNITINFO& unit, int cost) {
  log_.push_back(FormatCall("SpendUnitMovePoints", unit.id, cost));
}

// Answers 1 unless the test sets pathQueued. That function sees the unit and the mode but not the
// flag, which shows only in the log.
int RecordingGameFlowServices::RequestPath(world::UNITINFO& unit, int mode, int flag) {
  log_.push_back(FormatCall("RequestPath", unit.id, mode, flag));
  return pathQueued ? pathQueued(unit, mode) : 1;
}

// The answer is an empty pointer unless airPath is set; the request is logged either way.
core::SmartPointer RecordingGameFlowServices::MakeAirPath(world::UNITINFO& unit) {
  log_.push_back(FormatCall("MakeAirPath", unit.id));
  return airPath ? airPath(unit) : nullptr;
}

// Not tied to RequestPath: a request logged there does not make this true. A test that needs a
// request to be pending sets requestQueued.
bool RecordingGameFlowServices::IsPathRequestQueued(world::UNITINFO& unit) {
  return requestQueued ? requestQueued(unit) : false;
}

// Every upgrade costs 1 until the test sets upgradeCost; only then do the team, type and attribute
// matter. Not logged.
int16_t RecordingScreenServices::GetUpgradeCost(int team, int type, int attribute) {
  return upgradeCost ? upgradeCost(team, type, attribute) : int16_t{1};
}

void RecordingScreenServices::ClearMessageLogs() { log_.push_back(FormatCall("ClearMessageLogs")); }

void RecordingScreenServices::DrawScreenBackground(int resource) {
  log_.push_back(FormatCall("DrawScreenBackground", resource));
}

// The bar writes back into this object's log and loadBarPercents, so this object must outlive it.
// Bars opened one after another add to the same list of percentages, which is not cleared here.
std::unique_ptr<world::LoadProgress> RecordingScreenServices::OpenLoadBar(const char* caption) {
  log_.push_back(FormatCall("OpenLoadBar", caption));
  return std::make_unique<RecordingLoadBar>(log_, loadBarPercents);
}

// Fills fullBrightness for real, so code that looks up colours finds values made from the palette.
// The palette must hold three bytes, red, green and blue, for each entry of the table. It is left
// out of the log line.
void RecordingScreenServices::BuildShadedColorTables(const uint8_t* palette) {
  log_.push_back(FormatCall("BuildShadedColorTables"));
  for (size_t i = 0; i < fullBrightness.size(); ++i) {
    const uint8_t* rgb = palette + 3 * i;
    // Packs the colour into 16 bits as 5-6-5 with red on top: 255, 128, 8 becomes 31, 32, 1 and so
    // 0xFC01. The low bits of each part are lost.
    fullBrightness[i] = static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
  }
}

void RecordingScreenServices::FreeTileShading() { log_.push_back(FormatCall("FreeTileShading")); }

void RecordingScreenServices::AllocTileShading() { log_.push_back(FormatCall("AllocTileShading")); }

void RecordingScreenServices::RefreshTeamTotalsPanel() { log_.push_back(FormatCall("RefreshTeamTotalsPanel")); }

// Clears every slot that holds the group, not just the first, so no hotkey is left pointing to a
// list its owner may free next. The pointer is only compared, so the group's content does not
// matter.
void RecordingScreenServices::ForgetGroupHotkey(core::SmartList* group) {
  log_.push_back(FormatCall("ForgetGroupHotkey"));
  // Taken by reference, so that the assignment below clears the slot itself and not a copy of the
  // pointer.
  for (core::SmartList*& slot : world::GameScreenState().GroupHotkeySlots) {
    if (slot == group) {
      slot = nullptr;
    }
  }
}

void RecordingScreenServices::InvalidateMapView() { log_.push_back(FormatCall("InvalidateMapView")); }

void RecordingScreenServices::InvalidateMinimap() { log_.push_back(FormatCall("InvalidateMinimap")); }

void RecordingScreenServices::InvalidateMapSquare(int x, int y) {
  log_.push_back(FormatCall("InvalidateMapSquare", x, y));
}

void RecordingScreenServices::RedrawMapView() { log_.push_back(FormatCall("RedrawMapView")); }

// The edges are logged one by one as left, top, right, bottom, then the height, and an expected
// line has to keep that order.
void RecordingScreenServices::InvalidateMapRect(const platform::Rect& rect, int height) {
  log_.push_back(FormatCall("InvalidateMapRect", rect.left, rect.top, rect.right, rect.bottom, height));
}

void RecordingScreenServices::DrawMapLabel(int x, int y, int height, int size, const char* text,
                                           world::MapLabelColour colour) {
  // Each colour other than kGold is logged as "material", so the log cannot tell a further colour
  // from it without a name of its own here.
  const char* colourName = colour == world::MapLabelColour::kGold ? "gold" : "material";
  log_.push_back(FormatCall("DrawMapLabel", x, y, height, size, text, colourName));
}

void RecordingScreenServices::StoreTeamScreenState(int team) {
  log_.push_back(FormatCall("StoreTeamScreenState", team));
}

void RecordingScreenServices::ResetGameScreen(int layout) { log_.push_back(FormatCall("ResetGameScreen", layout)); }

void RecordingScreenServices::ShowMessage(const char* text) { log_.push_back(FormatCall("ShowMessage", text)); }

void RecordingScreenServices::AllocateTurnBuildBudget(int team) {
  log_.push_back(FormatCall("AllocateTurnBuildBudget", team));
}

// Both flags are logged as 1 or 0, clearMouse first: closing with true and false gives 1, 0.
void RecordingScreenServices::CloseUnitPopup(bool clearMouse, bool forget) {
  log_.push_back(FormatCall("CloseUnitPopup", clearMouse ? 1 : 0, forget ? 1 : 0));
}

void RecordingScreenServices::CloseBuildMenus() { log_.push_back(FormatCall("CloseBuildMenus")); }

void RecordingScreenServices::CloseUnitMenus() { log_.push_back(FormatCall("CloseUnitMenus")); }

void RecordingScreenServices::RedrawPanel(int panel) {
  log_.push_back(FormatCall("RedrawPanel", panel));
}

void RecordingScreenServices::RemoveFromLockList(world::UNITINFO& unit) {
  log_.push_back(FormatCall("RemoveFromLockList", unit.id));
}

void RecordingScreenServices::ForgetSpyCamUnit(world::UNITINFO& unit) {
  log_.push_back(FormatCall("ForgetSpyCamUnit", unit.id));
}

// Writes the counts that are not 0 as a single text: two of type 5 and one of type 9 give "5 x 2,
// 9 x 1", and no units at all give an empty text. `counts` must have kUnitTypeCount entries, since
// all are read.
void RecordingScreenServices::ReportTurnStart(const int16_t* counts) {
  std::ostringstream text;
  const char* separator = "";
  for (int type = 0; type < world::kUnitTypeCount; ++type) {
    if (counts[type] != 0) {
      text << separator << type << " x " << counts[type];
      // Set only after an entry was written, so the text does not begin with a comma.
      separator = ", ";
    }
  }
  log_.push_back(FormatCall("ReportTurnStart", text.str()));
}

// The packed square is logged as x and y, so expected lines can be written in map coordinates. A
// null unit appears as -1. The flags are dropped, so the log cannot show them.
void RecordingScreenServices::AddMessageLogEntry(const char* text, int /*flags*/, world::UNITINFO* unit,
                                                 uint32_t square) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("AddMessageLogEntry", text, IdOf(unit), at.x, at.y));
}

void RecordingScreenServices::ShowUnitAlert(world::UNITINFO& unit, int kind) {
  log_.push_back(FormatCall("ShowUnitAlert", unit.id, kind));
}

void RecordingScreenServices::OpenTransportActivateMenu(world::UNITINFO& carrier) {
  log_.push_back(FormatCall("OpenTransportActivateMenu", carrier.id));
}

void RecordingScreenServices::CentreViewOnUnit(world::UNITINFO& unit) {
  log_.push_back(FormatCall("CentreViewOnUnit", unit.id));
}

// Units count as out of view unless the test sets inView; the question is not logged.
bool RecordingScreenServices::IsUnitInView(world::UNITINFO& unit) { return inView ? inView(unit) : false; }

// Changes the screen state as well as the log, so code that reads SelectedUnit after this call
// finds the new choice. Null clears the selection and is logged as -1.
void RecordingScreenServices::SelectUnit(world::UNITINFO* unit) {
  log_.push_back(FormatCall("SelectUnit", unit != nullptr ? int{unit->id} : -1));
  world::GameScreenState().SelectedUnit = unit;
}

void RecordingScreenServices::RefreshRangeShading() { log_.push_back(FormatCall("RefreshRangeShading")); }

void RecordingScreenServices::EndSelectPause() { log_.push_back(FormatCall("EndSelectPause")); }

// Takes waypoints from the back, so a test lists the first one to be used last: with (1, 2) and
// (3, 4) in the list the unit gets 3, 4 first. An empty list answers false and leaves the unit's
// target as it was. Not logged.
bool RecordingScreenServices::PopWaypointInto(world::UNITINFO& unit) {
  if (waypointList.empty()) {
    return false;
  }
  unit.target_grid_x = static_cast<int16_t>(waypointList.back().first);
  unit.target_grid_y = static_cast<int16_t>(waypointList.back().second);
  waypointList.pop_back();
  return true;
}

void RecordingScreenServices::ShowTurnNumber(int turn) {
  log_.push_back(FormatCall("ShowTurnNumber", turn));
}

void RecordingScreenServices::EnableGameScreenControls(world::UNITINFO* unit) {
  log_.push_back(FormatCall("EnableGameScreenControls", IdOf(unit)));
}

void RecordingScreenServices::ClearMessageArea() { log_.push_back(FormatCall("ClearMessageArea")); }

void RecordingScreenServices::RestoreTeamScreenState(int team) {
  log_.push_back(FormatCall("RestoreTeamScreenState", team));
}

void RecordingScreenServices::SetEndTurnButton(bool pressed) {
  log_.push_back(FormatCall("SetEndTurnButton", pressed ? 1 : 0));
}

void RecordingScreenServices::DrawUnitStatusPanel(world::UNITINFO& unit) {
  log_.push_back(FormatCall("DrawUnitStatusPanel", IdOf(&unit)));
}

// Answers null unless the test sets unitToSelect, and logs the search even when it finds nothing.
world::UNITINFO* RecordingScreenServices::FindUnitToSelect(int team) {
  log_.push_back(FormatCall("FindUnitToSelect", team));
  return unitToSelect ? unitToSelect(team) : nullptr;
}

void RecordingScreenServices::UnpauseTeam(int team) {
  log_.push_back(FormatCall("UnpauseTeam", team));
}

void RecordingScreenServices::ShowRepairTurnsMessage(world::UNITINFO& unit) {
  log_.push_back(FormatCall("ShowRepairTurnsMessage", IdOf(&unit)));
}

void RecordingScreenServices::ShowUnitTypeDescription(int type) {
  log_.push_back(FormatCall("ShowUnitTypeDescription", type));
}

void RecordingScreenServices::ShowBuildStatusMessage(world::UNITINFO& unit) {
  log_.push_back(FormatCall("ShowBuildStatusMessage", IdOf(&unit)));
}

void RecordingScreenServices::SetOverlayToggle(int overlay, bool on) {
  log_.push_back(FormatCall("SetOverlayToggle", overlay, on ? 1 : 0));
  // An overlay outside the range is still logged but not stored, which keeps the write inside
  // overlayToggles.
  if (overlay >= 0 && overlay < world::kOverlayCount) {
    overlayToggles[overlay] = on ? 1 : 0;
  }
}

void RecordingScreenServices::CloseSpyCamView() { log_.push_back(FormatCall("CloseSpyCamView")); }

// Only logged: the arguments are not kept, so a test reads the view asked for from this line and
// not from any state.
void RecordingScreenServices::SetMapView(int zoom, int tilt, int centreX, int centreY, int height) {
  log_.push_back(FormatCall("SetMapView", zoom, tilt, centreX, centreY, height));
}

void RecordingScreenServices::SetMapZoom(int zoom) {
  log_.push_back(FormatCall("SetMapZoom", zoom));
}

void RecordingScreenServices::DrawMinimap() { log_.push_back(FormatCall("DrawMinimap")); }

void RecordingScreenServices::ShowSquareCoordinates(int x, int y) {
  log_.push_back(FormatCall("ShowSquareCoordinates", x, y));
}

void RecordingScreenServices::ApplyTeamScreenLayout(int team) {
  log_.push_back(FormatCall("ApplyTeamScreenLayout", team));
}

void RecordingScreenServices::CopyMainViewToSpyCam() {
  log_.push_back(FormatCall("CopyMainViewToSpyCam"));
}

void RecordingScreenServices::RebuildGameScreen() {
  log_.push_back(FormatCall("RebuildGameScreen"));
}

void RecordingScreenServices::AddSpyCamView(world::UNITINFO* unit) {
  log_.push_back(FormatCall("AddSpyCamView", IdOf(unit)));
}

void RecordingScreenServices::DrawTeamMiningPanes(int team) {
  log_.push_back(FormatCall("DrawTeamMiningPanes", team));
}

void RecordingScreenServices::ShowGameStarted() { log_.push_back(FormatCall("ShowGameStarted")); }

void RecordingScreenServices::ResetScreenForNewGame() {
  log_.push_back(FormatCall("ResetScreenForNewGame"));
}

void RecordingScreenServices::ResetMapView() { log_.push_back(FormatCall("ResetMapView")); }

void RecordingScreenServices::CloseGameScreen() { log_.push_back(FormatCall("CloseGameScreen")); }

// Empties the list for real, so PopWaypointInto answers false from here on until the test adds
// waypoints again.
void RecordingScreenServices::ClearWaypointList() {
  log_.push_back(FormatCall("ClearWaypointList"));
  waypointList.clear();
}


void RecordingAiServices::ClearPurchaseList(int team) {
  log_.push_back(FormatCall("ClearPurchaseList", team));
}

// Drops the team's total and its entries by type together, so that the two still agree afterwards.
// Counts of other teams stay.
void RecordingAiServices::ClearUnitCounts(int team) {
  log_.push_back(FormatCall("ClearUnitCounts", team));
  unitCounts[team] = 0;
  for (auto entry = typeCounts.begin(); entry != typeCounts.end();) {
    // Erasing ends the iterator's life, so the loop goes on from the one erase returns; that is
    // why the loop header has no step.
    entry = entry->first.first == team ? typeCounts.erase(entry) : std::next(entry);
  }
}

// Raises the total and the count of the type together; a type not seen before starts at 0, as
// operator[] makes its entry. Not logged, unlike ClearUnitCounts.
void RecordingAiServices::AddUnitCount(int team, int type) {
  ++unitCounts[team];
  ++typeCounts[{team, type}];
}

// Looks the entry up with find, so that a question does not add an entry to the map; a missing one
// counts as 0.
int RecordingAiServices::UnitCount(int team, int type) {
  const auto entry = typeCounts.find({team, type});
  return entry != typeCounts.end() ? entry->second : 0;
}

// The reverse of AddUnitCount and meant to follow one for the same team and type, as there is no
// floor at 0. An entry that falls to 0 stays in the map.
void RecordingAiServices::RemoveUnitCount(int team, int type) {
  --unitCounts[team];
  --typeCounts[{team, type}];
}

// The request is logged first, so lines caused by planUpgrades follow it. Without that function no
// upgrades are planned.
void RecordingAiServices::PlanComputerUpgrades(int team) {
  log_.push_back(FormatCall("PlanComputerUpgrades", team));
  if (planUpgrades) {
    planUpgrades(team);
  }
}

bool RecordingAiServices::CheckDepositSite(int type, int team, int x, int y) {
  // The default is the base class's own check, not a fixed answer. The qualified name is needed,
  // as the plain one would call this override again.
  return depositSite ? depositSite(type, team, x, y) : AiServices::CheckDepositSite(type, team, x, y);
}

void RecordingAiServices::QueueMoveFinished(world::UNITINFO& unit, bool urgent) {
  log_.push_back(FormatCall("QueueMoveFinished", unit.id, urgent ? 1 : 0));
}

void RecordingAiServices::QueueRetreatCheck(world::UNITINFO& unit) {
  log_.push_back(FormatCall("QueueRetreatCheck", unit.id));
}

// The square is unpacked, so the line reads unit, x, y, team.
void RecordingAiServices::UpdateThreatRecord(world::UNITINFO& unit, uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("UpdateThreatRecord", unit.id, at.x, at.y, team));
}

// This and the next two calls log x, y and team in the same form, so only the name tells them
// apart.
void RecordingAiServices::MarkAISquareMineChecked(uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("MarkAISquareMineChecked", at.x, at.y, team));
}

void RecordingAiServices::MarkAISquareExplored(uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("MarkAISquareExplored", at.x, at.y, team));
}

void RecordingAiServices::ResetAISquareMineCheck(uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("ResetAISquareMineCheck", at.x, at.y, team));
}

void RecordingAiServices::RemoveThreatRecord(world::UNITINFO& unit, int team) {
  log_.push_back(FormatCall("RemoveThreatRecord", unit.id, team));
}

void RecordingAiServices::NotifyAIUnitSpotted(world::UNITINFO& unit, int team) {
  log_.push_back(FormatCall("NotifyAIUnitSpotted", unit.id, team));
}

void RecordingAiServices::QueueThreatUpdate(world::UNITINFO& unit) {
  log_.push_back(FormatCall("QueueThreatUpdate", unit.id));
}

void RecordingAiServices::NoteAIUnitOnSquare(world::UNITINFO& unit) {
  log_.push_back(FormatCall("NoteAIUnitOnSquare", unit.id));
}

void RecordingAiServices::NotifyAIUnitAdded(world::UNITINFO& unit) {
  log_.push_back(FormatCall("NotifyAIUnitAdded", unit.id));
}

void RecordingAiServices::NotifyAIUnitRemoved(world::UNITINFO& unit) {
  log_.push_back(FormatCall("NotifyAIUnitRemoved", unit.id));
}

// Each attack is allowed unless the test sets attackAllowed. Not logged, so a test that wants to
// know who was asked about has to note it in that function.
bool RecordingAiServices::IsAIAttackAllowed(world::UNITINFO& unit, world::UNITINFO& target) {
  return attackAllowed ? attackAllowed(unit, target) : true;
}

// Without a `relation` function a team has relation 0 to itself and 1 to another: teams 2 and 2
// give 0, teams 0 and 3 give 1. Not logged.
int RecordingAiServices::GetTeamRelation(int team, int other) {
  return relation ? relation(team, other) : (team != other ? 1 : 0);
}

void RecordingAiServices::SetComputerPlayerBusy(const char* label, int team) {
  log_.push_back(FormatCall("SetComputerPlayerBusy", label, team));
}

void RecordingAiServices::ClearComputerPlayersBusy() {
  log_.push_back(FormatCall("ClearComputerPlayersBusy"));
}

void RecordingAiServices::BalanceTeamPower(int team) {
  log_.push_back(FormatCall("BalanceTeamPower", team));
}

void RecordingAiServices::StartAutoSurvey(world::UNITINFO& unit) {
  log_.push_back(FormatCall("StartAutoSurvey", unit.id));
}

// The Send methods of this class write a log line and do nothing else, so a test checks which
// packets would go out, and in which order, with no other player there.
void RecordingNetServices::SendTeamStatusPacket(int team) {
  log_.push_back(FormatCall("SendTeamStatusPacket", team));
}

void RecordingNetServices::SendUnitValuesPacket(int team, int type) {
  log_.push_back(FormatCall("SendUnitValuesPacket", team, type));
}

void RecordingNetServices::SendUnitMovePacket(world::UNITINFO& unit, int mode) {
  log_.push_back(FormatCall("SendUnitMovePacket", unit.id, mode));
}

void RecordingNetServices::SendUnitStatePacket(world::UNITINFO& unit, int32_t order, int32_t state) {
  log_.push_back(FormatCall("SendUnitStatePacket", unit.id, order, state));
}

void RecordingNetServices::SendUnitDropLastWaypointPacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitDropLastWaypointPacket", unit.id));
}

void RecordingNetServices::SendUnitFreezePacket(world::UNITINFO& unit, int turns) {
  log_.push_back(FormatCall("SendUnitFreezePacket", unit.id, turns));
}

void RecordingNetServices::SendUnitArmorPacket(world::UNITINFO& unit, int armor) {
  log_.push_back(FormatCall("SendUnitArmorPacket", unit.id, armor));
}

// The unit that is hit comes first in the line and the attacker second, as in
// SendUnitAttackedPacket.
void RecordingNetServices::SendUnitDamagePacket(world::UNITINFO& unit, world::UNITINFO& attacker, int hits,
                                                int shields, int direction) {
  log_.push_back(FormatCall("SendUnitDamagePacket", unit.id, attacker.id, hits, shields, direction));
}

void RecordingNetServices::SendUnitAttackedPacket(world::UNITINFO& target, world::UNITINFO& attacker, int attack,
                                                  int distance, int direction) {
  log_.push_back(FormatCall("SendUnitAttackedPacket", target.id, attacker.id, attack, distance, direction));
}

void RecordingNetServices::SendShotExplosionPacket(world::UNITINFO& unit, int x, int y) {
  log_.push_back(FormatCall("SendShotExplosionPacket", unit.id, x, y));
}

// The values are read from the unit at this moment, so the line shows whether hits and armor had
// been changed before the packet was asked for.
void RecordingNetServices::SendUnitHitsArmorPacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitHitsArmorPacket", unit.id, static_cast<int>(unit.hits), unit.armor));
}

void RecordingNetServices::SendUnitUpgradePacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitUpgradePacket", unit.id));
}

void RecordingSoundServices::PlayUnitSound(world::UNITINFO& unit, int event, int argument) {
  log_.push_back(FormatCall("PlayUnitSound", unit.id, event, argument));
}

void RecordingSoundServices::PlayVoice(int first, int last, int priority) {
  log_.push_back(FormatCall("PlayVoice", first, last, priority));
}

void RecordingSoundServices::PlayInterfaceSound(int soundId) {
  log_.push_back(FormatCall("PlayInterfaceSound", soundId));
}

// Answers false after logging, whatever the unit and group are, so code that acts only on a true
// answer does not run with this class.
bool RecordingSoundServices::PlayUnitVoice(world::UNITINFO& unit, int group) {
  log_.push_back(FormatCall("PlayUnitVoice", unit.id, group));
  return false;
}

void RecordingNetServices::SendUnitCancelMovePacket(world::UNITINFO& unit, bool arrived) {
  log_.push_back(FormatCall("SendUnitCancelMovePacket", unit.id, arrived ? 1 : 0));
}

void RecordingNetServices::SendUnitEmergencyStopPacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitEmergencyStopPacket", unit.id));
}

void RecordingNetServices::SendUnitPositionPacket(world::UNITINFO& unit, int type) {
  log_.push_back(FormatCall("SendUnitPositionPacket", unit.id, type));
}

void RecordingNetServices::SendUnitEnterPacket(world::UNITINFO& unit, world::UNITINFO& carrier) {
  log_.push_back(FormatCall("SendUnitEnterPacket", unit.id, carrier.id));
}

// The holder may be null and is then logged as -1, so entering and having no holder can be told
// apart in the log.
void RecordingNetServices::SendUnitEnteredPacket(world::UNITINFO& unit, world::UNITINFO* holder,
                                                  int kind) {
  log_.push_back(FormatCall("SendUnitEnteredPacket", unit.id, holder != nullptr ? holder->id : -1, kind));
}

void RecordingNetServices::SendTurnTokenPacket(int team, bool fired, int32_t counter) {
  log_.push_back(FormatCall("SendTurnTokenPacket", team, fired ? 1 : 0, counter));
}

void RecordingNetServices::SendUnitBuildListPacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitBuildListPacket", unit.id));
}

void RecordingNetServices::SendLayMinePacket(world::UNITINFO& layer, int mineType, int x, int y) {
  log_.push_back(FormatCall("SendLayMinePacket", layer.id, mineType, x, y));
}

// The mine is given by type and square, not by id, in the order SendLayMinePacket uses: layer 12
// laying and then removing type 3 on (4, 5) logs 12, 3, 4, 5 both times. The mine's fields are
// read here, so it must still exist.
void RecordingNetServices::SendRemoveMinePacket(world::UNITINFO& layer, world::UNITINFO& mine) {
  log_.push_back(FormatCall("SendRemoveMinePacket", layer.id, mine.unit_type, mine.grid_x, mine.grid_y));
}

void RecordingNetServices::SendSaveGamePacket(const char* fileName, const char* description) {
  log_.push_back(FormatCall("SendSaveGamePacket", fileName, description));
}

// Joins the ids into one argument with single spaces: 4, 7 and 9 give "4 7 9", and an empty group
// gives an empty text. The order is that of the list, so an expected line must follow it.
void RecordingNetServices::SendGroupResumePacket(const std::vector<uint16_t>& unitIds) {
  std::ostringstream ids;
  for (size_t i = 0; i < unitIds.size(); ++i) {
    ids << (i == 0 ? "" : " ") << unitIds[i];
  }
  log_.push_back(FormatCall("SendGroupResumePacket", ids.str()));
}

// Returns at once in spite of the name, as do SendSyncMarkerAndWait and SendEndTurnAndWait, so a
// test without other players does not hang here.
void RecordingNetServices::SendIdleSyncMarkerAndWait() { log_.push_back(FormatCall("SendIdleSyncMarkerAndWait")); }

void RecordingNetServices::SendSyncMarkerAndWait() {
  log_.push_back(FormatCall("SendSyncMarkerAndWait"));
}

void RecordingNetServices::SendBytePacket(int type, int id, int value) {
  log_.push_back(FormatCall("SendBytePacket", type, id, value));
}

void RecordingNetServices::SendEndTurnAndWait(int team, bool leaving) {
  log_.push_back(FormatCall("SendEndTurnAndWait", team, leaving ? 1 : 0));
}

void RecordingNetServices::SendUnitTeamPacket(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SendUnitTeamPacket", unit.id));
}

// Nothing is received or handled, so a loop that calls this until some state changes needs the
// test to bring that change about in another way.
void RecordingNetServices::RunRemoteStateMachine() {
  log_.push_back(FormatCall("RunRemoteStateMachine"));
}

}  // namespace testing_support

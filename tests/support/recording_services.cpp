// The recording fakes of the world model's services.
#include "tests/support/recording_services.h"

#include "world/point.h"
#include "world/screen_state.h"
#include "world/unit.h"

namespace testing_support {
namespace {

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
    if (call.size() > name.size() && call.starts_with(name) && call[name.size()] == '(') {
      calls.push_back(call);
    }
  }
  return calls;
}

void RecordingGameFlowServices::InitThreatMap(int team) {
  log_.push_back(FormatCall("InitThreatMap", team));
}

void RecordingGameFlowServices::SetUnitTypeTables(world::UNITINFO& unit) {
  log_.push_back(FormatCall("SetUnitTypeTables", unit.unit_type));
  unit.sound_table = world::UnitTypes[unit.unit_type].sound_table;
}

bool RecordingGameFlowServices::IsLineOfFireClear(uint32_t from, int16_t fromHeight, uint32_t to,
                                                  int16_t toHeight, int type) {
  return lineOfFire ? lineOfFire(from, fromHeight, to, toHeight, type) : true;
}

void RecordingGameFlowServices::UpdateUnitScanMaps(world::UNITINFO& unit, bool add) {
  log_.push_back(FormatCall("UpdateUnitScanMaps", unit.id, add ? 1 : 0));
}

void RecordingGameFlowServices::DestroyUnitObject(world::UNITINFO& unit) {
  log_.push_back(FormatCall("DestroyUnitObject", unit.id));
  if (destroyUnit) {
    destroyUnit(unit);
  }
}

bool RecordingGameFlowServices::HasWorkLeftThisTurn(world::UNITINFO& unit) { return workLeft ? workLeft(unit) : false; }

void RecordingGameFlowServices::CancelPathRequestsForUnit(world::UNITINFO& unit) {
  log_.push_back(FormatCall("CancelPathRequestsForUnit", unit.id));
}

void RecordingGameFlowServices::QueueUnitForReaction(world::UNITINFO& unit) {
  log_.push_back(FormatCall("QueueUnitForReaction", unit.id));
}
world::UNITINFO* RecordingGameFlowServices::CreateUnitAt(int type, int team, int x, int y, world::UNITINFO* /*parent*/) {
  log_.push_back(FormatCall("CreateUnitAt", type, team, x, y));
  return nullptr;
}

void RecordingGameFlowServices::ResetUnitUpdateLists() { log_.push_back(FormatCall("ResetUnitUpdateLists")); }

void RecordingGameFlowServices::ResetVictoryStatistics() { log_.push_back(FormatCall("ResetVictoryStatistics")); }

int16_t RecordingScreenServices::GetUpgradeCost(int team, int type, int attribute) {
  return upgradeCost ? upgradeCost(team, type, attribute) : int16_t{1};
}

void RecordingScreenServices::ClearMessageLogs() { log_.push_back(FormatCall("ClearMessageLogs")); }

void RecordingScreenServices::DrawScreenBackground(int resource) {
  log_.push_back(FormatCall("DrawScreenBackground", resource));
}

std::unique_ptr<world::LoadProgress> RecordingScreenServices::OpenLoadBar(const char* caption) {
  log_.push_back(FormatCall("OpenLoadBar", caption));
  return std::make_unique<RecordingLoadBar>(log_, loadBarPercents);
}

void RecordingScreenServices::BuildShadedColorTables(const uint8_t* palette) {
  log_.push_back(FormatCall("BuildShadedColorTables"));
  for (size_t i = 0; i < fullBrightness.size(); ++i) {
    const uint8_t* rgb = palette + 3 * i;
    fullBrightness[i] = static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | rgb[2] >> 3);
  }
}

void RecordingScreenServices::FreeTileShading() { log_.push_back(FormatCall("FreeTileShading")); }

void RecordingScreenServices::AllocTileShading() { log_.push_back(FormatCall("AllocTileShading")); }

void RecordingScreenServices::RefreshTeamTotalsPanel() { log_.push_back(FormatCall("RefreshTeamTotalsPanel")); }

void RecordingScreenServices::ForgetGroupHotkey(core::SmartList* group) {
  log_.push_back(FormatCall("ForgetGroupHotkey"));
  for (core::SmartList*& slot : world::GameScreenState().GroupHotkeySlots) {
    if (slot == group) {
      slot = nullptr;
    }
  }
}

void RecordingScreenServices::InvalidateMapView() { log_.push_back(FormatCall("InvalidateMapView")); }

void RecordingScreenServices::InvalidateMapRect(const platform::Rect& rect, int height) {
  log_.push_back(FormatCall("InvalidateMapRect", rect.left, rect.top, rect.right, rect.bottom, height));
}

void RecordingScreenServices::DrawMapLabel(int x, int y, int height, int size, const char* text,
                                           world::MapLabelColour colour) {
  const char* colourName = colour == world::MapLabelColour::kGold ? "gold" : "material";
  log_.push_back(FormatCall("DrawMapLabel", x, y, height, size, text, colourName));
}

void RecordingScreenServices::StoreTeamScreenState(int team) {
  log_.push_back(FormatCall("StoreTeamScreenState", team));
}

void RecordingScreenServices::ResetGameScreen(int layout) { log_.push_back(FormatCall("ResetGameScreen", layout)); }

void RecordingScreenServices::ShowMessage(const char* text) { log_.push_back(FormatCall("ShowMessage", text)); }

void RecordingAiServices::ClearPurchaseList(int team) {
  log_.push_back(FormatCall("ClearPurchaseList", team));
}

void RecordingAiServices::ClearUnitCounts(int team) {
  log_.push_back(FormatCall("ClearUnitCounts", team));
  unitCounts[team] = 0;
}

void RecordingAiServices::AddUnitCount(int team, int /*type*/) { ++unitCounts[team]; }

void RecordingAiServices::PlanComputerUpgrades(int team) {
  log_.push_back(FormatCall("PlanComputerUpgrades", team));
  if (planUpgrades) {
    planUpgrades(team);
  }
}

bool RecordingAiServices::CheckDepositSite(int type, int team, int x, int y) {
  return depositSite ? depositSite(type, team, x, y) : AiServices::CheckDepositSite(type, team, x, y);
}

void RecordingAiServices::QueueMoveFinished(world::UNITINFO& unit, bool urgent) {
  log_.push_back(FormatCall("QueueMoveFinished", unit.id, urgent ? 1 : 0));
}

void RecordingAiServices::QueueRetreatCheck(world::UNITINFO& unit) {
  log_.push_back(FormatCall("QueueRetreatCheck", unit.id));
}

void RecordingAiServices::UpdateThreatRecord(world::UNITINFO& unit, uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("UpdateThreatRecord", unit.id, at.x, at.y, team));
}

void RecordingAiServices::MarkAISquareMineChecked(uint32_t square, int team) {
  const world::Point at = world::UnpackSquare(square);
  log_.push_back(FormatCall("MarkAISquareMineChecked", at.x, at.y, team));
}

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

}  // namespace testing_support

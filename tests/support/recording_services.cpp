// The recording fakes of the world model's services.
#include "tests/support/recording_services.h"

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

void RecordingScreenServices::ForgetGroupHotkey(core::SmartList* /*group*/) {
  log_.push_back(FormatCall("ForgetGroupHotkey"));
}

void RecordingAiServices::ClearPurchaseList(int team) {
  log_.push_back(FormatCall("ClearPurchaseList", team));
}

void RecordingAiServices::ClearUnitCounts(int team) {
  log_.push_back(FormatCall("ClearUnitCounts", team));
}

void RecordingAiServices::PlanComputerUpgrades(int team) {
  log_.push_back(FormatCall("PlanComputerUpgrades", team));
  if (planUpgrades) {
    planUpgrades(team);
  }
}

bool RecordingAiServices::CheckDepositSite(int type, int team, int x, int y) {
  return depositSite ? depositSite(type, team, x, y) : AiServices::CheckDepositSite(type, team, x, y);
}

void RecordingNetServices::SendTeamStatusPacket(int team) {
  log_.push_back(FormatCall("SendTeamStatusPacket", team));
}

void RecordingNetServices::SendUnitValuesPacket(int team, int type) {
  log_.push_back(FormatCall("SendUnitValuesPacket", team, type));
}

}  // namespace testing_support

// The recording fakes of the world model's services.
#include "tests/support/recording_services.h"

namespace testing_support {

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

int16_t RecordingScreenServices::GetUpgradeCost(int team, int type, int attribute) {
  return upgradeCost ? upgradeCost(team, type, attribute) : int16_t{1};
}

void RecordingScreenServices::ClearMessageLogs() { log_.push_back(FormatCall("ClearMessageLogs")); }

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

void RecordingNetServices::SendTeamStatusPacket(int team) {
  log_.push_back(FormatCall("SendTeamStatusPacket", team));
}

void RecordingNetServices::SendUnitValuesPacket(int team, int type) {
  log_.push_back(FormatCall("SendUnitValuesPacket", team, type));
}

}  // namespace testing_support

// Scenario and campaign mission names.
#include "game/mission_names.h"

#include <algorithm>

namespace game {
namespace {

constexpr const char* kScenarioNames[kScenarioCount] = {
    "Scenario 1", "Scenario 2", "Scenario 3", "Scenario 4",  "Scenario 5",  "Scenario 6",
    "Scenario 7", "Scenario 8", "Scenario 9", "Scenario 10", "Scenario 11", "Scenario 12",
};

constexpr const char* kCampaignMissionNames[kCampaignCount][kMissionsPerCampaign] = {
    {"Campaign 1, Mission 1", "Campaign 1, Mission 2", "Campaign 1, Mission 3",
     "Campaign 1, Mission 4", "Campaign 1, Mission 5", "Campaign 1, Mission 6",
     "Campaign 1, Mission 7", "Campaign 1, Mission 8", "Campaign 1, Mission 9"},
    {"Campaign 2, Mission 1", "Campaign 2, Mission 2", "Campaign 2, Mission 3",
     "Campaign 2, Mission 4", "Campaign 2, Mission 5", "Campaign 2, Mission 6",
     "Campaign 2, Mission 7", "Campaign 2, Mission 8", "Campaign 2, Mission 9"},
    {"Campaign 3, Mission 1", "Campaign 3, Mission 2", "Campaign 3, Mission 3",
     "Campaign 3, Mission 4", "Campaign 3, Mission 5", "Campaign 3, Mission 6",
     "Campaign 3, Mission 7", "Campaign 3, Mission 8", "Campaign 3, Mission 9"},
    {"Campaign 4, Mission 1", "Campaign 4, Mission 2", "Campaign 4, Mission 3",
     "Campaign 4, Mission 4", "Campaign 4, Mission 5", "Campaign 4, Mission 6",
     "Campaign 4, Mission 7", "Campaign 4, Mission 8", "Campaign 4, Mission 9"},
};

}  // namespace

int CampaignOfMissionCode(int code) { return std::clamp(code / 10 - 1, 0, kCampaignCount - 1); }

int MissionOfMissionCode(int code) { return std::max(code % 10 - 1, 0); }

const char* ScenarioName(int scenario) {
  return scenario >= 0 && scenario < kScenarioCount ? kScenarioNames[scenario] : nullptr;
}

const char* CampaignMissionName(int campaign, int mission) {
  if (campaign < 0 || campaign >= kCampaignCount || mission < 0 ||
      mission >= kMissionsPerCampaign) {
    return nullptr;
  }
  return kCampaignMissionNames[campaign][mission];
}

}  // namespace game

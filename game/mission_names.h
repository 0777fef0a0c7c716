// The names under which scenario and campaign games are listed: a scenario save shows the name of
// its scenario, a campaign save the title of its mission; and the mission codes that number the
// campaign missions (tens digit the campaign, units digit the mission, both from 1).
#pragma once

namespace game {

constexpr int kScenarioCount = 12;
constexpr int kCampaignCount = 4;
constexpr int kMissionsPerCampaign = 9;

// The titles of the campaigns' missions, by campaign and mission.
extern const char* const MissionTitles[kCampaignCount][kMissionsPerCampaign];

// The tens digit minus 1, held to 0 to 3.
int CampaignOfMissionCode(int code);
// The units digit minus 1, at least 0.
int MissionOfMissionCode(int code);

// Scenario 0 to 11's name; null for any other number.
const char* ScenarioName(int scenario);
// The title of a campaign's mission; null outside the four campaigns of nine missions.
const char* CampaignMissionName(int campaign, int mission);

}  // namespace game

// Scenario names and campaign mission titles.
#include "game/mission_names.h"

#include <algorithm>

namespace game {
namespace {

// The stand-alone missions of the list, by number less one.
constexpr const char* kScenarioNames[kScenarioCount] = {
    "First Landing", "Twin Rivers",    "Hold the Ridge", "Gold Rush",
    "Night Raid",    "Island Hopping", "Iron Curtain",   "Carry Off",
    "Last Stand",    "Swamp Fever",    "Deep Strike",    "The Long March",
};

}  // namespace

// Rows are campaigns and columns are missions, both counted from 0, the form that the two code
// functions below return. Code 23 gives campaign 1 and mission 2, "Superior Elevation".
const char* const MissionTitles[kCampaignCount][kMissionsPerCampaign] = {
    {"Growing Pains", "Welcome to the Neighborhood", "Island Fortress", "Economic Pressure",
     "Unexpected Eyes", "Standard Bug Hunts", "Situational Awareness", "The Hounds of War",
     "Not So Friendly Fire"},
    {"1001001 SOS", "Wave-lengths", "Superior Elevation", "Fiery Painful Death",
     "Mopping the Floors", "Moonrise Flight", "Necessary Adjustments", "Keep on Trucking",
     "Take down that Shield!"},
    {"A Hard, Cold Rock...", "...Is a Lousy Place to Die", "Opening a Doorway", "Landing Earth",
     "Rosie the Riveter Would be Proud", "Mission of Mercy", "Take the Chunnel Instead",
     "The Transition Between...", "...Light and Darkness"},
    {"Spawning Room", "Blooding Sheevat-untypes", "Mating Season", "Generation Null",
     "Terror on the Water", "Trampling Around", "Mountain Top", "Cancerous Growth",
     "A Four-Clawed War"},
};

// The clamp turns any code into a valid row: 5 gives 0 - 1 = -1, held to 0, and 73 gives 6, held
// to 3.
int CampaignOfMissionCode(int code) { return std::clamp(code / 10 - 1, 0, kCampaignCount - 1); }

// No upper limit is needed, as a units digit of 9 gives 8, the last column. Codes 20 and 21 both
// give mission 0.
int MissionOfMissionCode(int code) { return std::max(code % 10 - 1, 0); }

const char* ScenarioName(int scenario) {
  return scenario >= 0 && scenario < kScenarioCount ? kScenarioNames[scenario] : nullptr;
}

// Takes numbers from 0, not a mission code, and refuses a bad one where the code functions would
// clamp it, so a caller must be ready for null.
const char* CampaignMissionName(int campaign, int mission) {
  if (campaign < 0 || campaign >= kCampaignCount || mission < 0 ||
      mission >= kMissionsPerCampaign) {
    return nullptr;
  }
  return MissionTitles[campaign][mission];
}

}  // namespace game

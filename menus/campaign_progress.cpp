// Campaign progress in the settings.
#include "menus/campaign_progress.h"

#include <algorithm>
#include <cstdio>

#include "core/settings.h"
#include "game/mission_names.h"
#include "game/victory/mission_goals.h"

namespace menus {
namespace {

using core::SettingKey;

constexpr int kLastMission = 8;
constexpr int64_t kMaxShownSeconds = 99 * 3600 + 59 * 60 + 59;

bool IsCampaignMissionCode(int code) {
  return code >= kFirstMissionCode && code <= kLastMissionCode;
}

// Progress only moves up, so replaying an early mission leaves a higher value as it is: with 33
// stored, a win of mission 24 brings 25 and changes nothing.
void Raise(SettingKey key, int value) {
  core::Settings& settings = core::GlobalSettings();
  if (settings.GetSettingInt(key) < value) {
    settings.SetSettingInt(key, value);
  }
}

}  // namespace

int16_t& CurrentMissionCode() { return game::MissionNumber(); }

// Relies on the four skipped keys being consecutive values in campaign order; the clamp keeps a
// campaign outside 0 to 3 on the first or last of them.
SettingKey CampaignSkippedKey(int campaign) {
  return static_cast<SettingKey>(static_cast<int>(SettingKey::last_campaign_1_skipped) +
                                 std::clamp(campaign, 0, game::kCampaignCount - 1));
}

SettingKey CampaignProgressKey(int campaign) {
  return campaign == 0 ? SettingKey::current_campaign_1_mission
                       : SettingKey::current_campaign_mission;
}

void AdvanceCampaign(bool skip) {
  int code = CurrentMissionCode();
  if (!IsCampaignMissionCode(code)) {
    return;
  }
  const int campaign = game::CampaignOfMissionCode(code);
  const int mission = game::MissionOfMissionCode(code);
  core::Settings& settings = core::GlobalSettings();
  const SettingKey skipped = CampaignSkippedKey(campaign);
  // A win clears the setting only when it holds this very mission; another skipped mission of the
  // campaign stays recorded.
  if (skip) {
    settings.SetSettingInt(skipped, code);
  } else if (settings.GetSettingInt(skipped) == code) {
    settings.SetSettingInt(skipped, 0);
  }
  ++code;
  Raise(CampaignProgressKey(campaign), code);
  // The second step passes over the units digit 0, which is no mission: winning 19 raises campaign
  // 0's own setting to 20, then the shared one to 21, and 21 is also stored as played last.
  if (mission == kLastMission) {
    ++code;
    Raise(SettingKey::current_campaign_mission, code);
  }
  settings.SetSettingInt(SettingKey::last_campaign_played, code);
  settings.Save();
}

bool IsSkipOffered(int result) {
  const int code = CurrentMissionCode();
  if (result != 2 || code == kLastMissionCode) {
    return false;
  }
  const int skipped =
      core::GlobalSettings().GetSettingInt(CampaignSkippedKey(game::CampaignOfMissionCode(code)));
  // The mission already skipped may be skipped again, since that adds no second skip to the
  // campaign.
  return skipped == 0 || skipped == code;
}

std::string FormatGameTime(int64_t seconds) {
  const int64_t shown = std::clamp<int64_t>(seconds, 0, kMaxShownSeconds);
  char text[48];
  std::snprintf(text, sizeof text, "Total Game Time: %2.2i:%2.2i:%2.2i",
                static_cast<int>(shown / 3600), static_cast<int>(shown / 60 % 60),
                static_cast<int>(shown % 60));
  return text;
}

}  // namespace menus

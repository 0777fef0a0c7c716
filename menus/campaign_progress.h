// Campaign progress, kept in the settings' SETUP section: how far each campaign may be played,
// which mission of each was skipped, and the mission played last; and the running mission's code
// (tens digit the campaign + 1, units digit the mission + 1; a stand-alone mission's list number).
#pragma once

#include <cstdint>
#include <string>

#include "core/setting_keys.h"

namespace menus {

// The first and last campaign mission codes: campaign 0 mission 0, campaign 3 mission 8.
constexpr int kFirstMissionCode = 11;
constexpr int kLastMissionCode = 49;

// The running mission's code, 0 when none: the game's mission number.
int16_t& CurrentMissionCode();

// `last_campaign_1_skipped` .. `last_campaign_4_skipped` for campaign 0 .. 3.
core::SettingKey CampaignSkippedKey(int campaign);
// `current_campaign_1_mission` for campaign 0, `current_campaign_mission` for the others.
core::SettingKey CampaignProgressKey(int campaign);

// After the running campaign mission was won (or skipped, `skip`): the skipped setting of its
// campaign takes the code (skip) or lets go of it (a win of the skipped mission), the progress
// rises to the next mission, past the last one of a campaign also the later campaigns' progress,
// and the next code becomes the one played last; the settings file is saved. Nothing for a code
// that is no campaign mission.
void AdvanceCampaign(bool skip);

// Whether the briefing after a game of `result` (2 lost) offers Skip: not in the very last
// mission, and only while the campaign has no other mission skipped.
bool IsSkipOffered(int result);

// "Total Game Time: HH:MM:SS"; below 0 counts as 0, and from 100 hours on it shows 99:59:59.
std::string FormatGameTime(int64_t seconds);

}  // namespace menus

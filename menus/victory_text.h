// The victory condition and the game's options told in words: the sentence the game screen and
// the preferences dialog show.
#pragma once

#include <string>

#include "core/setting_keys.h"

namespace menus {

// For Capture The Flag (2) the flags to win among `teams` teams: "Hold 3 flags for 2 minutes" (in
// real-time play; "for 10 turns" otherwise), "Capture 3 flags" or "Move 3 flags to your base",
// the number all teams with flag_count 1, else half of them and one; for the other types their
// names. Empty for a type or flag timing outside the tables.
std::string FormatVictoryCondition(int teams, int victoryType);

// An information text of the preferences dialog: `format` ("Play Mode: %s", "Computer
// Player(s): %s", "Game ends when %s %s %s %s %s") filled from the setting `key`.
std::string FormatOptionInfo(const char* format, core::SettingKey key);

}  // namespace menus

// FormatVictoryCondition and the preferences' information texts.
#include "menus/victory_text.h"

#include <cstdio>
#include <span>

#include "core/settings.h"
#include "world/game_flow_state.h"

namespace menus {
namespace {

using core::SettingKey;

// Puts game options into words by using setting values as indices into tables of phrases.
// FormatVictoryCondition gives a short goal with the number of flags worked out from the team
// count, while FormatOptionInfo fills a dialog's format string through Fill. Both look phrases up
// with Label, so a value outside a table yields empty text and not a read past its end. The order
// of the phrases therefore has to match the numbers the settings store.
constexpr const char* kVictoryNames[] = {"Destroy All Enemy Mining Stations",
                                         "Destroy All Enemy Units", "Capture The Flag",
                                         "Kill All Animals", "Custom Victory Conditions"};
constexpr const char* kPlayModes[] = {"Turn Based", "Simultaneous Moves", "Real Time"};
constexpr const char* kOpponents[] = {"Clueless", "Apprentice", "Average",
                                      "Expert",   "Master",     "God"};
constexpr const char* kFlagCounts[] = {"majority Of ", "all "};
constexpr const char* kFlagTypes[] = {"mobile flags ", "stationary flags "};
constexpr const char* kFlagStarts[] = {"placed at bases", "placed at random"};
constexpr const char* kFlagTimes[] = {"are captured and held For 2 Minutes.", "are captured.",
                                      "are captured and return to Base."};
constexpr int kCaptureTheFlag = 2;

int Setting(SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

// The label of a setting's value; "" for a value outside the table.
const char* Label(std::span<const char* const> labels, int value) {
  return value >= 0 && value < static_cast<int>(labels.size()) ? labels[value] : "";
}

// Passes five strings whatever the format holds; printf functions ignore surplus arguments, so
// "Play Mode: %s" uses just the first. A format must not have more than five places. Text beyond
// 255 characters is cut.
std::string Fill(const char* format, const char* a, const char* b = "", const char* c = "",
                 const char* d = "", const char* e = "") {
  char text[256];
  std::snprintf(text, sizeof text, format, a, b, c, d, e);
  return text;
}

}  // namespace

std::string FormatVictoryCondition(int teams, int victoryType) {
  if (victoryType != kCaptureTheFlag) {
    return Label(kVictoryNames, victoryType);
  }
  // The integer division gives a strict majority: 4 teams need 3 flags and 5 teams also need 3,
  // while flag_count 1 asks for all 4 or 5.
  const int flags = Setting(SettingKey::flag_count) == 1 ? teams : teams / 2 + 1;
  char text[64] = {};
  switch (Setting(SettingKey::flag_time)) {
    case 0:
      std::snprintf(text, sizeof text,
                    world::GameFlow().PlayMode == world::kPlayModeRealTime
                        ? "Hold %i flags for 2 minutes"
                        : "Hold %i flags for 10 turns",
                    flags);
      break;
    case 1:
      std::snprintf(text, sizeof text, "Capture %i flags", flags);
      break;
    case 2:
      std::snprintf(text, sizeof text, "Move %i flags to your base", flags);
      break;
    // The buffer was zeroed, so an unknown timing returns an empty string.
    default:
      break;
  }
  return text;
}

std::string FormatOptionInfo(const char* format, SettingKey key) {
  switch (key) {
    case SettingKey::play_mode:
      return Fill(format, Label(kPlayModes, Setting(key)));
    case SettingKey::opponent:
      return Fill(format, Label(kOpponents, Setting(key)));
    case SettingKey::victory_type:
      if (core::CurrentVictoryType == kCaptureTheFlag) {
        // The arguments follow the order of the sentence: victory name, how many flags, which
        // kind, where they are placed and what must be done with them.
        return Fill(format, Label(kVictoryNames, Setting(key)),
                    Label(kFlagCounts, Setting(SettingKey::flag_count)),
                    Label(kFlagTypes, Setting(SettingKey::flag_type)),
                    Label(kFlagStarts, Setting(SettingKey::flag_start)),
                    Label(kFlagTimes, Setting(SettingKey::flag_time)));
      }
      // The four places left in the format become empty strings through Fill's defaults.
      return Fill(format, Label(kVictoryNames, Setting(key)));
    default:
      // Other keys return the format as it is, with any %s still in it.
      return format;
  }
}

}  // namespace menus

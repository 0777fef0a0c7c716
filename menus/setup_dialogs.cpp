// The setup and preferences dialogs' tables, and opening them.
#include <array>

#include "menus/option_dialog.h"

namespace menus {
namespace {

using core::SettingKey;
using enum OptionItemType;

// Describes two option dialogs as tables of rows and opens them. The setup table is written out in
// full, while the preferences table is assembled at compile time by MakePreferences from smaller
// tables of toggles and sliders. Each row names the setting it belongs to, so a slider and its two
// arrows are tied together by sharing a key. The open functions pass a table and a window number
// to an OptionDialog, set it up and then run it.
constexpr int kSetupWindow = 3347;        // "SCRNMNUE"
constexpr int kPreferencesWindow = 3348;  // "SCRNMNUR"

// The arrow rows carry 0, 0 where their slider has its range, so the limits 0 to 100 stand on the
// slider rows alone.
constexpr OptionItem kSetupItems[] = {
    {kOptionSection, 0, 0, 0, 0, -1, nullptr, 0, SettingKey::SETUP, 0, 0},
    {kOptionSlider, 102, 109, 244, 124, -1, "Music Volume", 5, SettingKey::music_level, 0, 100},
    {kOptionSlider, 102, 173, 244, 188, -1, "FX Volume", 5, SettingKey::fx_sound_level, 0, 100},
    {kOptionSlider, 102, 242, 244, 257, -1, "Voice Volume", 5, SettingKey::voice_level, 0, 100},
    {kOptionToggle, 381, 85, 0, 0, 1126, "Disable Music", 5, SettingKey::disable_music, 0, 1},
    {kOptionToggle, 381, 149, 0, 0, 1128, "Disable FX", 5, SettingKey::disable_fx, 0, 1},
    {kOptionToggle, 381, 213, 0, 0, 1130, "Disable Voice", 5, SettingKey::disable_voice, 0, 1},
    {kOptionToggle, 381, 277, 0, 0, 1132, "Enhanced graphics\n(requires 16MB)", 5,
     SettingKey::enhanced_graphics, 0, 1},
    {kOptionToggle, 90, 278, 0, 0, 1124, "Auto-Save Enabled", 5, SettingKey::auto_save, 0, 1},
    {kOptionText, 88, 376, 262, 388, -1, "Player Name:", 5, SettingKey::player_name, 0, 0},
    {kOptionArrowUp, 254, 109, 0, 0, 1134, nullptr, 0, SettingKey::music_level, 0, 0},
    {kOptionArrowDown, 78, 108, 0, 0, 1136, nullptr, 0, SettingKey::music_level, 0, 0},
    {kOptionArrowUp, 254, 173, 0, 0, 1138, nullptr, 0, SettingKey::fx_sound_level, 0, 0},
    {kOptionArrowDown, 77, 172, 0, 0, 1140, nullptr, 0, SettingKey::fx_sound_level, 0, 0},
    {kOptionArrowUp, 254, 242, 0, 0, 1142, nullptr, 0, SettingKey::voice_level, 0, 0},
    {kOptionArrowDown, 77, 241, 0, 0, 1144, nullptr, 0, SettingKey::voice_level, 0, 0},
};

struct PreferenceToggle {
  const char* label;
  SettingKey key;
};
// Paired by index with kToggleY. MakePreferences copies exactly ten of each, so another toggle
// needs an entry in both tables, a higher loop bound and new indices for the rows that follow.
constexpr PreferenceToggle kToggles[] = {
    {"Disable Music", SettingKey::disable_music},
    {"Disable FX", SettingKey::disable_fx},
    {"Disable Voice", SettingKey::disable_voice},
    {"Enable Auto-Save", SettingKey::auto_save},
    {"Click to Scroll", SettingKey::click_scroll},
    {"Track Selected Unit", SettingKey::follow_unit},
    {"Auto-Select Next Unit", SettingKey::auto_select},
    {"Pause When Unit Selected", SettingKey::pause_on_select},
    {"Pause When Enemy Sighted", SettingKey::enemy_halt},
    {"Animate Effects", SettingKey::effects},
};
// The gaps between rows vary from 27 to 29, so the positions are listed and not computed.
constexpr int kToggleY[] = {84, 113, 142, 170, 198, 225, 252, 279, 308, 337};

struct PreferenceSlider {
  int top;
  int bottom;
  const char* label;
  SettingKey key;
  int16_t minimum;
  int16_t maximum;
};
// In the order of their rows in the dialog table. Unlike the volumes, the two speeds do not start
// at 0: scrolling runs from 4 to 64 and the game from 1 to 20.
constexpr PreferenceSlider kSliders[] = {
    {110, 129, "Music Volume", SettingKey::music_level, 0, 100},
    {167, 185, "FX Volume", SettingKey::fx_sound_level, 0, 100},
    {222, 240, "Voice Volume", SettingKey::voice_level, 0, 100},
    {277, 295, "Scroll Speed", SettingKey::quick_scroll, 4, 64},
    {331, 356, "Game Speed", SettingKey::game_speed, 1, 20},
};
// The arrows are placed from these two edges as well: up arrows at 234 + 10 = 244, down arrows at
// 92 - 24 = 68.
constexpr int kSliderLeft = 92;
constexpr int kSliderRight = 234;

// Fills all 32 places by fixed index: 0 the section, 1 to 5 sliders, 6 to 15 toggles, 16 the name,
// 17 and 18 the times, 19 to 21 information texts, 22 to 31 arrows. An index left out would stay a
// zeroed row, and one used twice would lose the earlier row.
constexpr std::array<OptionItem, 32> MakePreferences() {
  std::array<OptionItem, 32> items{};
  items[0] = {kOptionSection, 0, 0, 0, 0, -1, nullptr, 0, SettingKey::SETUP, 0, 0};
  for (int n = 0; n < 5; ++n) {
    const PreferenceSlider& slider = kSliders[n];
    items[1 + n] = {kOptionSlider, kSliderLeft, slider.top, kSliderRight,   slider.bottom, -1,
                    slider.label,  5,           slider.key, slider.minimum, slider.maximum};
    // Up beside the track's right end, down beside its left one.
    items[22 + 2 * n] = {kOptionArrowUp,
                         kSliderRight + 10,
                         slider.top,
                         0,
                         0,
                         1100 + 4 * n,
                         nullptr,
                         0,
                         slider.key,
                         0,
                         0};
    // Arrows interleave, up on even and down on odd places: the last slider, n = 4, gets 30 and 31
    // with the numbers 1116 and 1118.
    items[23 + 2 * n] = {kOptionArrowDown,
                         kSliderLeft - 24,
                         slider.top,
                         0,
                         0,
                         1102 + 4 * n,
                         nullptr,
                         0,
                         slider.key,
                         0,
                         0};
  }
  for (int n = 0; n < 10; ++n) {
    // Numbers step by two from 1080 to 1098, which ends just below the arrows' 1100.
    items[6 + n] = {kOptionToggle,     337, kToggleY[n],     0, 0, 1080 + 2 * n,
                    kToggles[n].label, 5,   kToggles[n].key, 0, 1};
  }
  items[16] = {kOptionText, 326, 46, 500, 59, -1, "Player Name:", 5, SettingKey::player_name, 0, 0};
  items[17] = {kOptionNumber, 495, 371, 569, 383, -1, "Turn Time:", 5, SettingKey::timer, 0, 32767};
  items[18] = {kOptionNumber,       495, 403,  569, 415, -1, "End Turn Time:", 5,
               SettingKey::endturn, 0,   32767};
  items[19] = {kOptionInfo, 35, 395, 300, 410, -1, "Play Mode: %s", 5, SettingKey::play_mode, 0, 0};
  items[20] = {kOptionInfo,          35, 410, 300, 425, -1, "Computer Player(s): %s", 5,
               SettingKey::opponent, 0,  0};
  // FormatOptionInfo fills the five places: the victory name and four flag phrases for Capture The
  // Flag, the name and four empty strings otherwise.
  items[21] = {kOptionInfo,
               35,
               425,
               300,
               466,
               -1,
               "Game ends when %s %s %s %s %s",
               5,
               SettingKey::victory_type,
               0,
               0};
  return items;
}
// Being constexpr, the table is built by the compiler, and an index past the 32 places would fail
// the build.
constexpr std::array<OptionItem, 32> kPreferencesItems = MakePreferences();

}  // namespace

// The spans refer to arrays of static storage, so callers may keep them for as long as the program
// runs.
std::span<const OptionItem> SetupItems() { return kSetupItems; }
std::span<const OptionItem> PreferencesItems() { return kPreferencesItems; }

// Passes -1 where OpenPreferencesMenu passes a team.
void OpenSetupMenu() {
  OptionDialog dialog(SetupItems(), kSetupWindow, -1);
  dialog.SetupOptionDialog();
  dialog.RunOptionDialog();
}

void OpenPreferencesMenu(int team) {
  OptionDialog dialog(PreferencesItems(), kPreferencesWindow, team);
  dialog.SetupOptionDialog();
  dialog.RunOptionDialog();
}

}  // namespace menus

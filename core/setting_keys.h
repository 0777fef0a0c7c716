// The settings key table: every section and key of the settings file with its kind and default.
// A SettingKey is an index into it; the numbers are part of saved games and never change.
#pragma once

#include <cstdint>

namespace core {

// Each section and key of the settings file gets a fixed number here, which indexes both
// kSettingKeys and the cached integers in Settings. A section's extent is not stored. SectionOf
// walks back from a key to the entry that heads it, and SectionEnd walks forward to the next
// section, so position alone decides where a key belongs. The kind bits then select how a value is
// parsed, cached and laid out in a saved game.
enum class SettingKey : int32_t {
  // SectionOf stops at index 0 without testing its kind, so a section has to stand first.
  DEBUG = 0,
  debug = 1,
  all_visible = 2,
  disable_fire = 3,
  quick_build = 4,
  exclude_range = 5,
  proximity_range = 6,
  log_file_debug = 7,
  water_fx_on = 8,
  raw_normal_low = 9,
  raw_normal_high = 10,
  raw_concentrate_low = 11,
  raw_concentrate_high = 12,
  raw_concentrate_seperation = 13,
  raw_concentrate_diffusion = 14,
  gold_normal_low = 15,
  gold_normal_high = 16,
  gold_concentrate_low = 17,
  gold_concentrate_high = 18,
  gold_concentrate_seperation = 19,
  gold_concentrate_diffusion = 20,
  mixed_resource_seperation = 21,
  min_resources = 22,
  max_resources = 23,
  attack_factor = 24,
  shots_factor = 25,
  range_factor = 26,
  shield_factor = 27,
  armor_factor = 28,
  hits_factor = 29,
  speed_factor = 30,
  scan_factor = 31,
  cost_factor = 32,
  steal_percent = 33,
  disable_percent = 34,
  max_percent = 35,
  step_percent = 36,
  repair_turns = 37,
  alien_seperation = 38,
  alien_unit_value = 39,
  red_strategy = 40,
  green_strategy = 41,
  blue_strategy = 42,
  gray_strategy = 43,
  yellow_strategy = 44,
  magenta_strategy = 45,

  SETUP = 46,
  install_level = 47,
  player_name = 48,
  password = 49,
  player_clan = 50,
  music_level = 51,
  fx_sound_level = 52,
  voice_level = 53,
  disable_music = 54,
  disable_fx = 55,
  disable_voice = 56,
  auto_save = 57,
  game_file_number = 58,
  game_file_type = 59,
  demo_turns = 60,
  enhanced_graphics = 61,
  current_campaign_1_mission = 62,
  current_campaign_mission = 63,
  last_campaign_played = 64,
  last_campaign_1_skipped = 65,
  last_campaign_2_skipped = 66,
  last_campaign_3_skipped = 67,
  last_campaign_4_skipped = 68,

  OPTIONS = 69,
  world = 70,
  timer = 71,
  endturn = 72,
  pause_max_time = 73,
  start_gold = 74,
  play_mode = 75,
  // WriteSettingsSection puts CurrentVictoryType here while it writes a section and then restores
  // the player's choice.
  victory_type = 76,
  flag_type = 77,
  flag_start = 78,
  flag_count = 79,
  flag_time = 80,
  opponent = 81,
  raw_resource = 82,
  gold_resource = 83,
  alien_life = 84,
  line_of_sight = 85,

  // For OPTIONS, SectionEnd starts at 70 and stops here at 86, which gives sixteen keys. One more
  // key before this entry would lengthen that section in saved games.
  PREFERENCES = 86,
  remember_password = 87,
  effects = 88,
  click_scroll = 89,
  quick_scroll = 90,
  game_speed = 91,
  follow_unit = 92,
  auto_select = 93,
  enemy_halt = 94,
  pause_on_select = 95,

  MODEM = 96,
  modem_port = 97,
  modem_baud = 98,
  modem_init = 99,
  modem_phone = 100,
  modem_phone_name1 = 101,
  modem_phone_number1 = 102,
  modem_phone_name2 = 103,
  modem_phone_number2 = 104,
  modem_phone_name3 = 105,
  modem_phone_number3 = 106,
  modem_phone_name4 = 107,
  modem_phone_number4 = 108,
  modem_phone_name5 = 109,
  modem_phone_number5 = 110,
  modem_phone_name6 = 111,
  modem_phone_number6 = 112,
  modem_phone_name7 = 113,
  modem_phone_number7 = 114,
  modem_phone_name8 = 115,
  modem_phone_number8 = 116,
  modem_phone_name9 = 117,
  modem_phone_number9 = 118,
  modem_phone_name10 = 119,
  modem_phone_number10 = 120,

  TEAMS = 121,
  red_team_name = 122,
  green_team_name = 123,
  blue_team_name = 124,
  gray_team_name = 125,
  yellow_team_name = 126,
  magenta_team_name = 127,
  red_team_player = 128,
  green_team_player = 129,
  blue_team_player = 130,
  gray_team_player = 131,
  yellow_team_player = 132,
  magenta_team_player = 133,
  red_team_clan = 134,
  green_team_clan = 135,
  blue_team_clan = 136,
  gray_team_clan = 137,
  yellow_team_clan = 138,
  magenta_team_clan = 139,

  DIGITAL = 140,
  Channels_Reversed = 141,
};

// One more than the last key, 141. It also sizes the value cache and is the bound that IsKey
// checks.
inline constexpr int32_t kSettingKeyCount = 142;

// Kinds of entry.
inline constexpr uint8_t kSettingSection = 1;
// The kinds are separate bits because the code tests them with masks, two at once in
// DefaultSettingInt.
inline constexpr uint8_t kSettingInteger = 2;
// String values are not cached: they are read from the file's text each time.
inline constexpr uint8_t kSettingString = 4;

// A key belongs to the nearest section entry before it. The table order is the order of the
// lines in the default file and of the values in saved games.
struct SettingKeyEntry {
  // Lookups in the file go by this spelling, so after a rename an existing line is no longer found
  // and an integer falls back to its default.
  const char* name;
  // Copied as it stands into a new file. For integers, DefaultNumber takes text starting with "0x"
  // as hexadecimal and other text as decimal, so "0x1F" gives 31.
  const char* defaultText;  // empty for sections
  uint8_t flags;
};

// Entry i has to describe the key numbered i. Too few initialisers still compile and leave null
// names at the end.
extern const SettingKeyEntry kSettingKeys[kSettingKeyCount];

}  // namespace core

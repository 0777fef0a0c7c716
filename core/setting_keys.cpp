// The built-in settings table; names are spelt as the settings file has always spelt them.
#include "core/setting_keys.h"

namespace core {

// clang-format off
const SettingKeyEntry kSettingKeys[kSettingKeyCount] = {
    {"DEBUG", "", kSettingSection},  // 0
    {"debug", "0", kSettingInteger},  // 1
    {"all_visible", "0", kSettingInteger},  // 2
    {"disable_fire", "0", kSettingInteger},  // 3
    {"quick_build", "0", kSettingInteger},  // 4
    {"exclude_range", "3", kSettingInteger},  // 5
    {"proximity_range", "14", kSettingInteger},  // 6
    {"log_file_debug", "0", kSettingInteger},  // 7
    {"water_fx_on", "0", kSettingInteger},  // 8
    {"raw_normal_low", "0", kSettingInteger},  // 9
    {"raw_normal_high", "5", kSettingInteger},  // 10
    {"raw_concentrate_low", "6", kSettingInteger},  // 11
    {"raw_concentrate_high", "12", kSettingInteger},  // 12
    {"raw_concentrate_seperation", "23", kSettingInteger},  // 13
    {"raw_concentrate_diffusion", "6", kSettingInteger},  // 14
    {"gold_normal_low", "0", kSettingInteger},  // 15
    {"gold_normal_high", "0", kSettingInteger},  // 16
    {"gold_concentrate_low", "2", kSettingInteger},  // 17
    {"gold_concentrate_high", "5", kSettingInteger},  // 18
    {"gold_concentrate_seperation", "32", kSettingInteger},  // 19
    {"gold_concentrate_diffusion", "5", kSettingInteger},  // 20
    {"mixed_resource_seperation", "40", kSettingInteger},  // 21
    {"min_resources", "9", kSettingInteger},  // 22
    {"max_resources", "20", kSettingInteger},  // 23
    {"attack_factor", "16", kSettingInteger},  // 24
    {"shots_factor", "16", kSettingInteger},  // 25
    {"range_factor", "8", kSettingInteger},  // 26
    {"shield_factor", "16", kSettingInteger},  // 27
    {"armor_factor", "32", kSettingInteger},  // 28
    {"hits_factor", "32", kSettingInteger},  // 29
    {"speed_factor", "16", kSettingInteger},  // 30
    {"scan_factor", "8", kSettingInteger},  // 31
    {"cost_factor", "8", kSettingInteger},  // 32
    {"steal_percent", "30", kSettingInteger},  // 33
    {"disable_percent", "50", kSettingInteger},  // 34
    {"max_percent", "90", kSettingInteger},  // 35
    {"step_percent", "10", kSettingInteger},  // 36
    {"repair_turns", "10", kSettingInteger},  // 37
    {"alien_seperation", "60", kSettingInteger},  // 38
    {"alien_unit_value", "0", kSettingInteger},  // 39
    {"red_strategy", "random", kSettingString},  // 40
    {"green_strategy", "random", kSettingString},  // 41
    {"blue_strategy", "random", kSettingString},  // 42
    {"gray_strategy", "random", kSettingString},  // 43
    {"yellow_strategy", "random", kSettingString},  // 44
    {"magenta_strategy", "random", kSettingString},  // 45

    {"SETUP", "", kSettingSection},  // 46
    {"install_level", "0", kSettingInteger},  // 47
    {"player_name", "Player 1", kSettingString},  // 48
    {"password", "", kSettingString},  // 49
    {"player_clan", "0", kSettingInteger},  // 50
    {"music_level", "70", kSettingInteger},  // 51
    {"fx_sound_level", "70", kSettingInteger},  // 52
    {"voice_level", "70", kSettingInteger},  // 53
    {"disable_music", "0", kSettingInteger},  // 54
    {"disable_fx", "0", kSettingInteger},  // 55
    {"disable_voice", "0", kSettingInteger},  // 56
    {"auto_save", "1", kSettingInteger},  // 57
    {"game_file_number", "1", kSettingInteger},  // 58
    {"game_file_type", "0", kSettingInteger},  // 59
    {"demo_turns", "0", kSettingInteger},  // 60
    {"enhanced_graphics", "1", kSettingInteger},  // 61
    {"current_campaign_1_mission", "0", kSettingInteger},  // 62
    {"current_campaign_mission", "0", kSettingInteger},  // 63
    {"last_campaign_played", "0", kSettingInteger},  // 64
    {"last_campaign_1_skipped", "0", kSettingInteger},  // 65
    {"last_campaign_2_skipped", "0", kSettingInteger},  // 66
    {"last_campaign_3_skipped", "0", kSettingInteger},  // 67
    {"last_campaign_4_skipped", "0", kSettingInteger},  // 68

    {"OPTIONS", "", kSettingSection},  // 69
    {"world", "0", kSettingInteger},  // 70
    {"timer", "180", kSettingInteger},  // 71
    {"endturn", "45", kSettingInteger},  // 72
    {"pause_max_time", "10000", kSettingInteger},  // 73
    {"start_gold", "150", kSettingInteger},  // 74
    {"play_mode", "1", kSettingInteger},  // 75
    {"victory_type", "0", kSettingInteger},  // 76
    {"flag_type", "0", kSettingInteger},  // 77
    {"flag_start", "0", kSettingInteger},  // 78
    {"flag_count", "0", kSettingInteger},  // 79
    {"flag_time", "0", kSettingInteger},  // 80
    {"opponent", "1", kSettingInteger},  // 81
    {"raw_resource", "1", kSettingInteger},  // 82
    {"gold_resource", "1", kSettingInteger},  // 83
    {"alien_life", "0", kSettingInteger},  // 84
    {"line_of_sight", "1", kSettingInteger},  // 85

    {"PREFERENCES", "", kSettingSection},  // 86
    {"remember_password", "0", kSettingInteger},  // 87
    {"effects", "1", kSettingInteger},  // 88
    {"click_scroll", "0", kSettingInteger},  // 89
    {"quick_scroll", "16", kSettingInteger},  // 90
    {"game_speed", "11", kSettingInteger},  // 91
    {"follow_unit", "0", kSettingInteger},  // 92
    {"auto_select", "0", kSettingInteger},  // 93
    {"enemy_halt", "1", kSettingInteger},  // 94
    {"pause_on_select", "0", kSettingInteger},  // 95

    {"MODEM", "", kSettingSection},  // 96
    {"modem_port", "Port Not Selected", kSettingString},  // 97
    {"modem_baud", "9600", kSettingInteger},  // 98
    {"modem_init", "ATZ", kSettingString},  // 99
    {"modem_phone", "", kSettingString},  // 100
    {"modem_phone_name1", "", kSettingString},  // 101
    {"modem_phone_number1", "", kSettingString},  // 102
    {"modem_phone_name2", "", kSettingString},  // 103
    {"modem_phone_number2", "", kSettingString},  // 104
    {"modem_phone_name3", "", kSettingString},  // 105
    {"modem_phone_number3", "", kSettingString},  // 106
    {"modem_phone_name4", "", kSettingString},  // 107
    {"modem_phone_number4", "", kSettingString},  // 108
    {"modem_phone_name5", "", kSettingString},  // 109
    {"modem_phone_number5", "", kSettingString},  // 110
    {"modem_phone_name6", "", kSettingString},  // 111
    {"modem_phone_number6", "", kSettingString},  // 112
    {"modem_phone_name7", "", kSettingString},  // 113
    {"modem_phone_number7", "", kSettingString},  // 114
    {"modem_phone_name8", "", kSettingString},  // 115
    {"modem_phone_number8", "", kSettingString},  // 116
    {"modem_phone_name9", "", kSettingString},  // 117
    {"modem_phone_number9", "", kSettingString},  // 118
    {"modem_phone_name10", "", kSettingString},  // 119
    {"modem_phone_number10", "", kSettingString},  // 120

    {"TEAMS", "", kSettingSection},  // 121
    {"red_team_name", "Player 1", kSettingString},  // 122
    {"green_team_name", "Player 2", kSettingString},  // 123
    {"blue_team_name", "Player 3", kSettingString},  // 124
    {"gray_team_name", "Player 4", kSettingString},  // 125
    {"yellow_team_name", "Player 5", kSettingString},  // 126
    {"magenta_team_name", "Player 6", kSettingString},  // 127
    {"red_team_player", "1", kSettingInteger},  // 128
    {"green_team_player", "2", kSettingInteger},  // 129
    {"blue_team_player", "0", kSettingInteger},  // 130
    {"gray_team_player", "0", kSettingInteger},  // 131
    {"yellow_team_player", "0", kSettingInteger},  // 132
    {"magenta_team_player", "0", kSettingInteger},  // 133
    {"red_team_clan", "0", kSettingInteger},  // 134
    {"green_team_clan", "0", kSettingInteger},  // 135
    {"blue_team_clan", "0", kSettingInteger},  // 136
    {"gray_team_clan", "0", kSettingInteger},  // 137
    {"yellow_team_clan", "0", kSettingInteger},  // 138
    {"magenta_team_clan", "0", kSettingInteger},  // 139

    {"DIGITAL", "", kSettingSection},  // 140
    {"Channels_Reversed", "0", kSettingInteger},  // 141
};
// clang-format on

}  // namespace core

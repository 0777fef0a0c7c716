// The sample saved game.
#include "tools/sample_save.h"

#include <utility>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/saved_game.h"
#include "os/calendar.h"
#include "tools/game_folder.h"
#include "tools/sample_game.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit_list_files.h"
#include "world/world_map.h"

namespace tools {
namespace {

// The save's stamp comes from the calendar: fixed, the file is the same every time.
constexpr uint32_t kSaveCalendar = 1700000000;
constexpr int kHumanClan = 2;

using core::SettingKey;

// The settings the sample game is set up and saved with: every integer setting at its default
// (the save carries the game's options), a local player with red, the computer with green as the
// aliens, no other team, a custom game. Put back when the object goes.
class SampleGameSettings {
 public:
  SampleGameSettings() {
    for (int key = 0; key < core::kSettingKeyCount; ++key) {
      if ((core::kSettingKeys[key].flags & (core::kSettingSection | core::kSettingString)) == 0) {
        Set(static_cast<SettingKey>(key), core::DefaultSettingInt(static_cast<SettingKey>(key)));
      }
    }
    const std::pair<SettingKey, int32_t> teams[] = {
        {SettingKey::red_team_player, world::kTeamLocalHuman},
        {SettingKey::red_team_clan, kHumanClan},
        {SettingKey::green_team_player, world::kTeamComputer},
        {SettingKey::green_team_clan, world::kAlienClan},
        {SettingKey::blue_team_player, world::kTeamNone},
        {SettingKey::gray_team_player, world::kTeamNone},
        {SettingKey::yellow_team_player, world::kTeamNone},
        {SettingKey::magenta_team_player, world::kTeamNone},
        {SettingKey::game_file_type, 0}};
    for (const auto& [key, value] : teams) {
      Set(key, value);
    }
  }
  ~SampleGameSettings() {
    for (auto kept = kept_.rbegin(); kept != kept_.rend(); ++kept) {
      core::GlobalSettings().SetSettingInt(kept->first, kept->second);
    }
  }

 private:
  void Set(SettingKey key, int32_t value) {
    kept_.emplace_back(key, core::GlobalSettings().SetSettingInt(key, value));
  }

  std::vector<std::pair<SettingKey, int32_t>> kept_;
};

}  // namespace

bool WriteSampleSave(const std::string& folder, std::string* error) {
  const GameFolder game(folder.empty() || folder.back() == '/' ? folder : folder + "/");
  if (game.status() != 0) {
    *error = "cannot open the sample resources in " + folder + " (code " +
             std::to_string(game.status()) + ")";
    return false;
  }
  const os::ScopedFixedCalendar calendar(kSaveCalendar);
  const SampleGameSettings settings;
  SetUpSampleGame(kSampleGameWorld, 0);
  world::TheGameTimer().ResetElapsed(0);
  const bool saved = game::SaveGame("save1.dta", "Sample game", false);
  world::DestroyGameUnits();
  game::ClearGameRecords();
  world::GameFlow() = {};
  world::GameScreenState() = {};
  world::worldMap = {};
  if (!saved) {
    *error = "cannot write " + folder + "/save1.dta";
  }
  return saved;
}

}  // namespace tools

// PlayDemoGame and the settings it keeps.
#include "menus/demo_game.h"

#include <cstdio>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/save_slots.h"
#include "game/session/start_kind.h"
#include "menus/front_end_session.h"

namespace menus {
namespace {

using core::SettingKey;

// The snapshot stores values by position, so its constructor and destructor must walk these lists
// in the same order.
constexpr SettingKey kNumberKeys[] = {
    SettingKey::opponent,       SettingKey::timer,        SettingKey::endturn,
    SettingKey::pause_max_time, SettingKey::play_mode,    SettingKey::line_of_sight,
    SettingKey::start_gold,     SettingKey::raw_resource, SettingKey::gold_resource,
    SettingKey::alien_life,
};
constexpr SettingKey kTextKeys[] = {
    SettingKey::player_name,       SettingKey::red_team_name,  SettingKey::green_team_name,
    SettingKey::blue_team_name,    SettingKey::gray_team_name, SettingKey::yellow_team_name,
    SettingKey::magenta_team_name,
};
constexpr size_t kNameChars = 30;

}  // namespace

DemoSettingsSnapshot::DemoSettingsSnapshot() {
  // A key added to a list needs the matching count in the class raised, or this stops the build.
  static_assert(std::size(kNumberKeys) == kNumbers && std::size(kTextKeys) == kTexts);
  core::Settings& settings = core::GlobalSettings();
  for (int i = 0; i < kNumbers; ++i) {
    numbers_[i] = settings.GetSettingInt(kNumberKeys[i]);
  }
  for (int i = 0; i < kTexts; ++i) {
    char text[kNameChars + 1] = {};
    // Remembers whether the setting could be read, so that the destructor writes no empty text in
    // place of one that was not there.
    hadText_[i] = settings.GetSettingString(kTextKeys[i], text, sizeof text);
    texts_[i] = text;
  }
}

DemoSettingsSnapshot::~DemoSettingsSnapshot() {
  core::Settings& settings = core::GlobalSettings();
  for (int i = 0; i < kNumbers; ++i) {
    settings.SetSettingInt(kNumberKeys[i], numbers_[i]);
  }
  for (int i = 0; i < kTexts; ++i) {
    if (hadText_[i]) {
      settings.SetSettingString(kTextKeys[i], texts_[i]);
    }
  }
}

bool PlayDemoGame(int n) {
  const std::string name = game::SaveFileName(n, game::kSaveDemo);
  // Opened only to see that the demo exists; it is closed again before the session starts, and a
  // missing demo changes no settings.
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    return false;
  }
  std::fclose(file);
  // Must come before the session and live until the return, as its destructor puts the settings
  // back. The file number and type set below are not among the kept ones and stay changed.
  DemoSettingsSnapshot kept;
  core::Settings& settings = core::GlobalSettings();
  settings.SetSettingInt(SettingKey::game_file_number, n);
  settings.SetSettingInt(SettingKey::game_file_type, game::kSaveDemo);
  Session().PlayGameSession(game::kStartLoaded);
  return true;
}

}  // namespace menus

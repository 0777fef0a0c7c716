// The front end on the headless screen with the sample data: the game window bound as screen
// element 0, a fake session that records what the menus start, a fake network front end (no
// network game unless the test says so), the interface sounds heard, the settings put back after
// each test, and input from a script.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "menus/front_end_session.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/window_manager.h"
#include "screen/screen_layout.h"
#include "sound/sound_kind.h"
#include "sound/sound_manager.h"
#include "tests/game/saved_game_fixture.h"
#include "tests/menus/recording_net_front_end.h"
#include "tests/support/input_script.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "world/game_flow_state.h"

namespace menus_test {

// What the menus started: each session with the game file it was to play, and each ending.
class FakeSession : public menus::FrontEndSession {
 public:
  struct Played {
    int startKind;
    int fileType;
    int fileNumber;
  };
  void PlayGameSession(int startKind) override {
    core::Settings& settings = core::GlobalSettings();
    played.push_back({startKind, settings.GetSettingInt(core::SettingKey::game_file_type),
                      settings.GetSettingInt(core::SettingKey::game_file_number)});
    if (duringGame) {
      duringGame();
    }
  }
  void FatalExit(int index) override { exits.push_back(index); }

  std::vector<Played> played;
  std::vector<int> exits;
  std::function<void()> duringGame;
};

class FrontEndTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartWithSampleData();
    core::GlobalSettings().Load();  // a settings file of the defaults, in the test's folder
    window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    ASSERT_GT(window, 0);
    platform::WindowShow(window);
    screen::BindScreenLayouts(window, platform::WindowGetBuffer(window));
    world::InstallServices<menus::FrontEndSession>(&session);
    world::InstallServices<menus::NetFrontEnd>(&netFront);
    sound::GlobalSoundManager().SetRequestObserver([this](const sound::SoundRequest& r) {
      if (r.kind == sound::kSoundInterface) {
        sounds.push_back(r.soundId);
      } else if (r.kind == sound::kSoundMusic) {
        music.push_back(r.soundId);
      }
    });
  }
  void TearDown() override {
    testing_support::StopInputScript();
    sound::GlobalSoundManager().SetRequestObserver(nullptr);
    sound::GlobalSoundManager().StopAll();
    world::InstallServices<menus::NetFrontEnd>(nullptr);
    world::InstallServices<menus::FrontEndSession>(nullptr);
    world::GameFlow() = {};
    core::GlobalSettings().Close();
    WindowSystemTest::TearDown();
  }

  void Script(std::vector<testing_support::InputStep> steps) {
    testing_support::StartInputScript(std::move(steps));
  }
  core::Settings& settings() { return core::GlobalSettings(); }

  game_test::IntegerSettingsKept settingsKept;
  testing_support::TestWorld world;
  os::ScopedVirtualClock clock{1000};
  FakeSession session;
  RecordingNetFrontEnd netFront;
  std::vector<int> sounds;
  std::vector<int> music;
  int window = 0;
};

}  // namespace menus_test

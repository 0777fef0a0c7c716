// The game screen on the headless backend with the sample data set: the game window bound to the
// screen layouts, a clean world and game flow in game state 8, the frame taken down after each
// test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "net/net_state.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/map/spy_cam_view.h"
#include "screen/messages/message_box.h"
#include "screen/screen_layout.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "world/game_flow_state.h"

namespace screen::test_support {

class FrameTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartWithSampleData();
    window = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    ASSERT_GT(window, 0);
    platform::WindowShow(window);
    BindScreenLayouts(window, platform::WindowGetBuffer(window));
    world::GameFlow().GameState = world::kGameStatePlayingTurn;
    net::NetworkGameActive = 0;
  }
  void TearDown() override {
    TheGameScreen().Destroy();
    world::GameFlow() = {};
    TheGameScreen().Reset(0);
    SetSpyCamViewShown(false);
    ClearMessageArea();
    net::NetworkGameActive = 0;
    WindowSystemTest::TearDown();
  }

  // A layout in a play mode, made as when a team's layout is applied.
  void Show(int layout, uint8_t playMode) {
    world::GameFlow().PlayMode = playMode;
    TheGameScreen().ChangeLayout(layout);
  }

  // Where a test writes a picture to look at: QOR2_LOOK_DIR when set, else the test's folder.
  std::filesystem::path LookPath(const std::string& name) const {
    const char* dir = std::getenv("QOR2_LOOK_DIR");
    return (dir != nullptr ? std::filesystem::path(dir) : folder()) / name;
  }

  int window = 0;
  testing_support::TestWorld world;
};

}  // namespace screen::test_support

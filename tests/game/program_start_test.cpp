// The program folder taken from the program's path, and the game window made at start-up.
#include "game/program_start.h"

#include <gtest/gtest.h>

#include "game/background_thread.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"

namespace game {
namespace {

TEST(ProgramFolderFromArgument, OnlyADriveLetterPathNamesAFolder) {
  struct Case {
    const char* argument;
    const char* folder;
  };
  const Case cases[] = {
      {"C:\\GAMES\\QOR2\\QOR2.EXE", "C:\\GAMES\\QOR2\\"},
      {"C:QOR2.EXE", "C:"},
      {"/home/player/qor2/qor2", ""},
      {"qor2", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgramFolderFromArgument(c.argument), c.folder)
        << (c.argument ? c.argument : "null");
  }
}

class StartScreenTest : public testing_support::WindowSystemTest {
 protected:
  void TearDown() override {
    StopBackgroundThread();
    WindowSystemTest::TearDown();
  }
};

TEST_F(StartScreenTest, MakesTheFullScreenGameWindow) {
  ASSERT_EQ(StartScreen(), 0);
  EXPECT_EQ(backend().title(), "Q.O.R.");
  int id = platform::WindowFindAtPoint(320, 240);
  ASSERT_GT(id, 0);
  EXPECT_EQ(platform::WindowGetWidth(id), 640);
  EXPECT_EQ(platform::WindowGetHeight(id), 480);
  EXPECT_NE(BackgroundThreadActive, 0);
  StopBackgroundThread();
  EXPECT_EQ(BackgroundThreadActive, 0);
}

TEST_F(StartScreenTest, AnswersThreeWithoutAScreen) {
  backend().FailOpenDisplay(true);
  EXPECT_EQ(StartScreen(), 3);
}

}  // namespace
}  // namespace game

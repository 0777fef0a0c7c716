// The program folder taken from the program's path, and the game window made at start-up.
#include "game/program_start.h"

#include <gtest/gtest.h>

#include "game/background_thread.h"
#include "game/fatal_exit.h"
#include "platform/window_manager.h"
#include "tests/game/start_up_fixture.h"
#include "tests/support/window_system_fixture.h"

namespace game {
namespace {

// Checks start-up at three depths: the folder worked out from the program's path, the window
// StartScreen makes, and the machine checks of StartSystems. The first two run in the test's own
// process, against the return value and the window backend. StartSystems can end the process, so
// each of its cases sets up its machine and runs in a death test's child, judged by exit status
// and by the text left on stderr.
TEST(ProgramFolderFromArgument, OnlyADriveLetterPathNamesAFolder) {
  struct Case {
    const char* argument;
    const char* folder;
  };
  // What is kept runs through the last backslash, or through the colon where no backslash follows
  // it; without a drive letter the folder is empty.
  const Case cases[] = {
      {"C:\\GAMES\\QOR2\\QOR2.EXE", "C:\\GAMES\\QOR2\\"},
      {"C:QOR2.EXE", "C:"},
      {"/home/player/qor2/qor2", ""},
      {"qor2", ""},
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    // The choice in the message keeps a null argument out of the stream, which needs a real
    // string.
    EXPECT_EQ(ProgramFolderFromArgument(c.argument), c.folder)
        << (c.argument ? c.argument : "null");
  }
}

class StartScreenTest : public testing_support::WindowSystemTest {
 protected:
  // Runs even when an ASSERT has left the test early, so the thread is stopped before the base
  // class takes the window system down. After a passing test this is a second stop.
  void TearDown() override {
    StopBackgroundThread();
    WindowSystemTest::TearDown();
  }
};

TEST_F(StartScreenTest, MakesTheFullScreenGameWindow) {
  ASSERT_EQ(StartScreen(), 0);
  EXPECT_EQ(backend().title(), "Q.O.R.");
  // The centre of a 640 by 480 screen; the id must be valid before the size queries use it.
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

using StartSystemsDeathTest = game_test::StartUpTest;

// Each machine in a child process: start-up either ends (status 1, nothing started) or goes on,
// the program then quitting without a message (FatalExit 0).
TEST_F(StartSystemsDeathTest, TheMachineChecksAndTheDetailedGraphics) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    uint64_t memory;
    std::optional<uint64_t> freeDisk;
    int status;
    const char* stderrMatches;
  };
  // The rows pair the values on both sides of each limit: 5999999 ends the program and 6000000
  // does not, 16384000 turns the detailed graphics on, and 249999 free bytes only warn. No value
  // for the disk stands for a failed drive check.
  const Row rows[] = {
      {5999999, 1u << 30, 1,
       "Error: Not enough Extended Memory available to run Q.O.R. 2\nAmount Needed: 6000000, "
       "Amount found: 5999999\n.*window=0 messages=1"},
      {6000000, 1u << 30, 0, "window=1 messages=0 enhanced=0 low=1"},
      {16383999, 1u << 30, 0, "window=1 messages=0 enhanced=0 low=1"},
      {16384000, 1u << 30, 0, "window=1 messages=0 enhanced=1 low=0"},
      {16384000, std::nullopt, 1,
       "Error: Error Checking Drive .!  Run SCANDISK.\n.*window=0 messages=1"},
      {16384000, 249999, 0,
       "Error: Drive . has only 249999 bytes available.  You may have trouble saving games..\n"
       ".*picture 3307.*window=1 messages=1 enhanced=1"},
      {16384000, 250000, 0, "picture 3307.*window=1 messages=0 enhanced=1"},
  };
  for (const Row& row : rows) {
    EXPECT_EXIT(
        {
          game_test::TheMachine().memoryBytes = row.memory;
          game_test::TheMachine().freeDiskBytes = row.freeDisk;
          PrepareChild();
          StartSystems();
          FatalExit(0);
        },
        ::testing::ExitedWithCode(row.status), row.stderrMatches)
        << "memory " << row.memory << ", free " << row.freeDisk.value_or(0);
  }
}

TEST_F(StartSystemsDeathTest, AMissingOrOldComponentEndsWithTheScreensMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        backend().SetComponentVersion(os::DeviceComponent::Sound, std::nullopt);
        PrepareChild();
        StartSystems();
      },
      ::testing::ExitedWithCode(5),
      "Error: Unable to initialize screen.\nBe sure DirectX 5.0 or above has been properly "
      "installed.\n"
      ".*window=0 messages=1");
}

}  // namespace
}  // namespace game

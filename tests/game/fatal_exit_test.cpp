// The fatal exit before and after the shut-down is registered: the status tells success from
// failure, and the message (or, at a normal quit, the exit pictures) is shown once.
#include "game/fatal_exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/program_start.h"
#include "os/headless_backend.h"
#include "tests/game/start_up_fixture.h"

namespace game {
namespace {

// Checks the text that belongs to each fatal exit code, then runs the exit itself in child
// processes. There the exit status and the text on stderr are the evidence: codes 0 and 1 end with
// status 0, the failures tried end with their own number. The same code can give another text once
// StartSystems has run, so the exit is tried before and after it.
TEST(FatalExit, MessagesOfTheNumberedCodes) {
  EXPECT_STREQ(FatalExitMessage(2), "\nNo mouse driver found.\n\n");
  EXPECT_STREQ(FatalExitMessage(3), "\nNot enough memory for buffers.\n\n");
  EXPECT_STREQ(FatalExitMessage(4), "\nSound card not found.\n\n");
  EXPECT_STREQ(FatalExitMessage(5), "\nScreen Init failed.\n\n");
  EXPECT_STREQ(FatalExitMessage(9), "\nInvalid Directory name.\n\n");
  EXPECT_STREQ(FatalExitMessage(10), "\nInvalid script file.\n\n");
  EXPECT_STREQ(FatalExitMessage(11), "\nError reading script file.\n\n");
  EXPECT_STREQ(FatalExitMessage(12), "\nQOR2.INI not found. \n\n");
  EXPECT_STREQ(FatalExitMessage(16), "\nToo many files open or .WRL file not found.\n\n");
  // These codes have no text of their own, and callers get a null pointer instead of an empty
  // string.
  for (int none : {0, 1, 13, 14, 15, 17}) {
    EXPECT_EQ(FatalExitMessage(none), nullptr) << none;
  }
}

using FatalExitDeathTest = game_test::StartUpTest;

TEST_F(FatalExitDeathTest, BeforeTheShutDownIsRegistered) {
  // In this style the child starts the test program afresh and runs the test up to the exit, so
  // the fixture's set-up happens again in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int index;
    int status;
    const char* stderrMatches;
  };
  // Code 5 speaks of initializing the screen here and of "Screen Init failed" after the start,
  // which tells the two sources of text apart.
  const Case cases[] = {
      {0, 0, "^window=0 messages=0"},
      {1, 0, "^window=0 messages=0"},
      {5, 5,
       "Error: Unable to initialize screen.\nBe sure DirectX 5.0 or above has been properly "
       "installed.\n"
       ".*messages=1"},
      {7, 7, "Error: Error reading resource file.\n.*messages=1"},
      {12, 12, "Error: QOR2.INI not found.\n.*messages=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          platform::AddQuitRoutine(game_test::ReportAtExit);
          FatalExit(c.index);
        },
        ::testing::ExitedWithCode(c.status), c.stderrMatches)
        << "code " << c.index;
  }
}

TEST_F(FatalExitDeathTest, AfterTheShutDownIsRegistered) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int index;
    int status;
    const char* stderrMatches;
  };
  // The Error line stands before main-menu in the patterns although FatalExit is called after that
  // trace, so the order of the text is not the order of the calls. The doubled backslashes match a
  // line break that the trace writes as a backslash and an n.
  const Case cases[] = {
      // A normal quit: the two exit pictures, each until its minute is up, and no message.
      {1, 0, "main-menu\n[0-9]+ picture 3432\n[0-9]+ picture 3433\nwindow=1 messages=0"},
      {0, 0, "main-menu\nwindow=1 messages=0"},
      {5, 5,
       "Error: Screen Init failed.\n.*main-menu\n[0-9]+ message \"Error\" \"\\\\nScreen Init "
       "failed.\\\\n\\\\n\"\nwindow=1 messages=1"},
      {2, 2, "Error: No mouse driver found.\n.*main-menu\n[0-9]+ message .*window=1 messages=1"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          PrepareChild();
          StartSystems();
          os::Trace("main-menu");
          FatalExit(c.index);
        },
        ::testing::ExitedWithCode(c.status), c.stderrMatches)
        << "code " << c.index;
  }
}

TEST_F(FatalExitDeathTest, WithoutTheResourceFileTheStartEndsWithMessageSix) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::filesystem::remove(folder() / "qor2.res");
  // Nothing here calls FatalExit: StartSystems has to end the child itself, since a statement that
  // returns fails the check.
  EXPECT_EXIT(
      {
        PrepareChild();
        StartSystems();
      },
      ::testing::ExitedWithCode(6), "Error: Unable to find game resource file.\n.*messages=1");
}

}  // namespace
}  // namespace game

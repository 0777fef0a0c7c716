// The input script: its lines as steps, and the steps fed one a poll on the clock, waiting for
// time and trace lines, and ending a run that fails or outlives its script.
#include "platform/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/backend.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

using Kind = InputScriptStep::Kind;

// Uses EXPECT because a function that returns a value cannot use the ASSERT macros. After a parse
// error the caller still goes on with whatever steps came back.
std::vector<InputScriptStep> Parse(const std::string& text) {
  std::vector<InputScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseInputScript(text, &steps, &error)) << error;
  return steps;
}

TEST(ParseInputScript, ReadsEveryKindOfStep) {
  const std::vector<InputScriptStep> steps = Parse(
      "# the notice, then the menu\n"
      "\n"
      "trace picture 3307  60000\r\n"
      "key 13\n"
      "  key L\n"
      "move 10 20\n"
      "press right 639 479\n"
      "release left 0 0\n"
      "wait 41\n"
      "trace message \"Error\" \"\\nNot enough 0\n");
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].kind, Kind::Trace);
  // The last word of a trace line is its time limit and the text is what stands before it, without
  // the blanks in between.
  EXPECT_EQ(steps[0].text, "picture 3307");
  EXPECT_EQ(steps[0].ms, 60000u);
  EXPECT_EQ(steps[0].line, 3);
  // A key is given either as a number or as a single character: 13 stays 13, while L becomes its
  // character code.
  EXPECT_EQ(steps[1].code, 13);
  EXPECT_EQ(steps[2].code, 'L');
  EXPECT_EQ(steps[2].line, 5);
  EXPECT_EQ(steps[3].kind, Kind::Move);
  EXPECT_EQ(steps[3].x, 10);
  EXPECT_EQ(steps[3].y, 20);
  EXPECT_EQ(steps[4].kind, Kind::Press);
  EXPECT_EQ(steps[4].button, os::kMouseRight);
  EXPECT_EQ(steps[4].x, 639);
  EXPECT_EQ(steps[5].kind, Kind::Release);
  EXPECT_EQ(steps[5].button, os::kMouseLeft);
  EXPECT_EQ(steps[6].kind, Kind::Wait);
  EXPECT_EQ(steps[6].ms, 41u);
  // The script holds a backslash and the letter n as two characters here. Quotes and escapes are
  // kept as written, so the text can match a trace line that contains them.
  EXPECT_EQ(steps[7].text, "message \"Error\" \"\\nNot enough")
      << "the text keeps its inner blanks";
  EXPECT_EQ(steps[7].ms, 0u);
}

TEST(ParseInputScript, NamesTheFirstLineThatIsNoStep) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"key 13\nkey\n", "line 2: key takes"},     {"key 0\n", "line 1: key takes"},
      {"key 5x\n", "line 1: key takes"},          {"key 1\nkey 2\nmove 10\n", "line 3: move takes"},
      {"move -1 5\n", "line 1: move takes"},      {"press middle 1 1\n", "line 1: press takes"},
      {"wait soon\n", "line 1: wait takes"},      {"trace 500\n", "line 1: trace takes"},
      {"trace picture\n", "line 1: trace takes"}, {"click 1 1\n", "line 1: no step \"click\""},
  };
  for (const Case& c : cases) {
    std::vector<InputScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, &steps, &error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    // Steps read before the bad line must not be handed out, or half a script could run.
    EXPECT_TRUE(steps.empty());
  }
}

class InputScriptTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
  }
  void TearDown() override {
    // The script is stopped while the library is still up, before the base fixture takes it down.
    StopInputScript();
    WindowSystemTest::TearDown();
  }

  // The codes the next polls answer, nothing-answers left out.
  std::vector<int> Poll(int passes) {
    std::vector<int> codes;
    for (int i = 0; i < passes; ++i) {
      const int code = GetInput();
      if (code > 0) {
        codes.push_back(code);
      }
    }
    return codes;
  }

  os::ScopedVirtualClock clock{1000};
};

TEST_F(InputScriptTest, FeedsOneKeyAPollAndWaitsOnTheClock) {
  // The first two polls use up the keys, and the wait counts from the poll that reaches it, with
  // the clock at 1000. At 1099 nothing may come; at 1100 the wait ends.
  StartInputScript(Parse("key 13\nkey 27\nwait 100\nkey L\n"));
  EXPECT_EQ(GetInput(), 13);
  EXPECT_EQ(GetInput(), 27);
  EXPECT_EQ(Poll(5), std::vector<int>{}) << "the wait holds the next key";
  clock.clock().Advance(99);
  EXPECT_EQ(Poll(1), std::vector<int>{});
  clock.clock().Advance(1);
  EXPECT_EQ(GetInput(), 'L') << "the wait is over and the key follows in the same poll";
}

TEST_F(InputScriptTest, ATraceStepWaitsForItsLineAfterThePreviousMatch) {
  // The clock stands still throughout this test, so the limits of 5000 ms cannot run out and only
  // the trace lines move the script on.
  StartInputScript(Parse("trace turn 12 5000\nkey 1\ntrace turn 12 5000\nkey 2\n"));
  EXPECT_EQ(Poll(3), std::vector<int>{});
  // If one line could satisfy both trace steps, the three polls below would answer 1 and 2 instead
  // of 1 alone.
  os::Trace("turn 12 team 0");
  EXPECT_EQ(Poll(3), std::vector<int>{1}) << "the second trace step needs a line after the first";
  os::Trace("turn 12 team 1");
  EXPECT_EQ(Poll(3), std::vector<int>{2});
}

TEST_F(InputScriptTest, MouseStepsPlaceTheCursorAndMoveTheButtons) {
  MouseShow();
  StartInputScript(Parse("press left 200 150\nrelease left 210 160\n"));
  GetInput();
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 150);
  // The masks pick out the one bit in question, since the button state may hold others. Position
  // and button must both have changed within a single poll.
  EXPECT_NE(MouseGetButtons() & kMouseLeftPressed, 0);
  GetInput();
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 210);
  EXPECT_EQ(y, 160);
  EXPECT_NE(MouseGetButtons() & kMouseLeftReleased, 0);
}

using InputScriptDeathTest = InputScriptTest;

TEST_F(InputScriptDeathTest, ARunEndsWhenATraceLineDoesNotComeInTime) {
  // In this style GoogleTest runs the test binary again for the child, which goes through SetUp
  // afresh before it reaches the statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StartInputScript(Parse("key 1\ntrace saved 500\n"));
        for (;;) {
          GetInput();
          os::SleepMs(10);
        }
      },
      ::testing::ExitedWithCode(kInputScriptFailedStatus), "line 2: no trace line with \"saved\"");
}

TEST_F(InputScriptDeathTest, ARunEndsTenMinutesAfterTheLastStep) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child prints its line after the poll one millisecond before the limit. The pattern wants
  // that line ahead of the final message, which proves that the run did not end early.
  EXPECT_EXIT(
      {
        StartInputScript(Parse("key 1\n"));
        GetInput();
        clock.clock().Advance(kInputScriptGraceMs - 1);
        GetInput();
        std::fputs("still running\n", stderr);
        clock.clock().Advance(1);
        GetInput();
      },
      ::testing::ExitedWithCode(kInputScriptFailedStatus),
      "still running\n.*QOR2_INPUT: the program still runs 10 minutes");
}

}  // namespace
}  // namespace platform

// The turn clock on the game screen: its text, its colours and the spoken 20-second warning in
// pane 4, and the corner over a dialog, whose background it keeps; and the in-dialog tick that
// counts it on.
#include "screen/turn_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/ticks.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/frame_update.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "tests/screen/frame/frame_fixture.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"

namespace screen {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;

constexpr int kClockPane = 4;

class TurnClockTest : public test_support::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Show(0, world::kPlayModeSimultaneous);
    // The timers and the saved corner background are globals. A background left by an earlier test
    // would otherwise be put back over this test's screen.
    world::TheGameTimer() = {};
    world::ThePauseIncomeTimer() = {};
    TurnClockCornerBackground().reset();
    // Turns are longer than 20 seconds by default, which the spoken warning requires.
    world.SetSetting(core::SettingKey::timer, 180);
  }
  void TearDown() override {
    world::TheGameTimer() = {};
    world::ThePauseIncomeTimer() = {};
    TurnClockCornerBackground().reset();
    FrameTest::TearDown();
  }

  // How many of the clock pane's pixels on the screen are of the colour.
  int PanePixels(uint16_t colour) const {
    const WindowRect* place = GetLayoutRect(PaneElement(kClockPane));
    int count = 0;
    // The layout rectangle's right and bottom edges are inclusive. Pixels are read from the
    // screen, so this counts what was really shown and not just what was drawn into a window.
    for (int y = place->top; y <= place->bottom; ++y) {
      for (int x = place->left; x <= place->right; ++x) {
        count += ScreenPixel(x, y) == colour ? 1 : 0;
      }
    }
    return count;
  }
  CallLog Voices() const { return CallsNamed(world.calls, "PlayVoice"); }

  // As a member it is constructed before SetUp runs, so the timers started in the tests count on
  // virtual time from 1000 ms.
  os::ScopedVirtualClock clock_{1000};
};

TEST_F(TurnClockTest, TheClockShowsMinutesAndSecondsOrInfinite) {
  world::GameTimer& timer = world::TheGameTimer();
  timer.SetSeconds(125);
  DrawGameTimer(timer, false);
  EXPECT_EQ(TheGameScreen().LastPaneText(kClockPane), "02:05");
  timer.SetSeconds(0);
  DrawGameTimer(timer, false);
  EXPECT_EQ(TheGameScreen().LastPaneText(kClockPane), "00:00");
  // 10000 seconds stands for an unlimited turn: the clock refuses to start and shows a word. 9999
  // is the largest value still shown as a time, 166 * 60 + 39.
  timer.SetSeconds(10000);
  timer.Start(true);
  EXPECT_FALSE(timer.running());
  DrawGameTimer(timer, false);
  EXPECT_EQ(TheGameScreen().LastPaneText(kClockPane), "infinite");
  timer.SetSeconds(9999);
  DrawGameTimer(timer, false);
  EXPECT_EQ(TheGameScreen().LastPaneText(kClockPane), "166:39");
}

TEST_F(TurnClockTest, TheWarningIsSpokenOnceAtTwentySecondsAndTheTextTurnsRed) {
  world::GameTimer& timer = world::TheGameTimer();
  // Starts one second above the threshold, so that the warning is raised by the clock reaching 20
  // and not by its starting value.
  timer.SetSeconds(21);
  timer.Start(true);
  DrawGameTimer(timer, false);
  EXPECT_TRUE(Voices().empty());
  EXPECT_EQ(PanePixels(ScreenColours().red), 0);
  EXPECT_GT(PanePixels(ScreenColours().listText), 0);

  clock_.clock().Advance(1000);
  // One full second has passed, so Tick reports a change and the count drops from 21 to 20.
  ASSERT_TRUE(timer.Tick());
  ASSERT_EQ(timer.seconds(), 20);
  DrawGameTimer(timer, false);
  EXPECT_EQ(Voices(), (CallLog{"PlayVoice(2031, 2031, 0)"}));
  EXPECT_GT(PanePixels(ScreenColours().red), 0);
  EXPECT_EQ(PanePixels(ScreenColours().listText), 0);
  // The clock still stands at 20, but the first draw used up the warning, so a redraw stays
  // silent.
  DrawGameTimer(timer, false);
  EXPECT_EQ(Voices().size(), 1u) << "once";
}

TEST_F(TurnClockTest, AShortTurnOrAnotherTeamsTurnGetsNoWarningVoice) {
  world::GameTimer& timer = world::TheGameTimer();
  world.SetSetting(core::SettingKey::timer, 20);
  // Setting 21 and then 20 crosses the threshold without waiting for the clock, which arms the
  // warning.
  timer.SetSeconds(21);
  timer.SetSeconds(20);
  DrawGameTimer(timer, false);
  EXPECT_TRUE(Voices().empty()) << "turns of 20 seconds are warned by colour alone";
  EXPECT_GT(PanePixels(ScreenColours().red), 0);
  // Drawing disarms the warning even though no voice was played, so it cannot sound later in the
  // same short turn.
  EXPECT_FALSE(timer.warningArmed());

  world.SetSetting(core::SettingKey::timer, 180);
  // Arms the warning again by crossing from 21 to 20, this time with turns long enough for the
  // voice.
  timer.SetSeconds(21);
  timer.SetSeconds(20);
  world::GameFlow().TurnTeam = 2;  // the team at the screen does not have the turn
  DrawGameTimer(timer, false);
  EXPECT_TRUE(Voices().empty());
  EXPECT_TRUE(timer.warningArmed()) << "kept for its own turn";
  // With the turn back at the team on the screen, the warning that was kept armed is spoken by the
  // next draw.
  world::GameFlow().TurnTeam = world::GameFlow().CurrentTeam;
  DrawGameTimer(timer, false);
  EXPECT_EQ(Voices().size(), 1u);
}

TEST_F(TurnClockTest, TheCornerClockKeepsTheBackgroundOfTheWindowOverIt) {
  // Columns 440 to 639 and rows 0 to 99 reach the screen's top right corner, so the corner clock
  // has to draw over this dialog and not over the game window.
  const int dialog = platform::WindowCreate(440, 0, 200, 100, 0, 0);
  ASSERT_GT(dialog, 0);
  platform::WindowShow(dialog);
  platform::WindowDraw(dialog);
  // The whole 640 x 480 screen is copied, so a stray pixel anywhere shows up in the comparison.
  const std::vector<uint16_t> before = backend().pixels();
  world::GameTimer& timer = world::TheGameTimer();
  timer.SetSeconds(75);
  DrawGameTimer(timer, true);
  const std::vector<uint16_t> after = backend().pixels();
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (before[y * 640 + x] != after[y * 640 + x]) {
        ++changed;
        // Stops at the first pixel changed outside the corner instead of reporting each of them.
        ASSERT_TRUE(x >= kClockCornerLeft && x <= kClockCornerRight && y >= kClockCornerTop &&
                    y <= kClockCornerBottom)
            << x << ", " << y;
      }
    }
  }
  EXPECT_GT(changed, 5) << "the text shows";
  EXPECT_TRUE(TheGameScreen().LastPaneText(kClockPane).empty()) << "not in the pane";

  // A later draw puts the background back first: after another text, the first one looks as it
  // did.
  timer.SetSeconds(10000);
  DrawGameTimer(timer, true);
  // Shows that "infinite" really changed the picture; otherwise the comparison below would prove
  // nothing.
  EXPECT_NE(backend().pixels(), after);
  timer.SetSeconds(75);
  DrawGameTimer(timer, true);
  // If the background were not restored before each draw, pieces of the wider "infinite" would
  // remain around "01:15".
  EXPECT_EQ(backend().pixels(), after);
  platform::WindowDelete(dialog);
}

TEST_F(TurnClockTest, WithoutAWindowAtTheCornerNothingIsDrawn) {
  // Removes both the game screen and the fixture's window, so no window is left under the corner
  // to draw into.
  TheGameScreen().Destroy();
  platform::WindowDelete(window);
  const std::vector<uint16_t> before = backend().pixels();
  DrawGameTimer(world::TheGameTimer(), true);
  EXPECT_EQ(backend().pixels(), before);
  // No background may be saved either, as there was no window to take it from.
  EXPECT_EQ(TurnClockCornerBackground(), nullptr);
}

TEST_F(TurnClockTest, TheInDialogTickCountsTheClockOnAndDrawsItInTheCorner) {
  world::GameTimer& timer = world::TheGameTimer();
  timer.SetSeconds(30);
  timer.Start(true);
  clock_.clock().Advance(2000);
  // A single tick catches up on both elapsed seconds, from 30 to 28.
  GameTickInDialog();
  EXPECT_EQ(timer.seconds(), 28);
  EXPECT_NE(TurnClockCornerBackground(), nullptr) << "drawn over the game window's corner";
}

TEST_F(TurnClockTest, TheInDialogTickGivesPauseTimeBackWhileTheTurnClockStands) {
  world.SetSetting(core::SettingKey::pause_max_time, 360);
  world::GameTimer& timer = world::TheGameTimer();
  // The turn clock is given a time but not started: pause time is handed back while it stands.
  timer.SetSeconds(10);
  world::PauseIncomeTimer& income = world::ThePauseIncomeTimer();
  income.Reload();
  income.Start(true);
  clock_.clock().Advance(2000);
  GameTickInDialog();
  // Two seconds of income time give back one second, so 10 becomes 11.
  EXPECT_EQ(timer.seconds(), 11);
}

}  // namespace
}  // namespace screen

// The input poll: the ring and its positions, mouse activity, the wait while inactive, menu keys,
// pause, the background processes and the tick arithmetic.
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "os/ticks.h"
#include "platform/button.h"
#include "platform/guarded_memory.h"
#include "platform/input_background.h"
#include "platform/keyboard.h"
#include "platform/menu.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

class InputTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    MouseShow();
  }

  os::ScopedVirtualClock clock_{1000};
};

TEST_F(InputTest, RingHandsOutFortyCodesInOrderWithTheirPositions) {
  // Each code is queued with the cursor somewhere else, from 0, 400 for the first to 117, 361 for
  // the fortieth, so a mixed-up position is noticed.
  for (int i = 0; i < 41; ++i) {
    MouseSetPosition(i * 3, 400 - i);
    InputAddKey(1000 + i);
  }
  // Moves the cursor away before reading, so the positions below can only come from the ring and
  // not from the current cursor.
  MouseSetPosition(600, 10);
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(GetInput(), 1000 + i);
    int x = 0, y = 0;
    InputGetEventPosition(&x, &y);
    EXPECT_EQ(x, i * 3);
    EXPECT_EQ(y, 400 - i);
  }
  EXPECT_EQ(GetInput(), kInputNothing) << "the 41st code was dropped";

  // The second round starts where the first one left off in the ring, and the five codes beyond
  // its forty places are dropped again.
  for (int i = 0; i < 45; ++i) {
    InputAddKey(2000 + i);
  }
  for (int i = 0; i < 40; ++i) {
    ASSERT_EQ(GetInput(), 2000 + i) << "the emptied ring fills again";
  }
  InputAddKey(7);
  InputAddKey(8);
  InputFlush();
  InputAddKey(-1);
  EXPECT_EQ(GetInput(), kInputNothing);
}

TEST_F(InputTest, MouseButtonWithoutACodeAnswersMouseActivityAtTheCursor) {
  int x = 0, y = 0;
  InputGetEventPosition(&x, &y);
  // Before any event has been answered, both coordinates are not yet a place on the screen, and x
  // reads -1.
  EXPECT_EQ(x, -1);
  MouseSetPosition(200, 100);
  backend().InjectMouse(0, 0, os::kMouseLeft);
  EXPECT_EQ(GetInput(), kInputMouseActivity);
  InputGetEventPosition(&x, &y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(GetInput(), kInputNothing) << "held, not pressed";
  // The release comes together with a motion of 5, and the event position must already include it:
  // 200 + 5 = 205.
  backend().InjectMouse(5, 0, 0);
  EXPECT_EQ(GetInput(), kInputMouseActivity) << "released";
  InputGetEventPosition(&x, &y);
  EXPECT_EQ(x, 205);
  EXPECT_EQ(GetInput(), kInputNothing);

  // A queued code goes before the mouse.
  InputAddKey(65);
  backend().InjectMouse(0, 0, os::kMouseRight);
  EXPECT_EQ(GetInput(), 65);
}

TEST_F(InputTest, ButtonCodesGoBeforeKeys) {
  // A button under the cursor: the mouse comes over it on the first poll.
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  // The window is laid around the cursor, which falls on its point 10, 10, and the button fills it
  // entirely. The mouse therefore needs no motion to be over the button.
  int window = WindowCreate(x - 10, y - 10, 20, 20, 0, 0);
  ASSERT_GT(ButtonCreate(window, 0, 0, 20, 20, 500, -1, -1, -1, nullptr, nullptr, nullptr, 0), 0);
  backend().InjectKey(0x1E, true);
  EXPECT_EQ(GetInput(), 500);
  // The key arrived in the same poll as the button code and must not be lost: it comes out on the
  // next one.
  EXPECT_EQ(GetInput(), 97);
}

TEST_F(InputTest, WaitsWhileInactiveAndGoesOnWhenActivated) {
  int waits = 0;
  // The activation arrives only during the third wait, so a single GetInput has to keep waiting
  // through the first two. Without this hook nothing would wake it.
  backend().OnWait([&] {
    if (++waits == 3) {
      backend().PushWindowEvent({os::WindowEventType::Activate, {}});
    }
  });
  // Queued before the window goes inactive, this code must outlast the waiting and be the answer
  // afterwards.
  InputAddKey(42);
  backend().PushWindowEvent({os::WindowEventType::Deactivate, {}});
  EXPECT_EQ(GetInput(), 42);
  EXPECT_EQ(waits, 3);
  EXPECT_EQ(ProgramActive, 1);
}

TEST_F(InputTest, MenuKeysAreTranslatedDownToTheFirstModalWindow) {
  // A window with a bar of one menu opened by key 77.
  int withMenu = WindowCreate(0, 0, 50, 50, 0, 0);
  static const char* const kItems[] = {"Go"};
  // The bar is allocated with MemAlloc and hung into the window's record below; the test itself
  // does not free it.
  auto* bar = static_cast<MenuBar*>(MemAlloc(sizeof(MenuBar)));
  *bar = MenuBar{withMenu, {0, 0, 49, 9}, 1, {}, 1, 2};
  bar->menus[0] = {{0, 0, 20, 9}, 77, 1, kItems, 0x7FFF, 0};
  WindowGetRecord(withMenu)->menuBar = bar;
  // Both codes must be queued before the poll, because the menu runs inside GetInput and takes the
  // Escape from there. Without it the menu would have nothing to end it.
  InputAddKey(77);
  InputAddKey(kKeyEscape);
  EXPECT_EQ(GetInput(), -1) << "the menu ran and was left without a choice";
  // The modal window is created later and so lies above the one with the menu. The search for menu
  // keys ends at it, and 77 comes back as an ordinary code.
  int modal = WindowCreate(100, 100, 50, 50, 0, kWindowModal);
  InputAddKey(77);
  EXPECT_EQ(GetInput(), 77) << "the menu lies below a modal window";
  WindowDelete(modal);
}

int pauseWindows = 0;
int backgroundRuns = 0;
// Counts the calls and still opens the real window, so the pause behaves as usual while the test
// can see how often it was entered.
int CountingPauseWindow() {
  ++pauseWindows;
  return PauseWindowDefault();
}
void CountBackgroundRun() { ++backgroundRuns; }

TEST_F(InputTest, PauseKeyHoldsUntilEscapeWithoutBackgroundProcesses) {
  pauseWindows = 0;
  backgroundRuns = 0;
  InputSetPauseHandler(kKeyAltP, CountingPauseWindow);
  InputAddBackgroundProcess(CountBackgroundRun);
  const int windowsBefore = WindowCount();
  // Alt+P, Alt+P again while paused (refused), a letter, then Escape.
  for (uint8_t key : {0x19, 0x19}) {
    backend().InjectKey(0x38, true);
    backend().InjectKey(key, true);
    backend().InjectKey(key, false);
    backend().InjectKey(0x38, false);
  }
  // All keys are in place before the first poll. The pause opens inside that poll and reads the
  // rest itself: the second Alt+P is refused, the letter is swallowed and Escape ends it.
  backend().InjectKey(0x1E, true);
  backend().InjectKey(0x01, true);
  std::vector<int> answers;
  for (int i = 0; i < 4; ++i) {
    answers.push_back(GetInput());
  }
  EXPECT_EQ(pauseWindows, 1) << "a nested pause is refused";
  EXPECT_EQ(WindowCount(), windowsBefore) << "the pause window is gone";
  EXPECT_EQ(backgroundRuns, 4) << "only the four outer passes ran it, none of the paused ones";
  EXPECT_EQ(answers, (std::vector<int>{-1, -1, -1, -1}))
      << "the keys typed while paused went to the pause";

  InputSetPauseHandler(-1, nullptr);
  backend().InjectKey(0x38, true);
  backend().InjectKey(0x19, true);
  EXPECT_EQ(GetInput(), -1);
  EXPECT_EQ(GetInput(), kKeyAltP) << "with no pause key, Alt+P is an ordinary code";
}

TEST_F(InputTest, PauseWindowDefault_IsACentredModalWindowWithADoneButton) {
  // The test font: "Paused" is 6 x 6 pixels wide, "Done" 4 x 6, lines 10 high.
  int id = PauseWindowDefault();
  ASSERT_GT(id, 0);
  Rect rect;
  WindowGetRect(id, &rect);
  // The window is 68 by 46 pixels, which puts its corners at 286, 217 and 353, 262. The right and
  // bottom edges belong to the rectangle, hence the 67 and 45.
  EXPECT_EQ(rect, (Rect{(640 - 68) / 2, (480 - 46) / 2, (640 - 68) / 2 + 67, (480 - 46) / 2 + 45}));
  EXPECT_EQ(WindowGetRecord(id)->flags, kWindowStayOnTop | kWindowModal);
  const ButtonRecord* done = WindowGetRecord(id)->buttons;
  ASSERT_NE(done, nullptr);
  // Counted from the window's own corner: 14, 22 to 53, 37, a button 40 wide and 16 high.
  EXPECT_EQ(done->rect, (Rect{(68 - 40) / 2, 46 - 10 - 14, (68 - 40) / 2 + 39, 46 - 14 - 10 + 15}));
  // Releasing the button gives the same code as the key, so a click on it ends the pause just as
  // Escape does.
  EXPECT_EQ(done->releaseCode, kKeyEscape);
}

std::vector<char> runOrder;
void RunA() { runOrder.push_back('a'); }
void RunB() { runOrder.push_back('b'); }
// Removes B and runs the list again from inside a run: the node it stands on must survive.
void RunNested() {
  runOrder.push_back('n');
  InputRemoveBackgroundProcess(RunB);
  // A callback may remove itself while it runs. The removal only marks the node, since the run
  // that called it still has to step on from there.
  InputRemoveBackgroundProcess(RunNested);
  RunBackgroundProcesses();
}

TEST_F(InputTest, BackgroundProcesses_RunNewestFirstAndReuseRemovedNodes) {
  // Clears the list first and gives the order of one run as a string, a letter for each callback
  // called.
  auto runOnce = [] {
    runOrder.clear();
    RunBackgroundProcesses();
    return std::string(runOrder.begin(), runOrder.end());
  };
  InputAddBackgroundProcess(RunA);
  InputAddBackgroundProcess(RunB);
  EXPECT_EQ(runOnce(), "ba");
  InputAddBackgroundProcess(RunA);
  EXPECT_EQ(runOnce(), "ba") << "adding an active callback changes nothing";
  InputRemoveBackgroundProcess(RunA);
  InputAddBackgroundProcess(RunA);
  // Had the node been freed at once, A would have come back at the head and the run would read
  // "ab".
  EXPECT_EQ(runOnce(), "ba") << "a removed node not yet swept is re-enabled in its place";
  InputRemoveBackgroundProcess(RunA);
  EXPECT_EQ(runOnce(), "b");
  InputAddBackgroundProcess(RunA);
  EXPECT_EQ(runOnce(), "ab") << "a swept callback comes back at the head";

  InputAddBackgroundProcess(RunNested);
  // The list is n, a, b. The nested run passes over n and b, both just removed, and runs a; the
  // outer run then goes on to a once more and skips b.
  EXPECT_EQ(runOnce(), "naa") << "the nested run skips the removed nodes without freeing them";
  // By now the removed nodes are out of the list and A is the only one left.
  EXPECT_EQ(runOnce(), "a");
}

TEST_F(InputTest, ElapsedMs_AnswersTheLargestValueAfterTheCounterWrapped) {
  clock_.clock().Set(100);
  EXPECT_EQ(ElapsedMs(40), 60u);
  EXPECT_EQ(ElapsedMs(100), 0u);
  // The start lies 1 ms ahead of the clock at 100. Plain unsigned subtraction would give
  // 4294967295; the answer is held to the largest signed value, 2147483647.
  EXPECT_EQ(ElapsedMs(101), 2147483647u);
}

}  // namespace
}  // namespace platform

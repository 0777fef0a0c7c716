// Timed messages on the virtual clock: their places on the screen, and each taken down 3000 ms
// after it went up, oldest first.
#include "platform/timed_messages.h"

#include <gtest/gtest.h>

#include "os/ticks.h"
#include "platform/input.h"
#include "platform/window_manager.h"
#include "tests/support/test_font.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

// Shows messages and moves time by hand to see when their windows go. The virtual clock starts at
// 5000; Pass advances it and then calls GetInput, which gives the library its turn to take down
// what is due. Up asks the window manager whether a window still has a record. A WindowCount of 1
// means that only the background is left.
class TimedMessagesTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
  }
  void Pass(uint32_t ms) {
    clock_.clock().Advance(ms);
    GetInput();
  }
  bool Up(int window) { return WindowGetRecord(window) != nullptr; }

  os::ScopedVirtualClock clock_{5000};
};

TEST_F(TimedMessagesTest, FiveSlotsDownTheMiddleOfTheScreen) {
  // "Hello" is 30 pixels wide in the test font; the margins are 16 on a 640 x 480 screen.
  const int width = 5 * testing_support::kTestFontAdvance + 32;
  const int height = testing_support::kTestFontHeight + 32;
  const int rows[] = {119, 178, 237, 296, 355};
  for (int top : rows) {
    int window = TimedMessageShow("Hello");
    ASSERT_GT(window, 0);
    Rect rect;
    WindowGetRect(window, &rect);
    // The width is 30 + 32 = 62, so the window spans columns 319 - 31 = 288 to 349; right and
    // bottom are inclusive, hence the - 1.
    EXPECT_EQ(rect, (Rect{319 - width / 2, top, 319 - width / 2 + width - 1, top + height - 1}));
    // The text begins after a margin of 16 pixels on the left and at the top.
    EXPECT_EQ(WindowGetBuffer(window)[16 * width + 16], WindowDefaultColour(3)) << "the text";
  }
  EXPECT_EQ(TimedMessageShow("Hello"), -1) << "every slot is busy";
}

TEST_F(TimedMessagesTest, EachGoesAfterItsLifetimeOldestFirst) {
  int first = TimedMessageShow("first");
  Pass(1000);
  int second = TimedMessageShow("second");
  Pass(1999);
  EXPECT_TRUE(Up(first)) << "up for 2999 ms";
  Pass(1);
  EXPECT_FALSE(Up(first));
  EXPECT_TRUE(Up(second));
  // The first message is gone at 3000 ms and the second, shown at 1000, has 1000 ms left. The
  // third is due at 6000, so the passes of 1000 and 2000 below each end exactly on a deadline.
  int third = TimedMessageShow("third");
  Rect rect;
  WindowGetRect(third, &rect);
  EXPECT_EQ(rect.top, 119) << "the first slot is free again";
  Pass(1000);
  EXPECT_FALSE(Up(second));
  EXPECT_TRUE(Up(third));
  Pass(2000);
  EXPECT_FALSE(Up(third));
  EXPECT_EQ(WindowCount(), 1);

  // The queue has run empty, so this message must get a full 3000 ms of its own.
  int again = TimedMessageShow("again");
  Pass(2999);
  EXPECT_TRUE(Up(again)) << "the emptied queue starts over";
  Pass(1);
  EXPECT_FALSE(Up(again));
}

TEST_F(TimedMessagesTest, TheStopTakesEveryMessageDown) {
  int first = TimedMessageShow("first");
  int second = TimedMessageShow("second");
  TimedMessagesExit();
  EXPECT_FALSE(Up(first));
  EXPECT_FALSE(Up(second));
  // A second stop finds nothing to take down, and the 5000 ms after it show that no removal is
  // still pending.
  TimedMessagesExit();
  Pass(5000);
  EXPECT_EQ(WindowCount(), 1);
  TimedMessageShow("left up at the library's stop");
}

}  // namespace
}  // namespace platform

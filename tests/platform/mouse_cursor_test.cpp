// The software cursor: its button state on the virtual clock, its drawing over the windows (checked
// against the windows painted from scratch, so that no trail can hide), its hot spot, animation,
// the device reads it skips, and a run against the real background thread.
#include "platform/mouse_cursor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "os/ticks.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

// The value is passed as the transparent colour in every UseShape() call, and Expected() skips it
// when it paints the cursor. No opaque pixel of kArrow or kBar may use it, or the cursor would
// show a hole there.
constexpr uint16_t kClear = 0xFFFF;  // the test cursors' transparent value

// A 6 x 5 cursor with transparent corners, hot spot (2, 1).
const uint16_t kArrow[6 * 5] = {
    0x1001, 0x1002, 0x1003, 0x1004, 0x1005, kClear, 0x1011, 0x1012, 0x1013, 0x1014,
    kClear, kClear, 0x1021, 0x1022, 0x1023, kClear, kClear, kClear, 0x1031, 0x1032,
    kClear, kClear, kClear, kClear, 0x1041, kClear, kClear, kClear, kClear, kClear,
};
// A 3 x 7 bar, hot spot (1, 6).
const uint16_t kBar[3 * 7] = {
    0x2001, 0x2002, 0x2003, 0x2011, kClear, 0x2013, 0x2021, 0x2022, 0x2023, 0x2031, kClear,
    0x2033, 0x2041, 0x2042, 0x2043, 0x2051, kClear, 0x2053, 0x2061, 0x2062, 0x2063,
};

struct Shape {
  const uint16_t* pixels;
  int width;
  int height;
};

// Each check compares two pictures: the backend's pixels, which the library updated piece by
// piece, and Expected(), built anew from the windows, the cursor rectangle and shape_. The
// comparison holds only while shape_ describes the cursor the library really uses, so tests that
// call Difference() set their shape through UseShape().
class MouseCursorTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
  }

  // Windows whose pixels tell their place, so that a copy from a wrong place shows.
  int PatternWindow(int x, int y, int width, int height, int seed) {
    int id = WindowCreate(x, y, width, height, 0, 0);
    uint16_t* pixels = WindowGetBuffer(id);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        // One step right adds 3 and one step down adds 7, so a copy shifted by a pixel differs.
        // With seeds 1 and 2 the largest value is 2000 + 149 * 7 + 199 * 3 + 1 = 3641, below
        // kArrow's lowest value 0x1001 (4097), so a leftover cursor pixel cannot pass for a window
        // pixel in the trail test.
        pixels[row * width + column] =
            static_cast<uint16_t>(seed * 1000 + row * 7 + column * 3 + 1);
      }
    }
    // The loop wrote straight into the window's buffer, which does not touch the display; the draw
    // brings it there.
    WindowDraw(id);
    return id;
  }

  void UseShape(const Shape& shape, int hotX, int hotY) {
    // An ASSERT that fails in here leaves only this helper, and the calling test goes on with
    // shape_ already changed.
    shape_ = shape;
    ASSERT_EQ(
        MouseSetShape(shape.pixels, shape.width, shape.height, shape.width, hotX, hotY, kClear), 0);
  }

  // The windows painted from scratch, with the cursor's opaque pixels on top while it is shown.
  std::vector<uint16_t> Expected() const {
    std::vector<uint16_t> screen = testing_support::PaintWindowsBackToFront();
    if (MouseIsHidden() != 0) {
      return screen;
    }
    // The place comes from the library itself, so Difference() judges the drawing at that place,
    // not whether the place is right. HotSpotKeepsItsPlaceAndStaysOnTheScreen checks the position
    // with fixed numbers.
    Rect cursor;
    MouseGetRect(&cursor);
    for (int row = 0; row < shape_.height; ++row) {
      for (int column = 0; column < shape_.width; ++column) {
        int x = cursor.left + column;
        int y = cursor.top + row;
        uint16_t pixel = shape_.pixels[row * shape_.width + column];
        // Only the hot spot is kept on the screen, so the rest of the shape may hang over an edge.
        // With kArrow's hot spot (2, 1) at (0, 0) the rectangle starts at (-2, -1), and without
        // these bounds the index would be wrong or negative.
        if (x >= 0 && x < 640 && y >= 0 && y < 480 && pixel != kClear) {
          screen[y * 640 + x] = pixel;
        }
      }
    }
    return screen;
  }

  // Empty when the screen shows what Expected() says, else where it first differs.
  std::string Difference() {
    std::vector<uint16_t> expected = Expected();
    const std::vector<uint16_t>& actual = backend().pixels();
    for (size_t i = 0; i < expected.size(); ++i) {
      if (actual[i] != expected[i]) {
        return "pixel (" + std::to_string(i % 640) + ", " + std::to_string(i / 640) + ") is " +
               std::to_string(actual[i]) + ", not " + std::to_string(expected[i]);
      }
    }
    return "";
  }

  Shape shape_{};
};

// The table fixes both the bits and the repeat time. A held button reports its press again only
// after more than 250 ms: 50 + 200 gives 0x04 and one more millisecond gives 0x05. The count then
// starts afresh, as the next three steps show. The two buttons are tracked apart: 0x09 is right
// held with left newly pressed, 0x24 is right released with left held.
TEST_F(MouseCursorTest, ButtonState_PressHeldRepeatAndRelease) {
  os::ScopedVirtualClock clock(5000);
  MouseShow();
  struct Step {
    uint32_t advanceMs;
    uint8_t buttons;
    int state;
  };
  const uint8_t L = os::kMouseLeft, R = os::kMouseRight;
  const Step steps[] = {
      {0, L, 0x01},   {50, L, 0x04}, {200, L, 0x04},  // 250 ms since the press: not yet
      {1, L, 0x05},   {50, L, 0x04}, {200, L, 0x04}, {1, L, 0x05},      {10, 0, 0x10},
      {10, 0, 0x00},  {10, 0, 0x00}, {10, R, 0x02},  {10, R | L, 0x09}, {10, L, 0x24},
      {251, L, 0x05}, {10, 0, 0x10}, {10, 0, 0x00},
  };
  int index = 0;
  for (const Step& step : steps) {
    // The clock must move before the update, since the update compares the current time with that
    // of the press.
    clock.clock().Advance(step.advanceMs);
    backend().InjectMouse(0, 0, step.buttons);
    MouseUpdate();
    EXPECT_EQ(MouseGetButtons(), step.state) << "step " << index;
    ++index;
  }
}

TEST_F(MouseCursorTest, MovesHidesAndShapeChangesLeaveNoTrail) {
  int low = PatternWindow(100, 80, 300, 200, 1);
  PatternWindow(250, 150, 200, 150, 2);
  UseShape({kArrow, 6, 5}, 2, 1);
  MouseSetPosition(120, 90);
  MouseShow();
  ASSERT_EQ(Difference(), "") << "first show";

  // The hot spot starts at (120, 90). Steps of a pixel or two make the old and new cursor
  // rectangles overlap, while (10, 3) clears the 6-pixel width. The move by (150, 60) ends at
  // (277, 148), across the upper window's top edge at y = 150. The three huge moves end at the
  // right edge, the bottom right corner and the top left corner, where the shape is cut off.
  const struct {
    int dx;
    int dy;
  } moves[] = {{10, 3},  {1, 1},   {-4, 0},        {0, -6}, {150, 60}, {2, 2},
               {900, 0}, {0, 900}, {-2000, -2000}, {3, 3},  {-1, 0}};
  for (const auto& move : moves) {
    MouseApply(move.dx, move.dy, 0);
    ASSERT_EQ(Difference(), "") << "after a move by " << move.dx << ", " << move.dy;
  }

  // Placing the cursor draws nothing, so it is placed while hidden.
  MouseHide();
  // At (255, 155) the cursor lies over both windows, before and after the lower one moves to (240,
  // 140), so the move, the raise and the redraw each touch the pixels under it.
  MouseSetPosition(255, 155);
  MouseShow();
  WindowMove(low, 240, 140);
  ASSERT_EQ(Difference(), "") << "a window moved under the cursor";
  WindowShow(low);
  ASSERT_EQ(Difference(), "") << "a window raised under the cursor";
  WindowFill(low, 0, 0, 50, 50, 0x7777);
  WindowDraw(low);
  ASSERT_EQ(Difference(), "") << "a window redrawn under the cursor";

  // The hot spot stays at (255, 155), but the rectangle changes from 253..258 by 154..158 to
  // 254..256 by 149..155. The old shape's outer columns must be given back to the windows.
  UseShape({kBar, 3, 7}, 1, 6);
  ASSERT_EQ(Difference(), "") << "a new shape of another size";
  MouseApply(-7, 5, 0);
  ASSERT_EQ(Difference(), "") << "the new shape moved";

  MouseHide();
  ASSERT_EQ(Difference(), "") << "hidden";
  MouseApply(30, 30, 0);
  ASSERT_EQ(Difference(), "") << "a hidden cursor does not move or draw";
  MouseShow();
  ASSERT_EQ(Difference(), "") << "shown again";
  RefreshScreenRect(ScreenRect);
  ASSERT_EQ(Difference(), "") << "a whole-screen refresh";
}

TEST_F(MouseCursorTest, HotSpotKeepsItsPlaceAndStaysOnTheScreen) {
  UseShape({kArrow, 6, 5}, 2, 1);
  MouseSetPosition(300, 200);
  UseShape({kBar, 3, 7}, 1, 6);
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 200);
  Rect rect;
  MouseGetRect(&rect);
  // Rectangles include their right and bottom edges: left is 300 - 1, top is 200 - 6, right is 299
  // + 3 - 1 and bottom is 194 + 7 - 1.
  EXPECT_EQ(rect, (Rect{299, 194, 301, 200}));

  MouseShow();
  // The moves build on each other, and what goes past an edge is forgotten: after -5000 stops at
  // 0, a move by 10 gives 10 at once.
  const struct {
    int dx, dy, x, y;
  } moves[] = {{5000, 0, 639, 200}, {0, 5000, 639, 479}, {-5000, -5000, 0, 0}, {10, 20, 10, 20}};
  for (const auto& move : moves) {
    MouseApply(move.dx, move.dy, 0);
    MouseGetPosition(&x, &y);
    EXPECT_EQ(x, move.x);
    EXPECT_EQ(y, move.y);
  }
  MouseSetPosition(-50, 900);
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 479);
  EXPECT_EQ(MouseHotSpotIn(0, 479, 0, 479), 1);
  EXPECT_EQ(MouseHotSpotIn(1, 0, 639, 478), 0);
  MouseGetRect(&rect);
  // The cursor covers -1..1 by 473..479 here, so the asked area shares just the corner pixel (1,
  // 479). The next check starts one column further right and misses.
  EXPECT_EQ(MouseOverlaps(rect.right, rect.bottom, rect.right + 5, rect.bottom + 5), 1);
  EXPECT_EQ(MouseOverlaps(rect.right + 1, 0, 639, 479), 0);
}

TEST_F(MouseCursorTest, AnimatedCursorStepsThroughItsFramesOnTheClock) {
  os::ScopedVirtualClock clock(0);
  const uint16_t frames[4 * 4] = {0x100, 0x100, 0x100, 0x100, 0x200, 0x200, 0x200, 0x200,
                                  0x300, 0x300, 0x300, 0x300, 0x400, 0x400, 0x400, 0x400};
  ASSERT_EQ(MouseSetAnimatedShape(frames, 4, 0, 2, 2, 0, 0, 0, 100), 0);
  MouseSetPosition(50, 50);
  MouseShow();
  const struct {
    uint32_t atMs;
    uint16_t pixel;
  } steps[] = {{0, 0x100},   {99, 0x100},  {100, 0x200}, {150, 0x200},
               {200, 0x300}, {300, 0x400}, {399, 0x400}, {400, 0x100}};
  // The expected frame is atMs / 100 modulo 4: 399 ms still gives the fourth frame, and 400 ms
  // wraps to the first. GetInput() alone drives the change, with no MouseUpdate() in between.
  for (const auto& step : steps) {
    clock.clock().Set(step.atMs);
    GetInput();
    EXPECT_EQ(ScreenPixel(51, 51), step.pixel) << "at " << step.atMs << " ms";
  }
  UseShape({kArrow, 6, 5}, 0, 0);
  clock.clock().Set(1000);
  GetInput();
  EXPECT_EQ(ScreenPixel(50, 50), kArrow[0]) << "a still shape ends the animation";
  EXPECT_EQ(MouseSetAnimatedShape(frames, 4, 4, 2, 2, 0, 0, 0, 100), -1) << "no such frame";
}

void* RefuseAll(size_t) { return nullptr; }

TEST_F(MouseCursorTest, ShapeWithoutMemoryKeepsTheOldOne) {
  UseShape({kArrow, 6, 5}, 0, 0);
  MouseSetPosition(10, 10);
  MouseShow();
  MemAllocHook = RefuseAll;
  // This goes round UseShape() so that shape_ still describes the arrow, which Difference() then
  // expects on the screen.
  EXPECT_EQ(MouseSetShape(kBar, 3, 7, 3, 0, 0, kClear), -1);
  MemResetHooks();
  EXPECT_EQ(Difference(), "");
  EXPECT_EQ(MouseSetShape(kArrow, 6, 5, 6, 0, 0, kClear), 0) << "the same size needs no new buffer";
}

TEST_F(MouseCursorTest, UpdateReadsTheDeviceOnlyWhileShownAndActive) {
  UseShape({kArrow, 6, 5}, 0, 0);
  MouseSetPosition(100, 100);
  backend().InjectMouse(10, 5, 0);
  MouseUpdate();
  int x = 0, y = 0;
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 100) << "hidden: not moved";
  MouseShow();
  ProgramActive = 0;
  MouseUpdate();
  ProgramActive = 1;
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 100) << "inactive: not moved";
  int buttons = -1;
  backend().InjectMouse(0, 0, os::kMouseRight);
  // Reading the buttons directly must leave the waiting motion of (10, 5) alone; the MouseUpdate()
  // below still finds it and moves the cursor to (110, 105).
  MouseReadButtonsNow(&buttons);
  EXPECT_EQ(buttons, os::kMouseRight);
  MouseUpdate();
  MouseGetPosition(&x, &y);
  EXPECT_EQ(x, 110) << "the motion waited for the first update that read it";
  EXPECT_EQ(y, 105);
  EXPECT_EQ(MouseGetButtons(), kMouseRightPressed);
}

// The game's background thread moves the cursor every few milliseconds while the main thread polls
// and moves windows; afterwards the screen must be exactly the windows with the cursor on top.
TEST_F(MouseCursorTest, BackgroundThreadMovesTheCursorWhileTheMainThreadPolls) {
  int window = PatternWindow(200, 150, 200, 150, 3);
  PatternWindow(0, 0, 300, 200, 4);
  UseShape({kArrow, 6, 5}, 2, 1);
  MouseSetPosition(250, 180);
  MouseShow();
  std::atomic<bool> running{true};
  std::thread background([&running] {
    while (running) {
      MouseUpdate();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int pass = 0; pass < 300; ++pass) {
    // The steps run from -3 to 3 and from -2 to 2 and add up to zero over 7 and 5 passes, so the
    // cursor stays near its start, where the two windows overlap. The left button changes every 20
    // passes.
    backend().InjectMouse(pass % 7 - 3, pass % 5 - 2, pass % 40 < 20 ? os::kMouseLeft : 0);
    GetInput();
    if (pass % 25 == 0) {
      WindowMove(window, 180 + pass % 60, 140 + pass % 30);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  running = false;
  // The thread must have ended before the comparison, or it could move the cursor between reading
  // its rectangle and reading the pixels.
  background.join();
  EXPECT_EQ(Difference(), "");
}

}  // namespace
}  // namespace platform

// Dragging a window with the mouse: it follows the motion until the button is released, stays on
// the screen, leaves no trail, and a window that keeps its left edge on a multiple of 4 lands on one.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/input_script.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

class WindowDragTest : public testing_support::WindowSystemTest {
 protected:
  int MakeWindow(int x, int y, int flags) {
    int id = WindowCreate(x, y, 50, 40, 0, flags);
    WindowRecord* w = WindowGetRecord(id);
    for (int i = 0; i < w->width * w->height; ++i) {
      w->pixels[i] = static_cast<uint16_t>(0x1000 + i);
    }
    WindowDraw(id);
    MouseShow();  // the cursor reads the mouse only while it is shown
    return id;
  }
  // The mouse held down along the points, then released at the last one.
  static std::vector<testing_support::InputStep> HeldPath(std::vector<std::pair<int, int>> points) {
    std::vector<testing_support::InputStep> steps;
    for (auto [x, y] : points) {
      steps.push_back({-1, x, y, 1});
    }
    steps.push_back({-1, points.back().first, points.back().second, 0});
    return steps;
  }
};

TEST_F(WindowDragTest, TheWindowFollowsTheMouseUntilReleaseAndLeavesNoTrail) {
  StartLibrary();
  WindowDraw(WindowCreate(80, 80, 200, 150, 0x0777, 0));
  int id = MakeWindow(100, 100, 0);
  testing_support::StartInputScript(HeldPath({{110, 110}, {125, 118}, {190, 150}, {200, 150}}));
  ASSERT_EQ(WindowDrag(id), 0);
  testing_support::StopInputScript();
  Rect r;
  WindowGetRect(id, &r);
  EXPECT_EQ(r, (Rect{190, 140, 239, 179}));
  MouseHide();  // the painting below has no cursor
  EXPECT_EQ(backend().pixels(), testing_support::PaintWindowsBackToFront());
}

TEST_F(WindowDragTest, StaysOnTheScreenAndAlignsItsLeftEdge) {
  StartLibrary();
  int plain = MakeWindow(100, 100, 0);
  testing_support::StartInputScript(HeldPath({{110, 110}, {1000, 111}, {1000, 111}}));
  WindowDrag(plain);
  testing_support::StopInputScript();
  Rect r;
  WindowGetRect(plain, &r);
  EXPECT_EQ(r.right, 639) << "the motion is cut at the screen's edge";

  int aligned = MakeWindow(100, 200, kWindowAlignLeftEdge);
  testing_support::StartInputScript(HeldPath({{110, 210}, {117, 210}}));
  WindowDrag(aligned);
  testing_support::StopInputScript();
  WindowGetRect(aligned, &r);
  EXPECT_EQ(r.left % 4, 0) << "left edge " << r.left;
  MouseHide();
  EXPECT_EQ(backend().pixels(), testing_support::PaintWindowsBackToFront());
}

}  // namespace
}  // namespace platform

// The banner line: centred in its box at the foot of the target, and never written outside that
// box or the target.
#include "menus/menu_banner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/support/window_system_fixture.h"

namespace menus {
namespace {

constexpr uint16_t kPaper = 0x1234;

class MenuBannerTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();  // only the plain test font: the banner is drawn in it, 10 rows tall
  }
};

TEST_F(MenuBannerTest, DrawsInsideItsBoxCutToTheTarget) {
  struct Case {
    const char* what;
    int width;
    int height;
    // The inked area expected, in target coordinates (inclusive).
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"whole screen: the box (10, 469, 620 x 10) is filled top to bottom", 640, 480, 10, 469, 629, 478},
      {"target too short: only its rows of the box", 640, 474, 10, 469, 629, 473},
      {"target too narrow: only its columns of the box", 300, 480, 10, 469, 299, 478},
      {"target above the box: nothing", 640, 469, 0, 0, -1, -1},
  };
  constexpr int kPitch = 700;
  constexpr int kRows = 500;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint16_t> buffer(kPitch * kRows, kPaper);
    const screen::WindowRect target{0, 0, c.width - 1, c.height - 1, kPitch, -1, buffer.data()};
    DrawMenuBanner(target);
    int left = kPitch, top = kRows, right = -1, bottom = -1;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kPitch; ++x) {
        if (buffer[y * kPitch + x] != kPaper) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
      }
    }
    if (c.right < 0) {
      EXPECT_EQ(right, -1);
      continue;
    }
    EXPECT_GE(left, c.left);
    EXPECT_EQ(top, c.top);
    EXPECT_LE(right, c.right);
    EXPECT_NEAR(left + right, c.left + c.right, 2);  // centred across the box
    EXPECT_EQ(bottom, c.bottom);
  }
}

}  // namespace
}  // namespace menus

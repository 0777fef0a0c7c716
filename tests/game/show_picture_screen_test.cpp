// The full-screen picture: drawn over the game window, then held until a key or the time-out;
// a missing picture returns at once.
#include "game/show_picture_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/resources.h"
#include "game/background_thread.h"
#include "game/program_start.h"
#include "os/ticks.h"
#include "platform/input_script.h"
#include "platform/mouse_cursor.h"
#include "platform/window_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/window_system_fixture.h"
#include "tools/resource_writer.h"

namespace game {
namespace {

constexpr int kWarning = 3307;

class ShowPictureScreenTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    ASSERT_EQ(StartScreen(), 0);
    StopBackgroundThread();  // the test drives time itself
    // 256 colours of three bytes each, so entry 1 starts at byte 3 with its red part. The picture
    // is 8 by 4 pixels of that colour, placed at (100, 50).
    std::vector<uint8_t> palette(768, 0);
    palette[3 * 1] = 255;  // entry 1 is pure red
    std::vector<uint8_t> pixels(8 * 4, 1);
    tools::ResourceFileWriter file;
    file.Add("WARNING", 1, tools::WritePalettePicture(100, 50, 8, 4, palette, pixels));
    folder_.Write("qor2.res", file.Build());
    ASSERT_EQ(core::InitResources(folder_.Path("")), 0);
  }

  testing_support::TempDir folder_;
};

TEST_F(ShowPictureScreenTest, HoldsThePictureUntilTheTimeOut) {
  os::ScopedVirtualClock clock(1000);
  ShowPictureScreen(kWarning, 500);
  EXPECT_GE(os::TickMs(), 1500u);
  // Pure red in 16-bit colour, with the five red bits at the top. The picture covers x 100 to 107
  // and y 50 to 53, so (107, 53) is its last pixel and (108, 53) lies just outside.
  EXPECT_EQ(ScreenPixel(100, 50), 0xF800);
  EXPECT_EQ(ScreenPixel(107, 53), 0xF800);
  EXPECT_EQ(ScreenPixel(108, 53), 0);
}

TEST_F(ShowPictureScreenTest, HoldsAMinuteAndARightButtonReleaseEndsItEarlier) {
  os::ScopedVirtualClock clock(0);
  ShowPictureScreen(kWarning, 60000);
  EXPECT_GE(os::TickMs(), 60000u);
  EXPECT_LT(os::TickMs(), 60100u);

  // The first wait ran the clock to a minute. Starting again at 0 lets the limits below be read as
  // plain times: the press comes at 1000 ms and the release at 1100 ms.
  clock.clock().Set(0);
  std::vector<platform::InputScriptStep> steps;
  std::string error;
  ASSERT_TRUE(platform::ParseInputScript(
      "wait 1000\npress right 10 10\nwait 100\nrelease right 10 10\n", &steps, &error));
  platform::StartInputScript(steps);
  ShowPictureScreen(kWarning, 60000);
  platform::StopInputScript();
  EXPECT_GE(os::TickMs(), 1100u);
  EXPECT_LT(os::TickMs(), 1200u) << "the release ends the wait, not the press";
}

TEST_F(ShowPictureScreenTest, AKeyEndsTheWait) {
  os::ScopedVirtualClock clock(0);
  // Sent before the call, because ShowPictureScreen does not return until the wait is over.
  backend().InjectKey(0x39, true);  // space
  backend().InjectKey(0x39, false);
  ShowPictureScreen(kWarning, 0);
  EXPECT_LT(os::TickMs(), 1000u);
}

TEST_F(ShowPictureScreenTest, AMissingPictureReturnsAtOnceAndDrawsNothing) {
  os::ScopedVirtualClock clock(0);
  // Compared with its own earlier value, so the test does not depend on whether the cursor was
  // hidden before.
  const int hidden = platform::MouseIsHidden();
  // The resource file made in SetUp holds the warning picture alone, so this number has no
  // picture.
  ShowPictureScreen(3303, 0);
  EXPECT_EQ(os::TickMs(), 0u);
  EXPECT_EQ(ScreenPixel(100, 50), 0);
  EXPECT_EQ(platform::MouseIsHidden(), hidden) << "the cursor is left alone";
}

}  // namespace
}  // namespace game

// Fixed colours follow the pixel format of the screen that is up.
#include "screen/screen_color.h"

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/support/window_system_fixture.h"

namespace screen {
namespace {

class ScreenColorTest : public testing_support::WindowSystemTest {};

TEST_F(ScreenColorTest, ChannelsKeepTheirTopBitsInTheScreensFormat) {
  struct Case {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint16_t rgb565;
    uint16_t rgb555;
  };
  const Case cases[] = {
      {255, 255, 255, 0xFFFF, 0x7FFF},
      {255, 128, 0, 0xFC00, 0x7E00},
      {0, 4, 0, 0x0020, 0x0000},
      {0, 0, 0, 0x0000, 0x0000},
  };
  for (const bool is565 : {true, false}) {
    UseHeadless(is565 ? os::kPixelFormat565 : os::kPixelFormat555);
    ASSERT_EQ(platform::ScreenInit(), 0);
    for (const Case& c : cases) {
      EXPECT_EQ(ScreenColor(c.red, c.green, c.blue), is565 ? c.rgb565 : c.rgb555)
          << int(c.red) << "," << int(c.green) << "," << int(c.blue) << (is565 ? " in 565" : " in 555");
    }
    platform::ScreenRelease();
  }
}

}  // namespace
}  // namespace screen

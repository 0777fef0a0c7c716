// The start-up measurement of the program folder, the screen and the font scale.
#include "uninstaller/environment/screen_metrics.h"

#include <gtest/gtest.h>

#include "os/headless_backend.h"

namespace uninstaller {
namespace {

// Checks the start-up measurement in two steps: the density divided by 96 on its own (144 / 96 =
// 1.5), with 0 raised to 0.1 so that the scale stays usable as a factor, then the full measurement
// against a headless screen.
TEST(FontScale, IsTheDensityOver96AndNeverZero) {
  const struct {
    int dotsPerInch;
    double scale;
  } cases[] = {{96, 1.0}, {144, 1.5}, {192, 2.0}, {48, 0.5}, {0, 0.1}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(FontScale(c.dotsPerInch), c.scale) << c.dotsPerInch;
  }
}

TEST(InitScreenMetrics, TakesTheProgramFolderTheScreenAndTheHeadlessScale) {
  os::HeadlessBackend backend(os::kPixelFormat565);
  // The program's own name is cut from its path, so /opt/game/retirex gives /opt/game.
  const ScreenMetrics metrics = InitScreenMetrics(backend, "/opt/game/retirex", 640, 480, 16);
  EXPECT_EQ(metrics.programFolder, "/opt/game");
  EXPECT_DOUBLE_EQ(metrics.fontScale, 1.0);
  EXPECT_EQ(metrics.width, 640);
  EXPECT_EQ(metrics.height, 480);
  EXPECT_EQ(metrics.colourDepth, 16);
}

}  // namespace
}  // namespace uninstaller

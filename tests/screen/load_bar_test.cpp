// The loading bar: the minimap columns for a percentage, the window it opens centred on the
// screen and takes away again, the bar and the minimap it shows, and the network pump it runs
// only in a network game.
#include "screen/load_bar.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "net/net_state.h"
#include "platform/window_manager.h"
#include "tests/screen/widget_fixture.h"
#include "tests/support/pump_counting_net.h"
#include "tools/sample_resources.h"
#include "world/overview_map.h"

namespace screen {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 190;
constexpr uint8_t kBackgroundIndex = 7;
constexpr int kTrackWidth = 130;
// The middle of the bar's 20 rows, which begin at row 155 of the window.
constexpr int kTrackMiddleRow = 165;

TEST(LoadingBar, ColumnsGrowToTheWholeMinimapAtThreeQuarters) {
  // The figures follow percent * 112 / 75 rounded down, held to 0 to 112: 74 gives 8288 / 75 =
  // 110.5, so 110, and 75 gives the full 112.
  const std::pair<int, int> cases[] = {
      {0, 0}, {1, 1}, {2, 2}, {74, 110}, {75, 112}, {100, 112}, {-5, 0}, {250, 112},
  };
  for (const auto& [percent, columns] : cases) {
    EXPECT_EQ(LoadBarColumns(percent), columns) << percent;
  }
}

// Minimap pixel (x, y) is 0x8000 + y * 112 + x: none is the background's pixel.
std::vector<uint16_t> NumberedMinimap() {
  // For 112 x 112 pixels the numbers run from 0x8000 to 0xB0FF, so they fit in 16 bits without
  // repeating, and a pixel copied from the wrong place shows up as a wrong value.
  std::vector<uint16_t> pixels(world::kOverviewMapPixels);
  for (int i = 0; i < world::kOverviewMapPixels; ++i) {
    pixels[i] = static_cast<uint16_t>(0x8000 + i);
  }
  return pixels;
}

using CountingNet = testing_support::PumpCountingNet;

// Runs the loading bar on a small resource file built in memory, with a plain one-colour
// background, so that each pixel the bar or the minimap changes stands out. The minimap and the
// network state are globals that the tests write and TearDown puts back.
class LoadBarTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    tools::ResourceFileWriter file;
    file.Add("DIALGPIC", core::kResourceKindPalettePicture, test_support::PlainBackground(kWidth, kHeight, kBackgroundIndex));
    file.Add("SMBRRAW", core::kResourceKindPicture, test_support::ColumnKnob(kTrackWidth, 20));
    file.Add("LOADBAR", core::kResourceKindPicture, test_support::ColumnKnob(kTrackWidth, 20));
    OpenResources(std::move(file));
    world::overviewMap.shown = NumberedMinimap();
  }
  void TearDown() override {
    world::overviewMap = {};
    net::NetworkGameActive = 0;
    net::GetNetState() = {};
    // The pump-counting library is a local of its test, so the global pointer to it must not be
    // carried into the next test.
    net::SetNetLibrary(nullptr);
    WidgetTest::TearDown();
  }

  static uint16_t Pixel(const DrawLoadBar& bar, int x, int y) {
    // Uses kWidth as the row length, which holds because the window is as wide as its background
    // picture.
    return platform::WindowGetBuffer(bar.id())[y * kWidth + x];
  }
};

TEST_F(LoadBarTest, OpensCentredOnTheScreenAndUncoversTheScreenWhenDestroyed) {
  // A window over the whole screen in a known colour, so that the test can tell whether its pixels
  // come back once the bar is gone.
  const int under = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
  platform::WindowFill(under, 0, 0, 640, 480, 0x1234);
  platform::WindowDraw(under);
  {
    DrawLoadBar bar("Scanning planet surface...");
    platform::Rect rect;
    ASSERT_EQ(platform::WindowGetRect(bar.id(), &rect), 0);
    EXPECT_EQ(rect.left, (640 - kWidth) / 2);
    EXPECT_EQ(rect.top, (480 - kHeight) / 2);
    EXPECT_EQ(rect.Width(), kWidth);
    EXPECT_EQ(rect.Height(), kHeight);
    // Nothing but the constructor has run yet, so opening the bar must itself put it on the
    // screen.
    EXPECT_EQ(ScreenPixel(rect.left, rect.top), PixelOf(kBackgroundIndex)) << "put on the screen";
    EXPECT_EQ(ScreenPixel(rect.right, rect.bottom), PixelOf(kBackgroundIndex));
    EXPECT_EQ(bar.bar().value(), 0);
    EXPECT_EQ(bar.bar().maximum(), 100);
  }
  EXPECT_EQ(platform::WindowCount(), 2) << "the background window and the one beneath";
  EXPECT_EQ(ScreenPixel(320, 240), 0x1234);
  // The bar's former top left corner, (240, 145), must show the window beneath again.
  EXPECT_EQ(ScreenPixel((640 - kWidth) / 2, (480 - kHeight) / 2), 0x1234);
}

TEST_F(LoadBarTest, SetPercentUncoversTheMinimapColumnsAndFillsTheBar) {
  struct Case {
    int percent;
    int value;    // of the bar, held to 0 to 100
    int columns;  // of the minimap
    int fill;     // of the bar's 130
  };
  // The fill is percent * 130 / 100 rounded down: 74 gives 96.2, so 96, and 75 gives 97.5, so 97.
  // The minimap is complete at 75 while the bar still has 33 columns to go.
  const Case cases[] = {
      {0, 0, 0, 0},         {1, 1, 1, 1},      {74, 74, 110, 96},  {75, 75, 112, 97},
      {100, 100, 112, 130}, {-5, 0, 0, 0},     {150, 100, 112, 130},
  };
  const uint16_t background = PixelOf(kBackgroundIndex);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    // A new bar for each case, so that no columns uncovered by an earlier percentage remain.
    DrawLoadBar bar("");
    bar.SetPercent(c.percent);
    EXPECT_EQ(bar.bar().value(), c.value);
    // The first row, one near the middle and the last stand for the whole minimap, whose top left
    // corner lies at (24, 26) in the window.
    for (int y : {0, 57, 111}) {
      for (int x = 0; x < 112; ++x) {
        const uint16_t expected = x < c.columns ? static_cast<uint16_t>(0x8000 + y * 112 + x) : background;
        ASSERT_EQ(Pixel(bar, 24 + x, 26 + y), expected) << x << ", " << y;
      }
    }
    // The bar shows the right-hand end of the knob picture, whose column x holds index 10 + x.
    for (int x = 0; x < kTrackWidth; ++x) {
      // For a fill of 97, column 0 shows index 10 + 130 - 97 = 43 and column 96 shows 139, the
      // knob's last column. The leading edge of the bar is thus the same at each length.
      const uint16_t expected =
          x < c.fill ? PixelOf(static_cast<uint8_t>(10 + kTrackWidth - c.fill + x)) : background;
      ASSERT_EQ(Pixel(bar, 15 + x, kTrackMiddleRow), expected) << x;
    }
    // The window's buffer and the screen must agree, so SetPercent has to draw the window and not
    // only change its buffer.
    EXPECT_EQ(ScreenPixel(bar.x() + 15, bar.y() + kTrackMiddleRow), Pixel(bar, 15, kTrackMiddleRow));
    EXPECT_EQ(ScreenPixel(bar.x() + 24, bar.y() + 26), Pixel(bar, 24, 26));
  }
}

TEST_F(LoadBarTest, WithoutAMinimapCopiesNothing) {
  world::overviewMap.shown.clear();
  DrawLoadBar bar("");
  // At 100 percent the whole minimap would be copied, so opposite corners that are still
  // background show that an empty minimap is skipped.
  bar.SetPercent(100);
  EXPECT_EQ(Pixel(bar, 24, 26), PixelOf(kBackgroundIndex));
  EXPECT_EQ(Pixel(bar, 24 + 111, 26 + 111), PixelOf(kBackgroundIndex));
}

TEST_F(LoadBarTest, RunsTheNetworkPumpOncePerStepOnlyInANetworkGame) {
  CountingNet library;
  net::SetNetLibrary(&library);
  net::GetNetState().libraryStarted = 1;
  // Declared after the library, so the bar is destroyed first and the library outlives it.
  DrawLoadBar bar("");
  for (int percent : {0, 50, 100}) {
    bar.SetPercent(percent);
  }
  // The library is set and started, so only the inactive network game can be what keeps the pump
  // from running.
  EXPECT_EQ(library.pumps, 0);
  net::NetworkGameActive = 1;
  for (int percent : {0, 50, 100}) {
    bar.SetPercent(percent);
  }
  EXPECT_EQ(library.pumps, 3);
}

// With the sample data the bar's pictures fit its places: the dialog's minimap hole and track are
// where the bar draws, and the bar grows inside the track.
class SampleLoadBarTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    core::Resources() = core::ResourceArchive(test_support::kRgb565);
    ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile())), 0);
    // One colour for the whole minimap, so that the test can tell its pixels from the bar's by
    // value alone.
    world::overviewMap.shown.assign(world::kOverviewMapPixels, 0x07E0);
  }
  void TearDown() override {
    world::overviewMap = {};
    WidgetTest::TearDown();
  }
};

TEST_F(SampleLoadBarTest, TheBarGrowsInsideTheTrackAndTheMinimapFillsItsHole) {
  DrawLoadBar bar("Scanning planet surface...");
  EXPECT_EQ(bar.x(), 240);
  EXPECT_EQ(bar.y(), 145);
  const int pitch = bar.width();
  const uint16_t* pixels = platform::WindowGetBuffer(bar.id());
  // A copy taken before the step, while the pixels pointer goes on reading the live buffer;
  // comparing the two finds what SetPercent changed.
  const std::vector<uint16_t> before(pixels, pixels + pitch * bar.height());
  bar.SetPercent(50);
  int minimapPixels = 0;
  int barPixels = 0;
  for (int y = 0; y < bar.height(); ++y) {
    for (int x = 0; x < pitch; ++x) {
      if (pixels[y * pitch + x] == before[y * pitch + x]) {
        continue;
      }
      if (pixels[y * pitch + x] == 0x07E0) {
        // Half way, the minimap shows 50 * 112 / 75 = 74 columns and the bar fills 50 * 130 / 100
        // = 65.
        EXPECT_TRUE(x >= 24 && x < 24 + 74 && y >= 26 && y < 26 + 112) << x << ", " << y;
        ++minimapPixels;
      } else {
        EXPECT_TRUE(x >= 15 && x < 15 + 65 && y >= 155 && y < 175) << x << ", " << y;
        ++barPixels;
      }
    }
  }
  EXPECT_EQ(minimapPixels, 74 * 112) << "the minimap's hole is not already its colour";
  // The filled part covers 65 * 20 = 1300 pixels. A bar pixel that equals the track beneath it is
  // not counted as changed, so up to four rows' worth may be missing.
  EXPECT_GE(barPixels, 65 * 16);
  // In the untouched picture the colour changes between columns 14 and 15, so the track's left
  // edge lies where the bar begins.
  EXPECT_NE(before[(155 + 10) * pitch + 15], before[(155 + 10) * pitch + 14]) << "the track shows";
}

}  // namespace
}  // namespace screen

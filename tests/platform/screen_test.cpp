// The screen: pixel formats learnt from the display, palette conversion both ways, and blits
// that copy exactly their rectangle, clipped, and nothing while the program is inactive.
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/program_entry.h"
#include "tests/support/window_system_fixture.h"

namespace platform {
namespace {

using testing_support::WindowSystemTest;

// Runs the 16-bit screen on a headless display and reads back what reached it. A test picks a
// pixel format with UseHeadless where it matters, starts the screen with ScreenInit, calls the
// palette or blit functions, and looks at the result through ScreenPalettePixel, ScreenGetPalette
// or ScreenPixel. The format has to be chosen before ScreenInit, because the screen learns its
// pixel masks from the display it opens. The blit tests use a source that numbers its pixels, so a
// wrong offset shows as a wrong value.
class ScreenTest : public WindowSystemTest {};

TEST_F(ScreenTest, PaletteEntries_ConvertToEachPixelFormat) {
  struct Case {
    os::PixelFormat format;
    // Components run from 0 to 63 and lose their low bits on the way into a pixel. Red 32 becomes
    // 32 >> 1 = 16, which is 16 << 11 = 0x8000 in 565 but 16 << 10 = 0x4000 in 555. Green 63 keeps
    // all six bits in 565 and only five in 555.
    int red, green, blue;
    uint16_t pixel;
  };
  const Case cases[] = {
      {os::kPixelFormat565, 63, 63, 63, 0xFFFF},
      {os::kPixelFormat565, 32, 0, 0, 0x8000},
      {os::kPixelFormat565, 0, 63, 0, 0x07E0},
      {os::kPixelFormat565, 0, 0, 63, 0x001F},
      {os::kPixelFormat555, 63, 63, 63, 0x7FFF},
      {os::kPixelFormat555, 32, 0, 0, 0x4000},
      {os::kPixelFormat555, 0, 63, 0, 0x03E0},
  };
  for (const Case& c : cases) {
    UseHeadless(c.format);
    ASSERT_EQ(ScreenInit(), 0);
    ScreenSetPaletteEntry(7, c.red, c.green, c.blue);
    EXPECT_EQ(ScreenPalettePixel(7), c.pixel) << c.red << "," << c.green << "," << c.blue;
    // The display is given up at the end of each round, so the next ScreenInit opens one with the
    // next format.
    ScreenRelease();
  }
}

TEST_F(ScreenTest, PixelMasks_ComeFromTheDisplay) {
  for (os::PixelFormat format : {os::kPixelFormat565, os::kPixelFormat555}) {
    UseHeadless(format);
    ASSERT_EQ(ScreenInit(), 0);
    uint16_t red = 0, green = 0, blue = 0;
    ScreenGetPixelMasks(&red, &green, &blue);
    EXPECT_EQ(red, format.red);
    EXPECT_EQ(green, format.green);
    EXPECT_EQ(blue, format.blue);
    ScreenRelease();
  }
}

TEST_F(ScreenTest, GetPalette_ReadsBackWhatThePixelFormatKeeps) {
  ASSERT_EQ(ScreenInit(), 0);
  std::vector<uint8_t> rgb(768);
  for (int i = 0; i < 256; ++i) {
    rgb[i * 3] = 63;
    rgb[i * 3 + 1] = 63;
    // Blue runs through 0 to 63 four times, so entry i below 64 holds blue i and the loss of the
    // low bit can be seen on an odd entry.
    rgb[i * 3 + 2] = static_cast<uint8_t>(i & 63);
  }
  ScreenSetPalette(rgb.data());
  const uint8_t* back = ScreenGetPalette();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back[0], 62) << "5-bit red drops the lowest bit";
  EXPECT_EQ(back[1], 63) << "6-bit green keeps it";
  // Entry 5 went in with blue 5; five bits keep 5 >> 1 = 2, which comes back as 2 << 1 = 4.
  EXPECT_EQ(back[5 * 3 + 2], 4);

  // Setting the mode again keeps the palette.
  ASSERT_EQ(ScreenSetMode(640, 480, 16), 0);
  EXPECT_EQ(ScreenGetPalette()[0], 62);
  EXPECT_EQ(ScreenGetPalette()[1], 63);
}

TEST_F(ScreenTest, Release_IsHarmlessTwiceAndBeforeInit) {
  EXPECT_EQ(ScreenRelease(), 0);
  ASSERT_EQ(ScreenInit(), 0);
  EXPECT_EQ(ScreenRelease(), 0);
  EXPECT_EQ(ScreenRelease(), 0);
  // The palette goes with the screen: after a release there is nothing to read back, and callers
  // get null.
  EXPECT_EQ(ScreenGetPalette(), nullptr);
  EXPECT_FALSE(backend().displayOpen());
}

TEST_F(ScreenTest, Init_FailsWithoutWindowOrDisplay) {
  backend().FailCreateWindow(true);
  EXPECT_EQ(ScreenInit(), -1);
  // Window creation works again from here, so the second failure can only come from the display.
  backend().FailCreateWindow(false);
  backend().FailOpenDisplay(true);
  EXPECT_EQ(ScreenInit(), -1);
  EXPECT_EQ(ScreenSetMode(640, 480, 8), -1) << "only 16 bits a pixel";
}

// A 10x6 source whose pixels name their own position.
std::vector<uint16_t> NumberedSource() {
  std::vector<uint16_t> source(10 * 6);
  for (int i = 0; i < 60; ++i) {
    // Column x of row y holds 1000 + y * 10 + x. Starting at 1000 keeps the values apart from the
    // 0 of an untouched display.
    source[i] = static_cast<uint16_t>(1000 + i);
  }
  return source;
}

TEST_F(ScreenTest, Blit_CopiesExactlyItsRectangle) {
  ASSERT_EQ(ScreenInit(), 0);
  std::vector<uint16_t> source = NumberedSource();
  // Takes 3 x 4 pixels from column 2, row 1 of the source to 100, 200 on the display. The first
  // one copied is 1000 + 1 * 10 + 2 = 1012.
  ScreenBlit(source.data(), 10, 6, 2, 1, 3, 4, 100, 200);
  // The scan takes in two pixels beyond each side of the rectangle, so a copy one row or column
  // too large is caught.
  for (int y = 198; y < 206; ++y) {
    for (int x = 98; x < 105; ++x) {
      bool inside = x >= 100 && x < 103 && y >= 200 && y < 204;
      uint16_t expected = inside ? static_cast<uint16_t>(1000 + (y - 200 + 1) * 10 + (x - 100 + 2)) : 0;
      ASSERT_EQ(ScreenPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(ScreenTest, Blit_IsClippedToDisplayAndSource) {
  ASSERT_EQ(ScreenInit(), 0);
  std::vector<uint16_t> source = NumberedSource();
  // Hanging over every edge of the display, and reaching past the source buffer's rows.
  ScreenBlit(source.data(), 10, 6, 0, 0, 10, 6, 636, 477);
  // Eight columns and four rows fall off the top left, so source pixel 8, 4 lands on 0, 0 and
  // reads 1048.
  ScreenBlit(source.data(), 10, 6, 0, 0, 10, 6, -8, -4);
  // From 5, 3 only 5 columns and 3 rows of the source are left, so the 100 x 100 request shrinks
  // to 300..304 by 300..302.
  ScreenBlit(source.data(), 10, 6, 5, 3, 100, 100, 300, 300);
  // From -5, -5 a 4 x 4 rectangle ends at -2, so it does not meet the source at all.
  ScreenBlit(source.data(), 10, 6, -5, -5, 4, 4, 50, 50);
  EXPECT_EQ(ScreenPixel(639, 479), 1000 + 2 * 10 + 3);
  EXPECT_EQ(ScreenPixel(0, 0), 1000 + 4 * 10 + 8);
  EXPECT_EQ(ScreenPixel(304, 302), 1000 + 5 * 10 + 9);
  EXPECT_EQ(ScreenPixel(305, 302), 0) << "nothing read past the source row";
  EXPECT_EQ(ScreenPixel(304, 303), 0) << "nothing read past the source rows";
}

TEST_F(ScreenTest, Blit_DoesNothingForEmptyRectanglesOrWhileInactive) {
  ASSERT_EQ(ScreenInit(), 0);
  std::vector<uint16_t> source = NumberedSource();
  // Drops what start-up marked as dirty, so the empty list below speaks for these calls alone.
  backend().ClearDirtyAreas();
  ScreenBlit(source.data(), 10, 6, 0, 0, 5, 0, 10, 10);
  ScreenBlit(source.data(), 10, 6, 0, 0, 0, 5, 10, 10);
  ProgramActive = 0;
  ScreenBlit(source.data(), 10, 6, 0, 0, 5, 5, 10, 10);
  ScreenBlitTransparent(source.data(), 10, 6, 0, 0, 5, 5, 10, 10, 0);
  // ProgramActive is a global that outlives the test, so it is set back before the checks.
  ProgramActive = 1;
  EXPECT_TRUE(backend().dirtyAreas().empty());
  EXPECT_EQ(ScreenPixel(10, 10), 0);
}

TEST_F(ScreenTest, BlitTransparent_KeepsTheDisplayUnderTheTransparentValue) {
  ASSERT_EQ(ScreenInit(), 0);
  std::vector<uint16_t> under(4, 7);
  ScreenBlit(under.data(), 4, 1, 0, 0, 4, 1, 0, 0);
  // The last argument of the transparent blit, 0, is the value left out: 5, 0, 5, 0 over a row of
  // 7s gives 5, 7, 5, 7.
  std::vector<uint16_t> sprite = {5, 0, 5, 0};
  ScreenBlitTransparent(sprite.data(), 4, 1, 0, 0, 4, 1, 0, 0, 0);
  EXPECT_EQ(ScreenPixel(0, 0), 5);
  EXPECT_EQ(ScreenPixel(1, 0), 7);
  EXPECT_EQ(ScreenPixel(2, 0), 5);
  EXPECT_EQ(ScreenPixel(3, 0), 7);
}

}  // namespace
}  // namespace platform

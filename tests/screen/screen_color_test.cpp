// Colours in the screen's pixel format: the format learnt from the masks, the fixed interface and
// team colours, palette conversion and the shaded tile tables, in 565 and in 555.
#include "screen/screen_color.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"
#include "screen/color_tables.h"
#include "tests/support/window_system_fixture.h"

namespace screen {
namespace {

class ScreenColorTest : public testing_support::WindowSystemTest {
 protected:
  // Runs `check` once with a 565 screen and once with a 555 one, the format set up each time.
  template <typename Check>
  void InBothFormats(Check check) {
    // The order matters: the pixel format is chosen before the screen starts, and the colour
    // format is learnt from the started screen. Releasing it lets the next round start with the
    // other format. A failed start returns from here, so the remaining checks are skipped.
    for (const bool is565 : {true, false}) {
      SCOPED_TRACE(is565 ? "565" : "555");
      UseHeadless(is565 ? os::kPixelFormat565 : os::kPixelFormat555);
      ASSERT_EQ(platform::ScreenInit(), 0);
      SetupHiColorFormat();
      check(is565);
      platform::ScreenRelease();
    }
  }
};

TEST_F(ScreenColorTest, ChannelsKeepTheirTopBitsInTheScreensFormat) {
  struct Case {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint16_t rgb565;
    uint16_t rgb555;
  };
  // Green has six bits in 565 and five in 555. So 128 becomes 32 or 16, giving 0x0400 or 0x0200
  // beside the red, and 4 survives as 1 in 565 but is lost in 555.
  const Case cases[] = {
      {255, 255, 255, 0xFFFF, 0x7FFF},
      {255, 128, 0, 0xFC00, 0x7E00},
      {0, 4, 0, 0x0020, 0x0000},
      {0, 0, 0, 0x0000, 0x0000},
  };
  InBothFormats([&](bool is565) {
    for (const Case& c : cases) {
      const uint16_t expected = is565 ? c.rgb565 : c.rgb555;
      EXPECT_EQ(ScreenColor(c.red, c.green, c.blue), expected);
      EXPECT_EQ(CurrentHiColorFormat().Convert(c.red, c.green, c.blue), expected);
    }
  });
}

TEST_F(ScreenColorTest, HalfMaskAndFixedColoursFollowTheFormat) {
  InBothFormats([](bool is565) {
    // The mask is white shifted right by one, without the bits that would slip from one channel
    // into the top of the next: 0x7FFF becomes 0x7BEF in 565, and 0x3FFF becomes 0x3DEF in 555.
    EXPECT_EQ(CurrentHiColorFormat().halfMask, is565 ? 0x7BEF : 0x3DEF);
    const FixedColours& c = ScreenColours();
    EXPECT_EQ(c.white, is565 ? 0xFFFF : 0x7FFF);
    EXPECT_EQ(c.black, 0);
    EXPECT_EQ(c.team[1], is565 ? 0x06A0 : 0x0340) << "team green 0, 212, 0";
    EXPECT_EQ(c.team[6], c.white) << "the neutral team";
    EXPECT_EQ(c.gold.light, CurrentHiColorFormat().Convert(233, 197, 64));
    EXPECT_EQ(c.gold.dark, CurrentHiColorFormat().Convert(90, 49, 10));
    EXPECT_EQ(c.listText, CurrentHiColorFormat().Convert(240, 220, 190));
  });
}

TEST_F(ScreenColorTest, PaletteConversionGivesZeroOnlyAtIndexZero) {
  struct Case {
    int index;
    uint8_t red, green, blue;
    uint16_t rgb565;
    uint16_t rgb555;
  };
  // Index 7 is black and index 9 loses all its bits, as 7 >> 3 and 3 >> 2 are 0. Both become 1, so
  // that the pixel 0 stays reserved for index 0.
  const Case cases[] = {
      {0, 0, 0, 0, 0x0000, 0x0000},     {7, 0, 0, 0, 0x0001, 0x0001},
      {8, 255, 255, 255, 0xFFFF, 0x7FFF}, {9, 7, 3, 7, 0x0001, 0x0001},
      {10, 0, 212, 0, 0x06A0, 0x0340},
  };
  InBothFormats([&](bool is565) {
    std::vector<uint8_t> palette(768, 0);
    for (const Case& c : cases) {
      palette[3 * c.index] = c.red;
      palette[3 * c.index + 1] = c.green;
      palette[3 * c.index + 2] = c.blue;
    }
    core::ColorTable table;
    PaletteToColorTable(palette.data(), &table);
    for (const Case& c : cases) {
      EXPECT_EQ(table[c.index], is565 ? c.rgb565 : c.rgb555) << "index " << c.index;
    }
  });
}

TEST_F(ScreenColorTest, ShadedTablesDimEveryComponentAndTheRedAlone) {
  InBothFormats([](bool is565) {
    std::vector<uint8_t> palette(768, 0);
    palette[3 * 1] = 255;                                     // index 1: red
    palette[3 * 2] = 7, palette[3 * 2 + 1] = 3, palette[3 * 2 + 2] = 7;  // index 2: nearly black
    palette[3 * 3 + 1] = 255, palette[3 * 3 + 2] = 200;          // index 3: no red
    BuildShadedColorTables(palette.data());
    const ShadedColorTables& t = GetShadedColorTables();
    const HiColorFormat& f = CurrentHiColorFormat();
    if (is565) {
      EXPECT_EQ(t.full[0][1], 0xF800);
      // 165 >> 3 is 20, which in the red bits is 0xA000; likewise 114 >> 3 is 14, or 0x7000.
      EXPECT_EQ(t.full[1][1], 0xA000) << "255 x 65 / 100 = 165";
      EXPECT_EQ(t.full[2][1], 0x7000) << "255 x 45 / 100 = 114";
    }
    EXPECT_EQ(t.full[0][0], 0);
    EXPECT_EQ(t.full[0][2], 1) << "only entry 0 may be 0 at full brightness";
    EXPECT_EQ(t.full[1][2], 0) << "the dim tables keep their zeros";
    // Dimming comes before the conversion: 255 x 65 / 100 = 165 and 200 x 65 / 100 = 130.
    EXPECT_EQ(t.full[1][3], f.Convert(0, 165, 130));
    // Index 1 is pure red, so keeping the red alone must change nothing at either brightness.
    EXPECT_EQ(t.redOnly[0][1], t.full[0][1]);
    EXPECT_EQ(t.redOnly[1][1], t.full[1][1]);
    EXPECT_EQ(t.redOnly[2][3], 0) << "a colour without red";
  });
}

}  // namespace
}  // namespace screen

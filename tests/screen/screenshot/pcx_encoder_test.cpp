// The PCX encoder: the bytes of its runs at their edges, and the header and planes of a whole
// file read back by a small decoder, in both pixel formats.
#include "screen/screenshot/pcx_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/screen/screenshot/pcx_decoder.h"

namespace screen {
namespace {

// Checks the encoder at three depths. AppendPcxPlaneRow is compared byte for byte on single plane
// rows, EncodePcx is compared field by field on a tiny black picture, and larger pictures go
// through EncodePcx and back through DecodePcx. In the last step the decoded channels are compared
// with values worked out here from the pixel masks, so the encoder's own widening is not used to
// check itself.
std::vector<uint8_t> Encoded(const std::vector<uint8_t>& plane) {
  std::vector<uint8_t> out;
  AppendPcxPlaneRow(plane, &out);
  return out;
}

// The round brackets matter: with braces the count and the value would be taken as a list of two
// bytes.
std::vector<uint8_t> Repeat(int count, uint8_t value) {
  return std::vector<uint8_t>(static_cast<size_t>(count), value);
}

TEST(PcxEncoder, RunsAndSingleValuesAsTheFormatWritesThem) {
  struct Case {
    const char* name;
    std::vector<uint8_t> plane;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> blackRow;
  // 640 zeros are ten full runs of 63, each written 0xFF 0x00, and a rest of 10, written 0xCA
  // (0xC0 + 10) 0x00.
  for (int i = 0; i < 10; ++i) {
    blackRow.insert(blackRow.end(), {0xFF, 0x00});
  }
  blackRow.insert(blackRow.end(), {0xCA, 0x00});
  // A run is 0xC0 + count followed by the value, and the count stops at 63 because 0xC0 + 63 is
  // 0xFF. A lone value of 192 or more would itself read as a count, so it needs a run of one,
  // 0xC1; 191 is the largest that can stand alone. The 37 left of 100 give 0xC0 + 37 = 0xE5.
  const Case cases[] = {
      {"a single value of 200 is marked", {200}, {0xC1, 200}},
      {"a single value of 192 is marked", {192}, {0xC1, 192}},
      {"a single value of 191 stands alone", {191}, {191}},
      {"two equal values are a run", {7, 7}, {0xC2, 7}},
      {"63 equal values are one run", Repeat(63, 9), {0xFF, 9}},
      {"a 64th value starts a new one", Repeat(64, 9), {0xFF, 9, 9}},
      {"100 equal values are 63 and 37", Repeat(100, 5), {0xFF, 5, 0xE5, 5}},
      {"a black row of 640", Repeat(640, 0), blackRow},
      {"mixed", {1, 2, 2, 250, 3}, {1, 0xC2, 2, 0xC1, 250, 3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Encoded(c.plane), c.bytes) << c.name;
  }
}

TEST(PcxEncoder, HeaderFieldsAtTheirOffsets) {
  const uint16_t pixels[3 * 2] = {};
  std::vector<uint8_t> palette(768);
  // Stepping by 7 makes the first 48 bytes all different, so a shifted or reordered copy in the
  // header would show.
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<uint8_t>(i * 7);
  }
  const std::vector<uint8_t> file =
      EncodePcx(3, 2, pixels, palette.data(), {0xF800, 0x07E0, 0x001F});
  // The checks below index the header directly, so a shorter file has to stop the test here.
  ASSERT_GT(file.size(), kPcxHeaderBytes);
  // Bytes 4 to 11 are the picture's edges as little-endian pairs: left 0, top 0, right 2, bottom
  // 1. The last two are the size less one.
  const std::vector<uint8_t> start{10, 5, 1, 8, 0, 0, 0, 0, 2, 0, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 16), start);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 16, file.begin() + 64),
            std::vector<uint8_t>(palette.begin(), palette.begin() + 48));
  EXPECT_EQ(file[64], 0);
  EXPECT_EQ(file[65], 3) << "planes";
  EXPECT_EQ(file[66], 3) << "bytes per line: the odd width is not made even";
  EXPECT_EQ(file[67], 0);
  EXPECT_EQ(file[68], 1) << "palette information";
  EXPECT_EQ(file[69], 0);
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 70, file.begin() + 128),
            std::vector<uint8_t>(58, 0));
  // Two rows of three planes, each one run of three zeros, then the trailer.
  const std::vector<uint8_t> data(file.begin() + 128, file.end());
  // A run ends with its plane row even when the next begins with the same value; joined up, the 18
  // zeros would be a single pair instead of six.
  std::vector<uint8_t> expected;
  for (int plane = 0; plane < 6; ++plane) {
    expected.insert(expected.end(), {0xC3, 0});
  }
  expected.push_back(12);
  EXPECT_EQ(data, expected);
}

TEST(PcxEncoder, DecodesToThePixelsWidenedByTheMasks) {
  struct Format {
    core::PixelMasks masks;
    // A negative shift means to the left. Full red in 565 is 0xF800 >> 8 = 248, and full blue is
    // 0x1F << 3 = 248.
    int redShift, greenShift, blueShift;  // from the 8-bit channel to its place
  };
  const Format formats[] = {{{0xF800, 0x07E0, 0x001F}, 8, 3, -3},
                            {{0x7C00, 0x03E0, 0x001F}, 7, 2, -3}};
  // An odd width: rows padded to an even length would fail the decoder's check that bytes per line
  // equal the width.
  const int width = 37;
  const int height = 5;
  for (const Format& f : formats) {
    std::vector<uint16_t> pixels(static_cast<size_t>(width) * height);
    // A fixed seed gives the same noise on each run, so a failing pixel number can be looked up
    // again.
    uint32_t seed = 12345;
    for (size_t i = 0; i < pixels.size(); ++i) {
      seed = seed * 1103515245 + 12345;
      // Runs of equal pixels broken by noise, so both kinds of bytes occur.
      pixels[i] = i % 9 < 5 ? static_cast<uint16_t>(0xFFFF >> (i / 9 % 3))
                            : static_cast<uint16_t>(seed >> 16);
    }
    const std::vector<uint8_t> palette(768, 0);
    const std::vector<uint8_t> file =
        EncodePcx(width, height, pixels.data(), palette.data(), f.masks);
    DecodedPcx decoded;
    ASSERT_TRUE(DecodePcx(file, &decoded));
    ASSERT_EQ(decoded.width, width);
    ASSERT_EQ(decoded.height, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
      const uint16_t p = pixels[i];
      // The low bits stay zero instead of repeating the high ones, so the brightest 5-bit channel
      // becomes 248, not 255. The sign is tested because shifting by a negative amount is
      // undefined.
      auto widen = [p](uint16_t mask, int shift) {
        const int bits = p & mask;
        return static_cast<uint8_t>(shift >= 0 ? bits >> shift : bits << -shift);
      };
      const uint8_t r = widen(f.masks.red, f.redShift);
      const uint8_t g = widen(f.masks.green, f.greenShift);
      const uint8_t b = widen(f.masks.blue, f.blueShift);
      ASSERT_EQ(decoded.rgb[i * 3], r) << "red of pixel " << i << " in mask " << f.masks.red;
      ASSERT_EQ(decoded.rgb[i * 3 + 1], g) << "green of pixel " << i;
      ASSERT_EQ(decoded.rgb[i * 3 + 2], b) << "blue of pixel " << i;
    }
  }
}

}  // namespace
}  // namespace screen

// The data builder's payload writers, checked by reading their output back by the formats'
// own rules: run-length rows of pictures with a palette, and the exact sound stream.
#include "tools/resource_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "sound/acm_memory.h"

namespace tools {
namespace {

// Checks the picture and sound writers by decoding what they wrote and comparing it with what went
// in. Pictures go through DecodeRows, a small reader kept here apart from the writer, and sounds
// through the library's own decoder. The numbers in both headers are little-endian and are read
// with Le16 and Le32. A round trip alone would miss a wrong header field, so these are checked one
// by one as well.
int16_t Le16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at) {
  // The bytes are widened to unsigned before the shift, as a top byte of 0x80 or more would
  // otherwise reach the sign bit of an int.
  return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
         static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// Reads the rows of a picture with a palette: per row, tokens n < 0 (one byte painted -n times)
// and n > 0 (n bytes); a token must not run past the row or the block.
std::vector<uint8_t> DecodeRows(const std::vector<uint8_t>& block, int width, int height) {
  std::vector<uint8_t> pixels;
  // The rows start behind 8 bytes of header and a palette of 768 bytes: 8 + 768 = 776.
  size_t at = 776;
  for (int row = 0; row < height; ++row) {
    int filled = 0;
    while (filled < width) {
      EXPECT_LE(at + 2, block.size());
      const int n = Le16(block, at);
      at += 2;
      EXPECT_NE(n, 0);
      // For example, -3 followed by 7 gives 7, 7, 7, while 3 is followed by three bytes that are
      // copied.
      const int count = n < 0 ? -n : n;
      EXPECT_LE(filled + count, width) << "token past the row";
      if (n < 0) {
        pixels.insert(pixels.end(), count, block[at]);
        at += 1;
      } else {
        pixels.insert(pixels.end(), block.begin() + at, block.begin() + at + count);
        at += count;
      }
      filled += count;
    }
  }
  EXPECT_EQ(at, block.size()) << "nothing behind the last row";
  return pixels;
}

TEST(PalettePictureWriter, RowsReadBackAsThePicture) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::vector<uint8_t> pixels;
  };
  std::vector<uint8_t> mixed;
  for (int i = 0; i < 40; ++i) {
    // Every third value is 7, and so is the one at i = 7, which makes a repeat of just two at i =
    // 6 and 7.
    mixed.push_back(static_cast<uint8_t>(i % 3 == 0 ? 7 : i));
  }
  mixed.insert(mixed.end(), 20, 9);
  mixed.insert(mixed.end(), {1, 1, 2, 2, 2});
  const Case cases[] = {
      {"one pixel", 1, 1, {5}},
      {"literals, runs and short repeats", static_cast<int>(mixed.size()), 1, mixed},
      {"rows of different content", 3, 3, {1, 2, 3, 4, 4, 4, 0, 0, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> palette(768);
    // A byte other than zero, so that a palette left blank by the writer would be noticed.
    palette[5] = 77;
    const std::vector<uint8_t> block = WritePalettePicture(10, 20, c.width, c.height, palette,
                                                           c.pixels);
    EXPECT_EQ(Le16(block, 0), 10);
    EXPECT_EQ(Le16(block, 2), 20);
    EXPECT_EQ(Le16(block, 4), c.width);
    EXPECT_EQ(Le16(block, 6), c.height);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 8, block.begin() + 776), palette);
    EXPECT_EQ(DecodeRows(block, c.width, c.height), c.pixels);
  }
}

TEST(PalettePictureWriter, LongRunsAndLongLiteralsSplitAtTheTokenLimit) {
  // 32767 is the largest count a signed 16-bit token can hold. The first row is a single run of
  // that length, and the second alternates 0 and 1, so that it has no repeats at all.
  std::vector<uint8_t> row(32767, 4);
  std::vector<uint8_t> literals(32767);
  for (size_t i = 0; i < literals.size(); ++i) {
    literals[i] = static_cast<uint8_t>(i % 2);
  }
  std::vector<uint8_t> pixels = row;
  pixels.insert(pixels.end(), literals.begin(), literals.end());
  const std::vector<uint8_t> block =
      WritePalettePicture(0, 0, 32767, 2, std::vector<uint8_t>(768), pixels);
  EXPECT_EQ(DecodeRows(block, 32767, 2), pixels);
}

TEST(SoundWriter, HeaderAndStreamGiveTheSamplesBackExactly) {
  std::vector<int16_t> samples;
  for (int i = 0; i < 2500; ++i) {
    // A ramp over nearly the whole 16-bit range that wraps: i = 500 gives 32732 and i = 501 gives
    // -32673.
    samples.push_back(static_cast<int16_t>(i * 131 % 65536 - 32768));
  }
  // The two extremes side by side make the largest step two samples can have.
  samples[7] = 32767;
  samples[8] = -32768;
  const std::vector<uint8_t> sound = WriteSoundResource(samples, 2, 11025, {10, 900, true});

  // The resource header is 26 bytes, and its first field counts just the stream behind it. The
  // second is the size of the decoded samples, 2500 * 2 = 5000 bytes.
  EXPECT_EQ(Le32(sound, 0), sound.size() - 26);
  EXPECT_EQ(Le32(sound, 4), samples.size() * 2);
  EXPECT_EQ(Le32(sound, 8), 11025u);
  EXPECT_EQ(Le32(sound, 16), 10u) << "intro frames";
  EXPECT_EQ(Le32(sound, 20), 900u) << "loop frames";
  EXPECT_EQ(sound[24], 1);

  const sound::AcmDecodeResult decoded =
      sound::DecodeAcmBuffer(std::span<const uint8_t>(sound).subspan(26));
  ASSERT_EQ(decoded.error, nullptr);
  EXPECT_EQ(decoded.channels, 2);
  EXPECT_EQ(decoded.rate, 11025);
  EXPECT_EQ(decoded.pcm, samples);
  EXPECT_FALSE(decoded.inputShort) << "the stream holds every block it needs";
}

TEST(SoundWriter, NoSamplesGiveAHeaderOnly) {
  const std::vector<uint8_t> sound = WriteSoundResource({}, 1, 22050);
  // 26 bytes of resource header and 14 of the sound stream's own header, with no blocks after
  // them.
  EXPECT_EQ(sound.size(), 26u + 14u);
  EXPECT_EQ(Le32(sound, 4), 0u);
}

}  // namespace
}  // namespace tools

// WAVE files: the samples of a plain file, chunks stepped over, a data chunk longer than the file
// (as a program writing to a pipe leaves it), and the files refused.
#include "tools/wave_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/byte_order.h"

namespace tools {
namespace {

// WAVE files are assembled in memory from chunks and handed to ReadWave, so each case can break
// one thing at a time. Format and Data build chunk bodies, and Wave joins them behind a RIFF
// header. One test compares the channels and samples read; the other expects a refusal with an
// error text and no samples left behind.
struct Chunk {
  std::string tag;
  std::vector<uint8_t> body;
  uint32_t claimed = 0;  // the length written; 0 for the body's
};

// Lays out the 16-byte format body, deriving the byte rate and frame size from the other values:
// 22050 Hz, two channels and 16 bits give 88200 bytes a second and 4 bytes a frame.
std::vector<uint8_t> Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
  std::vector<uint8_t> body;
  platform::AppendLe16(&body, format);
  platform::AppendLe16(&body, channels);
  platform::AppendLe32(&body, rate);
  platform::AppendLe32(&body, rate * channels * bits / 8);
  platform::AppendLe16(&body, static_cast<uint16_t>(channels * bits / 8));
  platform::AppendLe16(&body, bits);
  return body;
}

// Samples are stored as little-endian two's complement, so -2 becomes FE FF.
std::vector<uint8_t> Data(std::vector<int16_t> samples) {
  std::vector<uint8_t> body;
  for (int16_t sample : samples) {
    platform::AppendLe16(&body, static_cast<uint16_t>(sample));
  }
  return body;
}

// The RIFF length stays zero in every file built here, so the accepted cases also show that
// ReadWave does not depend on it.
std::vector<uint8_t> Wave(const std::vector<Chunk>& chunks) {
  std::vector<uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  for (const Chunk& chunk : chunks) {
    out.insert(out.end(), chunk.tag.begin(), chunk.tag.end());
    platform::AppendLe32(&out, chunk.claimed != 0 ? chunk.claimed : static_cast<uint32_t>(chunk.body.size()));
    out.insert(out.end(), chunk.body.begin(), chunk.body.end());
    // An odd body takes a pad byte that its length does not count: the three-byte LIST chunk fills
    // four, and the next tag starts at offset 24. A chunk with a claimed length gets none, so the
    // file ends exactly where its body does.
    if (chunk.body.size() % 2 != 0 && chunk.claimed == 0) {
      out.push_back(0);
    }
  }
  return out;
}

TEST(ReadWave, ReadsTheSamplesBehindTheFormat) {
  struct Case {
    const char* what;
    std::vector<Chunk> chunks;
    int channels;
    std::vector<int16_t> samples;
  };
  // In the last case 11 bytes are present. A stereo frame takes 4, so two frames (8 bytes) are
  // kept and the 3 left over are dropped.
  const std::vector<Case> cases = {
      {"mono", {{"fmt ", Format(1, 1, 22050, 16)}, {"data", Data({1, -2, 300})}}, 1, {1, -2, 300}},
      {"stereo", {{"fmt ", Format(1, 2, 44100, 16)}, {"data", Data({5, 6, -7, -8})}}, 2, {5, 6, -7, -8}},
      {"chunks stepped over, an odd one padded",
       {{"LIST", {1, 2, 3}}, {"fmt ", Format(1, 1, 22050, 16)}, {"fact", {0, 0, 0, 0}},
        {"data", Data({9, 10})}},
       1,
       {9, 10}},
      {"data longer than the file, ending on a whole frame",
       {{"fmt ", Format(1, 2, 22050, 16)}, {"data", {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6}, 0x7FFFF000}},
       2,
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    WaveSound sound;
    std::string error;
    ASSERT_TRUE(ReadWave(Wave(c.chunks), &sound, &error)) << c.what << ": " << error;
    EXPECT_EQ(sound.channels, c.channels) << c.what;
    EXPECT_EQ(sound.samples, c.samples) << c.what;
  }
}

TEST(ReadWave, RefusesWhatIsNotPlayable16BitSound) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<uint8_t> notRiff = Wave({{"fmt ", Format(1, 1, 22050, 16)}, {"data", Data({1})}});
  notRiff[0] = 'X';
  std::vector<uint8_t> shortFormat = Wave({{"fmt ", {1, 0, 1, 0}}, {"data", Data({1})}});
  std::vector<uint8_t> cutFormat = Wave({{"fmt ", Format(1, 1, 22050, 16)}});
  // Leaves 10 of the 16 bytes that the chunk's length promises.
  cutFormat.resize(cutFormat.size() - 6);
  // Only a data chunk may run past the end. The LIST body starts at offset 20, and adding
  // 0xFFFFFFFF to that in 32 bits would wrap to 19, back inside the file.
  const std::vector<Case> cases = {
      {"not RIFF", notRiff},
      {"too short", {'R', 'I', 'F', 'F'}},
      {"format chunk too short", shortFormat},
      {"format chunk cut off", cutFormat},
      {"floating point", Wave({{"fmt ", Format(3, 1, 22050, 32)}, {"data", Data({1})}})},
      {"8-bit", Wave({{"fmt ", Format(1, 1, 22050, 8)}, {"data", Data({1})}})},
      {"three channels", Wave({{"fmt ", Format(1, 3, 22050, 16)}, {"data", Data({1, 2, 3})}})},
      {"no channels", Wave({{"fmt ", Format(1, 0, 22050, 16)}, {"data", Data({1})}})},
      {"a rate too low", Wave({{"fmt ", Format(1, 1, 500, 16)}, {"data", Data({1})}})},
      {"data first", Wave({{"data", Data({1})}, {"fmt ", Format(1, 1, 22050, 16)}})},
      {"no data", Wave({{"fmt ", Format(1, 1, 22050, 16)}})},
      {"a chunk longer than the file", Wave({{"LIST", {1, 2}, 0xFFFFFFFF}})},
  };
  for (const Case& c : cases) {
    WaveSound sound;
    std::string error;
    EXPECT_FALSE(ReadWave(c.bytes, &sound, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(sound.samples.empty()) << c.what;
  }
}

}  // namespace
}  // namespace tools

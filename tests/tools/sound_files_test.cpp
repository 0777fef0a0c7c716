// `qor2data encode-sound` and `decode-sound`: raw PCM through the compressed format and back,
// and the plain refusals of bad input.
#include "tools/sound_files.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace tools {
namespace {

// Raw 16-bit PCM goes through the encoder and the decoder by way of real files in a temporary
// folder, and the result must match byte for byte. The second test feeds each function bad input
// and looks for the reason in the error text. The decoder's input there is made by the encoder
// first, so a failing encoder stops that test early.
TEST(SoundFiles, RawPcmRoundTripsThroughTheCompressedFormat) {
  testing_support::TempDir dir;
  std::string raw;
  for (int i = 0; i < 3001; ++i) {  // stereo frames, with both extremes
    // The ramp wraps within the 16-bit range; the right channel holds 0 to 255. At four bytes a
    // frame, 3001 frames make 6002 samples, and 3001 / 22050 gives the 0.14 s expected below.
    const int value = i == 5 ? 32767 : i == 6 ? -32768 : (i * 523) % 65536 - 32768;
    raw.push_back(static_cast<char>(value & 0xFF));
    raw.push_back(static_cast<char>((value >> 8) & 0xFF));
    raw.push_back(static_cast<char>(i & 0xFF));
    raw.push_back(0);
  }
  dir.Write("in.raw", raw);
  std::string error;
  ASSERT_TRUE(EncodeSoundFile(dir.Path("in.raw"), dir.Path("out.acm"), 22050, 2, &error)) << error;
  std::string facts;
  ASSERT_TRUE(DecodeSoundFile(dir.Path("out.acm"), dir.Path("back.raw"), &facts, &error)) << error;
  EXPECT_EQ(facts, "2 channels, 22050 Hz, 6002 samples, 0.14 s\n");
  EXPECT_EQ(dir.Read("back.raw"), raw);
}

TEST(SoundFiles, BadInputIsRefusedWithAReason) {
  testing_support::TempDir dir;
  // Six bytes are three samples, one and a half stereo frames.
  dir.Write("odd.raw", std::string(6, '\0'));
  dir.Write("mono.raw", std::string(4000, '\x11'));
  std::string error;
  EXPECT_FALSE(EncodeSoundFile(dir.Path("odd.raw"), dir.Path("x"), 22050, 2, &error));
  EXPECT_NE(error.find("whole number"), std::string::npos) << error;
  EXPECT_FALSE(EncodeSoundFile(dir.Path("mono.raw"), dir.Path("x"), 22050, 3, &error));
  EXPECT_FALSE(EncodeSoundFile(dir.Path("mono.raw"), dir.Path("x"), 999, 1, &error));
  EXPECT_FALSE(EncodeSoundFile(dir.Path("missing.raw"), dir.Path("x"), 22050, 1, &error));

  std::string facts;
  EXPECT_FALSE(DecodeSoundFile(dir.Path("mono.raw"), dir.Path("y.raw"), &facts, &error));
  EXPECT_NE(error.find("signature"), std::string::npos) << error;

  ASSERT_TRUE(EncodeSoundFile(dir.Path("mono.raw"), dir.Path("full.acm"), 11025, 1, &error));
  const std::string full = dir.Read("full.acm");
  // Half the compressed bytes still give a 4000-byte output, the length of the whole sound,
  // although the call reports failure.
  dir.Write("cut.acm", full.substr(0, full.size() / 2));
  EXPECT_FALSE(DecodeSoundFile(dir.Path("cut.acm"), dir.Path("cut.raw"), &facts, &error));
  EXPECT_NE(error.find("ends before"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("cut.raw").size(), 4000u) << "what decoded is written all the same";
}

}  // namespace
}  // namespace tools

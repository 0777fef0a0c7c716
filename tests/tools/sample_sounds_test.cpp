// The sample sounds: each decodes whole, the tones have pitches of their own, the engine's loop
// follows its intro and joins up without a click, and the music is 20 s of stereo in its file.
#include "tools/sample_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <span>
#include <string>

#include "core/resource_archive.h"
#include "platform/byte_order.h"
#include "sound/acm_memory.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data.h"

namespace tools {
namespace {

// The decoded samples of each sound resource, by name.
std::map<std::string, sound::AcmDecodeResult> DecodeSampleSounds(
    std::map<std::string, std::vector<uint8_t>>* headers) {
  ResourceFileWriter file;
  AddSampleSounds(&file);
  core::ResourceIndex index;
  const std::vector<uint8_t> bytes = file.Build();
  std::unique_ptr<core::ResourceStream> stream = core::MakeMemoryResourceStream(bytes);
  EXPECT_EQ(core::ParseResourceIndex(*stream, &index), core::kResourceOk);
  std::map<std::string, sound::AcmDecodeResult> sounds;
  for (const core::ResourceEntry& entry : index.entries) {
    if ((entry.typeWord & 0xFF) != core::kResourceKindSound) {
      continue;
    }
    const std::span<const uint8_t> resource(bytes.data() + entry.offset, entry.size);
    (*headers)[entry.name].assign(resource.begin(), resource.begin() + core::kSoundHeaderBytes);
    sounds[entry.name] = sound::DecodeAcmBuffer(resource.subspan(core::kSoundHeaderBytes));
  }
  return sounds;
}

// Upward zero crossings a second of sound (gaps of silence left out): the pitch of a plain tone.
int CrossingsPerSecond(const std::vector<int16_t>& samples, int rate) {
  int crossings = 0;
  int64_t sounding = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      ++crossings;
    }
    sounding += samples[i] != 0 ? 1 : 0;
  }
  return static_cast<int>(crossings * int64_t{rate} / std::max<int64_t>(sounding, 1));
}

TEST(SampleSounds, EverySoundDecodesWholeAndTheTonesDiffer) {
  std::map<std::string, std::vector<uint8_t>> headers;
  const auto sounds = DecodeSampleSounds(&headers);
  EXPECT_GE(sounds.size(), 8u);
  for (const auto& [name, decoded] : sounds) {
    ASSERT_EQ(decoded.error, nullptr) << name;
    EXPECT_FALSE(decoded.failedBlock || decoded.inputShort) << name;
    EXPECT_EQ(decoded.pcm.size(), static_cast<size_t>(decoded.samples)) << name;
    EXPECT_EQ(platform::LoadLe32(headers[name].data() + 4), decoded.pcm.size() * 2) << name;
    EXPECT_GT(decoded.pcm.size(), 0u) << name;
  }
  std::set<int> pitches;
  for (const char* tone : {"ERRDING", "MBUTT0", "MENUOP", "ENEMBEEP", "RADRPING", "SCOUT14"}) {
    const auto& decoded = sounds.at(tone);
    pitches.insert(CrossingsPerSecond(decoded.pcm, decoded.rate) / 20);  // in steps of 20 Hz
  }
  EXPECT_EQ(pitches.size(), 6u) << "each tone its own pitch";
}

TEST(SampleSounds, TheEngineLoopsSeamlesslyBehindItsIntro) {
  std::map<std::string, std::vector<uint8_t>> headers;
  const auto sounds = DecodeSampleSounds(&headers);
  const std::vector<uint8_t>& header = headers.at("TANK1");
  const std::vector<int16_t>& pcm = sounds.at("TANK1").pcm;
  const uint32_t intro = platform::LoadLe32(header.data() + 16);
  const uint32_t loop = platform::LoadLe32(header.data() + 20);
  EXPECT_EQ(header[24] & 1, 1) << "looped";
  EXPECT_GT(intro, 0u);
  ASSERT_EQ(intro + loop, pcm.size()) << "mono: the intro, then the loop, nothing behind";
  const int jump = std::abs(pcm.back() - pcm[intro]);
  EXPECT_LT(jump, 1500) << "the loop's end meets its start";
}

TEST(SampleSounds, TheMusicIsTwentySecondsOfStereoInTheFileItsResourceNames) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleData(dir.path().string(), &error)) << error;
  const std::string music = dir.Read(kSampleMusicFileName);
  const sound::AcmDecodeResult decoded = sound::DecodeAcmBuffer(
      std::span(reinterpret_cast<const uint8_t*>(music.data()), music.size()));
  ASSERT_EQ(decoded.error, nullptr);
  EXPECT_EQ(decoded.channels, 2);
  EXPECT_EQ(decoded.rate, 22050);
  EXPECT_EQ(decoded.pcm.size(), 2u * 22050 * 20);
  EXPECT_FALSE(decoded.inputShort);

  ResourceFileWriter file;
  AddSampleSounds(&file);
  const std::vector<uint8_t> bytes = file.Build();
  core::ResourceIndex index;
  ASSERT_EQ(core::ParseResourceIndex(*core::MakeMemoryResourceStream(bytes), &index),
            core::kResourceOk);
  bool named = false;
  for (const core::ResourceEntry& entry : index.entries) {
    if (entry.name == "MENU_MSC") {
      named = true;
      EXPECT_EQ(entry.typeWord & 0xFF, static_cast<uint32_t>(core::kResourceKindFileName));
      EXPECT_EQ(
          std::string(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size),
          std::string(kSampleMusicFileName) + '\0');
    }
  }
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace tools

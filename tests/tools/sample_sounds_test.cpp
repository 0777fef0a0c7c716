// The sample sounds: each decodes whole, the tones have pitches of their own, the engine's loop
// follows its intro and joins up without a click, and the music is 20 s of stereo in its file.
#include "tools/sample_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "platform/byte_order.h"
#include "sound/acm_memory.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_data.h"
#include "world/unit_sound_tables.h"
#include "world/unit_types.h"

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
  // The interface sounds (ids 3152 to 3190) and a tone of a unit.
  std::set<int> pitches;
  size_t tones = 0;
  for (const auto& [name, decoded] : sounds) {
    const std::span<const int16_t> ids = core::FindResourceIds(name);
    if (name == "SCOUT14" || (!ids.empty() && ids.front() >= 3152 && ids.front() <= 3190)) {
      pitches.insert(CrossingsPerSecond(decoded.pcm, decoded.rate) / 20);  // in steps of 20 Hz
      ++tones;
    }
  }
  EXPECT_EQ(tones, 29u);
  EXPECT_EQ(pitches.size(), tones) << "each tone its own pitch";
}

TEST(SampleSounds, LoopedSoundsLoopSeamlesslyBehindTheirIntros) {
  std::map<std::string, std::vector<uint8_t>> headers;
  const auto sounds = DecodeSampleSounds(&headers);
  std::set<std::string> looped;
  for (const auto& [name, header] : headers) {
    if ((header[24] & 1) == 0) {
      continue;
    }
    looped.insert(name);
    const std::vector<int16_t>& pcm = sounds.at(name).pcm;
    const uint32_t intro = platform::LoadLe32(header.data() + 16);
    const uint32_t loop = platform::LoadLe32(header.data() + 20);
    ASSERT_EQ(intro + loop, pcm.size()) << name << ": mono, the intro, then the loop, nothing behind";
    // Round the seam the sound moves no more than between any two samples inside the loop.
    int largestStep = 0;
    for (size_t i = intro + 1; i < pcm.size(); ++i) {
      largestStep = std::max(largestStep, std::abs(pcm[i] - pcm[i - 1]));
    }
    EXPECT_LE(std::abs(pcm.back() - pcm[intro]), largestStep) << name << ": the loop's end meets its start";
  }
  EXPECT_EQ(looped, (std::set<std::string>{"TANK1", "TANK5", "SCOUT1", "SCOUT2", "SCOUT5", "SCOUT6",
                                           "INFAN5"}));
  EXPECT_GT(platform::LoadLe32(headers.at("TANK5").data() + 16), 0u) << "the tank's move spins up";
}

// The tank, the scout, infantry and the shot explosion have a sound for every event of their
// types' tables (the amphibious scout on water too, one id on).
TEST(SampleSounds, TheSampleUnitsSoundForEveryEventOfTheirTables) {
  std::map<std::string, std::vector<uint8_t>> headers;
  DecodeSampleSounds(&headers);
  for (int type : {35, 37, 38, 50}) {
    const world::UnitSoundEntry* table = world::UnitTypeSoundTable(type);
    ASSERT_NE(table, nullptr) << type;
    const bool amphibious = (world::DefaultUnitTypes[type].flags & 0x180) == 0x180;
    for (; table->event != 0; ++table) {
      EXPECT_TRUE(headers.count(core::ResourceName(table->resource))) << core::ResourceName(table->resource);
      if (amphibious && table->event <= 5) {
        EXPECT_TRUE(headers.count(core::ResourceName(table->resource + 1)))
            << core::ResourceName(table->resource + 1);
      }
    }
  }
}

// Every music and tag id names a file; the menu track, a game track, the win and lose stings, a
// hit and a swell are written as stereo, the others are missing on purpose.
TEST(SampleSounds, MusicAndTagIdsNameTheirFilesAndSomeAreWritten) {
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteSampleData(dir.path().string(), &error)) << error;
  const std::map<std::string, double> written = {{"MENU.ACM", 20},  {"GAME1.ACM", 12}, {"WIN.ACM", 4},
                                                 {"LOSE.ACM", 4},   {"HIT1.ACM", 2.5}, {"SWELL1.ACM", 6}};
  for (const auto& [name, seconds] : written) {
    const std::string bytes = dir.Read(name);
    const sound::AcmDecodeResult decoded = sound::DecodeAcmBuffer(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_EQ(decoded.error, nullptr) << name;
    EXPECT_EQ(decoded.channels, 2) << name;
    EXPECT_EQ(decoded.rate, 22050) << name;
    EXPECT_EQ(decoded.pcm.size(), static_cast<size_t>(2 * 22050 * seconds)) << name;
    EXPECT_FALSE(decoded.inputShort) << name;
  }

  ResourceFileWriter file;
  AddSampleSounds(&file);
  const std::vector<uint8_t> bytes = file.Build();
  core::ResourceIndex index;
  ASSERT_EQ(core::ParseResourceIndex(*core::MakeMemoryResourceStream(bytes), &index),
            core::kResourceOk);
  std::set<int> named;
  for (const core::ResourceEntry& entry : index.entries) {
    const int id = core::FindResourceIds(entry.name).front();
    if (id < 3117 || id > 3150) {
      continue;
    }
    named.insert(id);
    EXPECT_EQ(entry.typeWord & 0xFF, static_cast<uint32_t>(core::kResourceKindFileName));
    const std::string text(bytes.begin() + entry.offset, bytes.begin() + entry.offset + entry.size);
    ASSERT_EQ(text.back(), '\0');
    const std::string fileName = text.substr(0, text.size() - 1);
    EXPECT_EQ(std::filesystem::exists(dir.path() / fileName), written.count(fileName) == 1) << fileName;
  }
  EXPECT_EQ(named.size(), 34u) << "3117 to 3150";
  EXPECT_EQ(dir.Read(kSampleMusicFileName).size(), BuildSampleMusic().size());
}

}  // namespace
}  // namespace tools

// The sample voices: every line is a mono sound under its id's name, the synthetic stand-in is
// the same every time, a missing speech program gives the stand-in, and espeak-ng, when it is
// there, speaks each line the same way every time.
#include "tools/sample_voices.h"

#include <gtest/gtest.h>

#include <set>
#include <span>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "os/run_program.h"
#include "sound/acm_memory.h"
#include "tools/sample_resources.h"

namespace tools {
namespace {

// The ids the lines carry and the ids found in the built archive are gathered as two sets and
// compared at the end, so a line whose sound never reached the archive fails the test.
TEST(SampleVoices, EveryLineIsAMonoSoundUnderItsIdsName) {
  std::set<int> ids;
  for (const SampleVoiceLine& line : SampleVoiceLines()) {
    ids.insert(line.id);
  }
  for (int id = 1982; id <= 1996; ++id) {
    EXPECT_TRUE(ids.count(id)) << id << ": the voices of a selected unit";
  }
  EXPECT_TRUE(ids.count(2033)) << "victory";
  for (int id = 2135; id <= 2146; ++id) {
    EXPECT_TRUE(ids.count(id)) << id << ": the first two clans' selection voices";
  }

  const std::vector<uint8_t> bytes = BuildSampleResourceFile();
  core::ResourceIndex index;
  ASSERT_EQ(core::ParseResourceIndex(*core::MakeMemoryResourceStream(bytes), &index), core::kResourceOk);
  std::set<int> found;
  for (const core::ResourceEntry& entry : index.entries) {
    // One name can stand for several ids, so a single entry may account for more than one line.
    for (int16_t id : core::FindResourceIds(entry.name)) {
      if (!ids.count(id)) {
        continue;
      }
      EXPECT_EQ(entry.typeWord & 0xFF, static_cast<uint32_t>(core::kResourceKindSound));
      // The encoded data starts behind the sound header, so the offset grows and the size shrinks
      // by the same amount.
      const sound::AcmDecodeResult decoded = sound::DecodeAcmBuffer(
          std::span(bytes.data() + entry.offset + core::kSoundHeaderBytes, entry.size - core::kSoundHeaderBytes));
      EXPECT_EQ(decoded.error, nullptr) << id;
      EXPECT_EQ(decoded.channels, 1) << id;
      EXPECT_EQ(decoded.rate, 22050) << id;
      // More than 2205 samples, a tenth of a second in mono.
      EXPECT_GT(decoded.pcm.size(), 22050u / 10) << id;
      found.insert(id);
    }
  }
  // Only ids of lines enter the found set, so a difference here means a line without a sound.
  EXPECT_EQ(found, ids);
}

TEST(SampleVoices, WithoutTheSpeechProgramTheLinesAreSynthesisedAlike) {
  const SampleVoiceLine& line = SampleVoiceLines().front();
  const std::vector<int16_t> synthetic = SyntheticVoice(line);
  // The bracketed division runs first and drops the fraction: 992 samples a character, so ten
  // characters give 9920.
  EXPECT_EQ(synthetic.size(), std::string(line.text).size() * (22050 * 45 / 1000)) << "45 ms a letter";
  EXPECT_EQ(SyntheticVoice(line), synthetic);
  EXPECT_EQ(SpeakLine("qor2-no-such-speech-program", line), synthetic);
}

TEST(SampleVoices, EspeakSpeaksEachLineTheSameWayEveryTime) {
  if (!os::RunProgramOutput({"espeak-ng", "--version"}, 4096)) {
    GTEST_SKIP() << "espeak-ng is not installed (make deps installs it)";
  }
  // The braces copy both lines into a list that lives as long as the loop.
  for (const SampleVoiceLine& line : {SampleVoiceLines().front(), SampleVoiceLines().back()}) {
    const std::vector<int16_t> spoken = SpokenVoice(line);
    EXPECT_NE(spoken, SyntheticVoice(line)) << line.text;
    // Between 11025 and 88200 samples, half a second to four seconds at 22050 a second.
    EXPECT_GT(spoken.size(), 22050u / 2) << line.text;
    EXPECT_LT(spoken.size(), 22050u * 4) << line.text;
    EXPECT_EQ(SpokenVoice(line), spoken) << line.text;
  }
}

}  // namespace
}  // namespace tools

// Sound output on the headless device: the percent mappings, resource sounds with an intro and a
// loop, a stream captured on the virtual clock against its decode, the end of a stream, lost
// buffers, a device that does not open, and play/stop cycles against a real timer thread.
#include "sound/sound_output.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resources.h"
#include "os/headless_audio.h"
#include "os/sdl_audio.h"
#include "os/ticks.h"
#include "sound/acm_encoder.h"
#include "sound/sound_kind.h"
#include "tests/support/temp_dir.h"
#include "tools/resource_writer.h"

namespace sound {
namespace {

constexpr int kMbutt0 = 3155;   // "MBUTT0"
constexpr int kErrding = 3154;  // "ERRDING"

// The same seed gives the same samples, so a test can compare what was played with what went in.
// The seed is stepped before its use, its multiplication wraps as unsigned arithmetic does, and
// the shift leaves 15 bits, so values run from 0 to 32767.
std::vector<int16_t> Noise(size_t count, uint32_t seed) {
  std::vector<int16_t> samples(count);
  for (size_t i = 0; i < count; ++i) {
    seed = seed * 1664525 + 1013904223;
    samples[i] = static_cast<int16_t>(seed >> 17);  // well inside 16 bits: no saturation
  }
  return samples;
}

// Tests of output on virtual time. The audio device and the resource archive are global to the
// program, so SetUp and TearDown put them in place and take them away around each test.
class SoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto device = std::make_unique<os::HeadlessAudioDevice>();
    // With this the stream timers follow the virtual clock and fire from Pump, so refills come at
    // known moments.
    device->UseClockTimers();
    // The pointer is taken before the move, which hands ownership over. It is good only as long as
    // this device stays installed.
    device_ = device.get();
    os::SetAudioDevice(std::move(device));
  }
  void TearDown() override {
    os::SetAudioDevice(nullptr);
    // Left in place, the sounds of one test would be found by the next.
    core::Resources() = core::ResourceArchive();
  }

  // The archive is replaced first, so only the sounds of the given file can be found. A failed
  // assertion here leaves this helper but not the test that called it.
  void UseSounds(const tools::ResourceFileWriter& file) {
    core::Resources() = core::ResourceArchive();
    ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(file.Build())),
              core::kResourceOk);
  }

  // The samples are interleaved stereo, so a second takes 2 x 22050 of them. The encoding is
  // lossless, which lets a test demand equal samples after decoding.
  std::string WriteStream(const std::string& name, const std::vector<int16_t>& samples) {
    dir_.Write(name, EncodeAcmLossless(samples, 2, 22050));
    return dir_.Path(name);
  }

  // The clock in 50 ms steps, the timers run at each.
  void Run(uint32_t ms) {
    // A length that is not a multiple of 50 is rounded up to the next step.
    for (uint32_t done = 0; done < ms; done += 50) {
      clock_.clock().Advance(50);
      device_->Pump();
    }
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const auto& entry : device_->Log()) {
      // The space is added even when there are no arguments, so such a line ends in one, as
      // "restore " does.
      lines.push_back(entry.operation + " " + entry.arguments);
    }
    return lines;
  }

  os::ScopedVirtualClock clock_{5000};
  os::HeadlessAudioDevice* device_ = nullptr;
  testing_support::TempDir dir_;
};

TEST_F(SoundOutputTest, PanVolumeAndFrequencyPercentsMapToTheDevice) {
  tools::ResourceFileWriter file;
  file.Add("MBUTT0", core::kResourceKindSound, tools::WriteSoundResource(Noise(1000, 1), 1, 22050));
  UseSounds(file);
  SoundSample sample(kMbutt0, kSoundInterface, false, false);
  ASSERT_TRUE(sample.HasBuffer());
  // The calls that created and filled the buffer are dropped, so the list below holds only what
  // the setters send.
  device_->ClearLog();
  sample.SetPan(0);
  sample.SetPan(50);
  sample.SetPan(100);
  sample.SetVolume(0);
  sample.SetVolume(0);
  sample.SetVolume(100);
  // Frequency works on the current rate, not the original: 50 percent of 22050 is 11025, and 200
  // percent of that is 22050 again. The repeated 50 must therefore be dropped, or it would halve
  // the rate a second time.
  sample.SetFrequency(50);
  sample.SetFrequency(50);
  sample.SetFrequency(200);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"pan -2000", "pan 0", "pan 2000", "volume -2000", "volume 0",
                                      "frequency 11025", "frequency 22050"}))
      << "the same percent twice is one call; frequency percents multiply";
}

// A mono sound of an intro (100 frames of 1000), a loop (50 frames of 1 to 50) and 20 frames
// behind the loop that are never heard.
std::vector<uint8_t> IntroAndLoopSound(uint32_t loopFrames) {
  std::vector<int16_t> samples(100, 1000);
  for (int i = 1; i <= 50; ++i) {
    samples.push_back(static_cast<int16_t>(i));
  }
  // Were these frames played, a 7 would turn up where the loop should start again at 1.
  samples.insert(samples.end(), 20, 7);
  return tools::WriteSoundResource(samples, 1, 22050, {100, loopFrames, true});
}

TEST_F(SoundOutputTest, ALoopedSoundPlaysItsIntroOnceAndItsLoopOverAndOver) {
  tools::ResourceFileWriter file;
  file.Add("MBUTT0", core::kResourceKindSound, IntroAndLoopSound(50));
  file.Add("ERRDING", core::kResourceKindSound, IntroAndLoopSound(0));
  UseSounds(file);

  // The intro and the loop sound together from the start and are mixed: frame 0 is 1000 + 1, frame
  // 99 is 1000 + 50, and from frame 100 the loop is heard alone. With the intro skipped, frame 0
  // is 1.
  for (bool skipIntro : {false, true}) {
    SoundSample sample(kMbutt0, kSoundUnitState, false, skipIntro);
    ASSERT_TRUE(sample.HasBuffer());
    EXPECT_TRUE(sample.Loops()) << "the resource says it loops";
    device_->StartCapture();
    sample.Play();
    clock_.clock().Advance(14);  // 308 frames
    const std::vector<int16_t> mix = device_->TakeCapture();
    // The mix is stereo, so the 300 frames compared below need 600 values.
    ASSERT_GE(mix.size(), 600u);
    for (size_t frame = 0; frame < 300; ++frame) {
      const int loop = static_cast<int>(frame % 50) + 1;
      const int expected = !skipIntro && frame < 100 ? 1000 + loop : loop;
      ASSERT_EQ(mix[2 * frame], expected)
          << "frame " << frame << (skipIntro ? ", intro skipped" : "");
      ASSERT_EQ(mix[2 * frame + 1], expected) << "mono on both sides";
    }
    EXPECT_EQ(sample.IsPlaying(), os::kAudioPlaying | os::kAudioLooping);
    sample.Stop();
    EXPECT_EQ(sample.IsPlaying(), 0u);
  }

  // With a loop length of 0 the resource yields no loop to play, and the sample is left without a
  // buffer.
  SoundSample noLoop(kErrding, kSoundUnitState, false, false);
  EXPECT_FALSE(noLoop.HasBuffer()) << "a cut of the whole length leaves nothing to loop";
}

// 441 frames last 20 ms, so the 30 ms captured reach past the end and the frame after the last
// sample can be checked for silence.
TEST_F(SoundOutputTest, AOneShotSoundPlaysWholeAndStops) {
  const std::vector<int16_t> samples = Noise(441, 2);
  tools::ResourceFileWriter file;
  file.Add("MBUTT0", core::kResourceKindSound, tools::WriteSoundResource(samples, 1, 22050));
  UseSounds(file);
  SoundSample sample(kMbutt0, kSoundInterface, false, false);
  device_->StartCapture();
  sample.Play();
  clock_.clock().Advance(30);
  const std::vector<int16_t> mix = device_->TakeCapture();
  for (size_t i = 0; i < samples.size(); ++i) {
    ASSERT_EQ(mix[2 * i], samples[i]) << i;
  }
  EXPECT_EQ(mix[2 * samples.size()], 0);
  EXPECT_EQ(sample.IsPlaying(), 0u);
  EXPECT_FALSE(SoundSample(kErrding, kSoundInterface, false, false).HasBuffer()) << "no resource";
}

TEST_F(SoundOutputTest, AStreamCapturedOnTheClockEqualsItsDecodeThenSilence) {
  const std::vector<int16_t> samples = Noise(2 * (22050 * 3 + 441), 3);  // 3.02 s of stereo
  SoundSample music(WriteStream("music.acm", samples), kSoundMusic, false);
  ASSERT_TRUE(music.HasBuffer());
  // The buffer holds 105840 bytes, which is 26460 stereo frames or 1.2 s, so the rest of the
  // stream has to come from refills during play.
  EXPECT_FALSE(MusicStreamHolder().ended) << "3 s do not fit the first fill of 1.2 s";
  device_->StartCapture();
  music.Play();
  uint32_t finishedAt = 0;
  for (uint32_t ms = 50; ms <= 4000; ms += 50) {
    // Four refills find the flag taken and skip their tick; the next makes up the distance and
    // reads the end of the stream, counting the bytes it read into the tail.
    StreamRefillBusy() = ms >= 1800 && ms <= 1950 ? 1 : 0;
    Run(50);
    // The first step at which the stream counts as finished is noted. The flag is looked at every
    // 50 ms, so for a stream of 3020 ms the earliest possible value is 3050.
    if (finishedAt == 0 && MusicStreamHolder().finished != 0) {
      finishedAt = ms;
    }
  }
  const std::vector<int16_t> mix = device_->TakeCapture();
  ASSERT_GT(mix.size(), samples.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), mix.begin()))
      << "every sample of the stream, in order, nothing lost at its end";
  EXPECT_TRUE(std::all_of(mix.begin() + static_cast<ptrdiff_t>(samples.size()), mix.end(),
                          [](int16_t s) { return s == 0; }));
  // Reading the end of the file is not the end of the sound: the last samples still lie in the
  // buffer, and finishing early would cut them off.
  EXPECT_GE(finishedAt, 3020u) << "not before the last sample has played";
  EXPECT_LE(finishedAt, 3150u);
  music.Stop();
  EXPECT_FALSE(MusicStreamHolder().stream.IsOpen());
}

// Here ended and finished part ways: ended is set once the file is read out, which is during
// construction, and finished once the tail has played. The tail is counted in bytes: 11025 frames
// x 4 are 44100, or two for each sample.
TEST_F(SoundOutputTest, AStreamShorterThanItsBufferEndsInTheFirstFill) {
  const std::vector<int16_t> samples = Noise(2 * 11025, 4);  // 0.5 s
  SoundSample tag(WriteStream("tag.acm", samples), kSoundMusicTag, false);
  ASSERT_TRUE(tag.HasBuffer());
  EXPECT_TRUE(TagStreamHolder().ended);
  EXPECT_EQ(TagStreamHolder().tail, samples.size() * 2) << "the tail is the whole stream";
  tag.Play();
  // 450 ms is short of the 500 ms of sound and the next 150 ms go past it, so the flag must change
  // between the two checks.
  Run(450);
  EXPECT_EQ(TagStreamHolder().finished, 0);
  Run(150);
  EXPECT_EQ(TagStreamHolder().finished, 1);
}

// The refill timer also repairs the buffer: at its next tick it restores it, fills all of it and
// starts it again, without a call from the owner of the sample.
TEST_F(SoundOutputTest, ALostStreamBufferIsRestoredAndPlaysOn) {
  SoundSample music(WriteStream("music.acm", Noise(2 * 22050 * 3, 5)), kSoundMusic, true);
  music.Play();
  Run(200);
  device_->ClearLog();
  device_->LoseBuffer(MusicStreamHolder().buffer);
  EXPECT_EQ(music.IsPlaying(), 0u);
  Run(50);
  const std::vector<std::string> lines = LogLines();
  EXPECT_EQ(lines.front(), "restore ");
  // 200 ms of play at 88200 bytes a second put the write position at 17640. The lock covers 105840
  // bytes from there, so it wraps round the end of the buffer.
  EXPECT_EQ(lines[1], "lock 17640 +105840") << "the whole buffer, from the write position";
  EXPECT_EQ(lines.back(), "play looped");
  EXPECT_EQ(music.IsPlaying(), os::kAudioPlaying | os::kAudioLooping);
}

TEST_F(SoundOutputTest, WithoutAnOutputNoSampleGetsABuffer) {
  auto failing = std::make_unique<os::HeadlessAudioDevice>();
  failing->FailOpen(true);
  // From here on device_ no longer points to the installed device, so Run and LogLines must not be
  // used in this test.
  os::SetAudioDevice(std::move(failing));
  tools::ResourceFileWriter file;
  file.Add("MBUTT0", core::kResourceKindSound, tools::WriteSoundResource(Noise(100, 6), 1, 22050));
  UseSounds(file);
  EXPECT_EQ(InitAudioOutput(), 0);
  // The resource exists, so the missing output alone is what leaves this sample without a buffer.
  SoundSample effect(kMbutt0, kSoundInterface, false, false);
  EXPECT_FALSE(effect.HasBuffer());
  SoundSample music(WriteStream("music.acm", Noise(1000, 7)), kSoundMusic, false);
  EXPECT_FALSE(music.HasBuffer());
  // Both calls must do nothing on a sample without a buffer; the test passes by getting through
  // them.
  music.Play();
  music.Stop();
}

// Three ways to fail: no such file, a file that is not a valid stream, and an empty path. The
// holder is shared by the music samples, so a failed open must leave its stream closed for the
// next one.
TEST_F(SoundOutputTest, StreamsThatCannotBeOpenedGiveNoBuffer) {
  EXPECT_FALSE(SoundSample(dir_.Path("missing.acm"), kSoundMusic, false).HasBuffer());
  dir_.Write("bad.acm", std::string(100, 'x'));
  EXPECT_FALSE(SoundSample(dir_.Path("bad.acm"), kSoundMusic, false).HasBuffer());
  EXPECT_FALSE(SoundSample("", kSoundMusic, false).HasBuffer());
  EXPECT_FALSE(MusicStreamHolder().stream.IsOpen());
}

// Play and stop against a real timer thread on the real clock, as the game does them. Run under
// ThreadSanitizer too: the refill thread and the stopping thread share the holder.
TEST(SoundOutputThreads, NoRefillRunsOnceStopHasReturned) {
  // UseClockTimers is not called, so the refills come from a timer thread and can really meet Stop
  // on this one.
  auto device = std::make_unique<os::HeadlessAudioDevice>();
  os::HeadlessAudioDevice* headless = device.get();
  os::SetAudioDevice(std::move(device));
  testing_support::TempDir dir;
  dir.Write("music.acm", EncodeAcmLossless(Noise(2 * 22050 * 2, 8), 2, 22050));
  for (int cycle = 0; cycle < 500; ++cycle) {
    // The sample lives for one cycle, so its buffer is released after Stop and before the next one
    // is created.
    SoundSample music(dir.Path("music.acm"), kSoundMusic, true);
    ASSERT_TRUE(music.HasBuffer());
    music.Play();
    if (cycle % 50 == 0) {
      // Now and then long enough for refills to run.
      os::SleepMs(120);
    }
    music.Stop();
  }
  // A refill locks the buffer; none may come between a sample's stop and its release.
  bool stopped = false;
  int refills = 0;
  // The log is replayed as a small state machine: a stop opens a span that the next release or
  // create closes, and a lock inside that span means a refill ran after Stop had returned.
  for (const auto& entry : headless->Log()) {
    if (entry.operation == "stop") {
      stopped = true;
    } else if (entry.operation == "release" || entry.operation == "create") {
      stopped = false;
    } else if (entry.operation == "lock") {
      EXPECT_FALSE(stopped) << "a refill after Stop";
      ++refills;
    }
  }
  EXPECT_GT(refills, 10) << "the refills did run";
  EXPECT_EQ(headless->StaleCalls(), 0u);
  os::SetAudioDevice(nullptr);
}

// What QOR2_BACKEND=sdl plays through, on SDL's dummy driver (which every test program chooses).
TEST(SoundOutputSdl, PlaysASoundAndAStreamOnTheDummyDriver) {
  os::SetAudioDevice(std::make_unique<os::SdlAudioDevice>());
  tools::ResourceFileWriter file;
  file.Add("MBUTT0", core::kResourceKindSound, tools::WriteSoundResource(Noise(2205, 9), 1, 22050));
  ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(file.Build())),
            core::kResourceOk);
  testing_support::TempDir dir;
  dir.Write("music.acm", EncodeAcmLossless(Noise(2 * 22050 * 2, 10), 2, 22050));

  ASSERT_EQ(InitAudioOutput(), 1);
  SoundSample effect(kMbutt0, kSoundInterface, false, false);
  ASSERT_TRUE(effect.HasBuffer());
  effect.Play();
  SoundSample music(dir.Path("music.acm"), kSoundMusic, false);
  ASSERT_TRUE(music.HasBuffer());
  music.Play();
  // The flag is taken as a refill takes it, so no refill can change the holder while the position
  // is read. It has to be given back afterwards, since refills that find it taken skip their tick.
  auto refilled = [] {
    while (StreamRefillBusy().exchange(1) != 0) {
      os::SleepMs(1);
    }
    const bool moved = MusicStreamHolder().writePosition != 0;
    StreamRefillBusy() = 0;
    return moved;
  };
  // Real time passes here, so the wait is a poll that gives up after about 10 seconds instead of a
  // fixed sleep.
  for (int wait = 0; wait < 1000 && !refilled(); ++wait) {
    os::SleepMs(10);
  }
  EXPECT_TRUE(refilled()) << "the output played and the refill followed it";
  // The stream was opened without looping, yet the looping flag is set: the buffer goes round and
  // round while refills replace its contents.
  EXPECT_EQ(music.IsPlaying(), os::kAudioPlaying | os::kAudioLooping);
  music.Stop();
  effect.Stop();
  // This test has no fixture, so it clears the global device and archive itself.
  os::SetAudioDevice(nullptr);
  core::Resources() = core::ResourceArchive();
}

}  // namespace
}  // namespace sound

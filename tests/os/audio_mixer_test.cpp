// The mixer: the exact identity at full volume, centre pan and the output rate; gain, pan, mono
// on both sides, resampling, saturation, looping, the end of a one-shot buffer and lost buffers.
#include "os/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace os {
namespace {

// Each test fills 16-bit buffers, mixes a few frames and compares the output with exact samples.
// MakeBuffer creates a buffer, copies the samples in through the pointer from Bytes and returns
// the id that the other calls take; Mix returns interleaved left and right samples. Sizes,
// positions and cursors are in bytes, while Mix counts frames. A buffer is silent until Play, and
// Play goes on from the current position, so a test that replays a finished one-shot sets the
// position first.
uint32_t MakeBuffer(AudioMixer& mixer, const std::vector<int16_t>& samples, int channels,
                    int rate = kAudioOutputRate) {
  const uint32_t id = mixer.Create(samples.size() * 2, {channels, rate}, "test");
  size_t size = 0;
  uint8_t* bytes = mixer.Bytes(id, &size);
  // A fatal assertion needs a function that returns void, so the size is checked with EXPECT.
  EXPECT_EQ(size, samples.size() * 2);
  std::memcpy(bytes, samples.data(), size);
  return id;
}

std::vector<int16_t> Mix(AudioMixer& mixer, size_t frames) {
  std::vector<int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(AudioMixer, FullVolumeCentrePanAndTheOutputRateGiveTheSamplesBitForBit) {
  AudioMixer mixer;
  std::vector<int16_t> stereo;
  for (int i = 0; i < 600; ++i) {
    // The steps cross most of the 16-bit range without wrapping: at i = 599 the left sample is
    // 32523 and the right one is -25336.
    stereo.push_back(static_cast<int16_t>(i * 109 - 32768));
    stereo.push_back(static_cast<int16_t>(32767 - i * 97));
  }
  const uint32_t id = MakeBuffer(mixer, stereo, 2);
  ASSERT_TRUE(mixer.Play(id, false));
  std::vector<int16_t> expected = stereo;
  // 610 frames are asked of a buffer with 600; the 10 missing frames are 20 zero samples.
  expected.resize(stereo.size() + 20, 0);
  EXPECT_EQ(Mix(mixer, 610), expected) << "then silence";
  EXPECT_EQ(mixer.Status(id), 0u) << "a one-shot buffer stops at its end";

  AudioMixer monoMixer;
  const uint32_t mono = MakeBuffer(monoMixer, {5, -6, 32767, -32768}, 1);
  monoMixer.Play(mono, false);
  EXPECT_EQ(Mix(monoMixer, 4), (std::vector<int16_t>{5, 5, -6, -6, 32767, 32767, -32768, -32768}));
}

TEST(AudioMixer, VolumeAndPanTakeTheirDecibels) {
  struct Case {
    const char* what;
    int32_t volume;
    int32_t pan;
    int16_t left;
    int16_t right;
  };
  // Volume and pan are in hundredths of a decibel. -2000 is a factor of 0.1, so 10000 becomes
  // 1000; -600 is about 0.501. Pan lowers the side it moves away from, and the two add up: -600
  // with pan 2000 puts the left at -26 dB, about 501.
  const Case cases[] = {
      {"-20 dB", -2000, 0, 1000, 1000},
      {"-6 dB", -600, 0, 5012, 5012},
      {"pan right by 20 dB", 0, 2000, 1000, 10000},
      {"pan left by 20 dB", 0, -2000, 10000, 1000},
      {"both", -600, 2000, 501, 5012},
      {"held to silence", -20000, 0, 0, 0},
      {"held to full volume", 500, 0, 10000, 10000},
      {"held to one side", 0, 30000, 0, 10000},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    const uint32_t id = MakeBuffer(mixer, {10000}, 1);
    mixer.SetVolume(id, c.volume);
    mixer.SetPan(id, c.pan);
    mixer.Play(id, false);
    const std::vector<int16_t> out = Mix(mixer, 1);
    // One step either way is allowed for rounding the gain.
    EXPECT_NEAR(out[0], c.left, 1) << c.what;
    EXPECT_NEAR(out[1], c.right, 1) << c.what;
  }
}

TEST(AudioMixer, TheSumSaturatesAtSixteenBits) {
  AudioMixer mixer;
  const uint32_t a = MakeBuffer(mixer, {30000, -30000, 100}, 1);
  const uint32_t b = MakeBuffer(mixer, {30000, -30000, -50}, 1);
  mixer.Play(a, false);
  mixer.Play(b, false);
  // The sum is 60000 in the first frame and -60000 in the second, and both are held to the 16-bit
  // limits; 100 - 50 passes unchanged.
  EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{32767, 32767, -32768, -32768, 50, 50}));
}

TEST(AudioMixer, FrequencyStepsThroughTheBufferWithInterpolation) {
  AudioMixer mixer;
  const uint32_t id = MakeBuffer(mixer, {0, 100, 200, 300}, 1, 11025);
  EXPECT_EQ(mixer.Frequency(id), 11025u) << "a buffer plays at its own rate";
  mixer.Play(id, false);
  // At half the output rate the buffer moves half a frame per output frame, so four frames fill
  // eight. The last value lies between 300 and the silence after it: 150.
  EXPECT_EQ(Mix(mixer, 8), (std::vector<int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 250,
                                                 250, 300, 300, 150, 150}))
      << "half way between frames; towards silence after the last";
  EXPECT_EQ(mixer.Status(id), 0u);

  mixer.SetFrequency(id, 44100);
  // The one-shot stopped at its end, so the position has to go back to the start before it plays
  // again. At 44100 the step is two frames, which gives frames 0, 2, 0, 2.
  mixer.SetPosition(id, 0);
  mixer.Play(id, true);
  EXPECT_EQ(Mix(mixer, 4), (std::vector<int16_t>{0, 0, 200, 200, 0, 0, 200, 200}))
      << "every other frame, looping";
  mixer.SetFrequency(id, 1);
  EXPECT_EQ(mixer.Frequency(id), kAudioFrequencyMin);
  mixer.SetFrequency(id, 1000000);
  EXPECT_EQ(mixer.Frequency(id), kAudioFrequencyMax);
}

TEST(AudioMixer, LoopingWrapsAndAOneShotStopsAtItsEnd) {
  AudioMixer mixer;
  const uint32_t loop = MakeBuffer(mixer, {1, 2, 3}, 1);
  mixer.Play(loop, true);
  EXPECT_EQ(mixer.Status(loop), kAudioPlaying | kAudioLooping);
  EXPECT_EQ(Mix(mixer, 7), (std::vector<int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}));
  // Seven frames are two rounds of three plus one, so frame 1 is next, at byte 2.
  EXPECT_EQ(mixer.PlayCursor(loop), 2u) << "the next frame to play, in bytes";
  mixer.Stop(loop);
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{0, 0}));
  // Byte 5 lies inside the third frame, and the cursor is rounded down to that frame's start at 4.
  mixer.SetPosition(loop, 5);
  EXPECT_EQ(mixer.PlayCursor(loop), 4u) << "a whole frame";
}

TEST(AudioMixer, APositionAtTheEndPlaysNothingPastTheBuffer) {
  AudioMixer mixer;
  const uint32_t id = MakeBuffer(mixer, {1, 2, 3}, 1);
  for (const size_t position : {size_t{6}, size_t{7}, size_t{1000}}) {
    mixer.SetPosition(id, position);
    EXPECT_EQ(mixer.PlayCursor(id), 6u) << position << ": held to the end";
    mixer.Play(id, true);
    EXPECT_EQ(Mix(mixer, 3), (std::vector<int16_t>{1, 1, 2, 2, 3, 3}))
        << position << ": a loop goes on from the start";
    // The loop has moved the cursor, so the position is set again before the one-shot.
    mixer.SetPosition(id, position);
    mixer.Play(id, false);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}))
        << position << ": a one-shot has nothing left";
    EXPECT_EQ(mixer.Status(id), 0u);
  }
}

TEST(AudioMixer, ALostBufferIsSilentAndRefusesToPlayUntilRestored) {
  AudioMixer mixer;
  const uint32_t id = MakeBuffer(mixer, {7, 7, 7, 7}, 1);
  mixer.Play(id, true);
  // Losing the buffer also ends its playing: the status holds the lost flag alone, and Restore has
  // to come before the next Play.
  mixer.MarkLost(id);
  EXPECT_EQ(mixer.Status(id), kAudioLost);
  EXPECT_EQ(Mix(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));
  EXPECT_FALSE(mixer.Play(id, true));
  EXPECT_TRUE(mixer.Restore(id));
  EXPECT_TRUE(mixer.Play(id, true));
  EXPECT_EQ(Mix(mixer, 1), (std::vector<int16_t>{7, 7}));
}

TEST(AudioMixer, RefusesBuffersItCannotPlay) {
  AudioMixer mixer;
  // An id of 0 means refusal: here for no bytes, then three channels, a rate of 50 and a size one
  // byte over the limit.
  EXPECT_EQ(mixer.Create(0, {2, 22050}, ""), 0u);
  EXPECT_EQ(mixer.Create(4, {3, 22050}, ""), 0u);
  EXPECT_EQ(mixer.Create(4, {1, 50}, ""), 0u);
  EXPECT_EQ(mixer.Create(kAudioBufferMaxBytes + 1, {1, 22050}, ""), 0u);
  const uint32_t id = mixer.Create(4, {1, 22050}, "x");
  EXPECT_NE(id, 0u);
  mixer.Release(id);
  EXPECT_FALSE(mixer.Exists(id));
  // A released id is answered like a buffer that does nothing, with status 0 and a refused Play.
  EXPECT_EQ(mixer.Status(id), 0u);
  EXPECT_FALSE(mixer.Play(id, false));
}

}  // namespace
}  // namespace os

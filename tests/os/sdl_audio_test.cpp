// The SDL audio device on SDL's dummy driver (which every test program chooses), which plays into
// nothing at the pace of real time: it opens, plays a buffer and runs a timer.
#include "os/sdl_audio.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace os {
namespace {

template <typename Condition>
bool WaitUntil(Condition condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(SdlAudio, TheDummyDriverPlaysABufferAndRunsATimer) {
  SdlAudioDevice device;
  ASSERT_TRUE(device.Open());
  const uint32_t id = device.CreateBuffer(22050 * 4, {2, 22050}, "one second");
  ASSERT_NE(id, 0u);
  AudioLock lock;
  ASSERT_TRUE(device.Lock(id, 0, 22050 * 4, &lock));
  for (size_t i = 0; i < lock.first.size(); ++i) {
    lock.first[i] = static_cast<uint8_t>(i);
  }
  device.Unlock(id);
  ASSERT_TRUE(device.Play(id, true));
  EXPECT_TRUE(WaitUntil([&] { return device.PlayCursor(id) > 0; })) << "the output mixes";
  EXPECT_EQ(device.Status(id), kAudioPlaying | kAudioLooping) << "SDL never loses a buffer";

  std::atomic<int> ticks{0};
  const uint32_t timer = device.StartPeriodic(10, [&] { ++ticks; });
  ASSERT_NE(timer, 0u);
  EXPECT_TRUE(WaitUntil([&] { return ticks.load() >= 2; }));
  device.StopPeriodic(timer);
  device.Stop(id);
  device.Release(id);
}

}  // namespace
}  // namespace os

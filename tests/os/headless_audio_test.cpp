// The headless audio device: the clock moves the cursors, locks wrap and take effect at Unlock,
// the capture holds the mix, the log holds what happened, clock timers run in Pump in time order,
// and a device that did not open stays silent.
#include "os/headless_audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "os/ticks.h"

namespace os {
namespace {

// The clock is declared before the device, so virtual time stands at 1000 ms before the device is
// built and outlasts it when the members are destroyed.
class HeadlessAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(device_.Open()); }

  ScopedVirtualClock clock_{1000};
  HeadlessAudioDevice device_;
};

TEST_F(HeadlessAudioTest, TheClockMovesThePlayCursor) {
  // A frame of two 16-bit channels takes 4 bytes, so 88200 bytes hold 22050 frames, one second at
  // this rate.
  const uint32_t id = device_.CreateBuffer(88200, {2, 22050}, "one second");
  ASSERT_NE(id, 0u);
  device_.Play(id, true);
  clock_.clock().Advance(100);
  EXPECT_EQ(device_.PlayCursor(id), 2205u * 4);
  clock_.clock().Advance(950);
  // 1,050 ms at 22050 Hz is 23152.5 frames, rounded down to 23152. One loop of 22050 is taken off,
  // which leaves the cursor at frame 1102, byte 4408, while FramesMixed keeps the full count.
  EXPECT_EQ(device_.PlayCursor(id), (23152u - 22050u) * 4) << "1,050 ms: round the loop";
  EXPECT_EQ(device_.FramesMixed(), 23152u);
}

TEST_F(HeadlessAudioTest, LocksWrapAndTakeEffectAtUnlock) {
  const uint32_t id = device_.CreateBuffer(8, {1, 22050}, "eight bytes");
  AudioLock lock;
  // Six bytes from offset 6 of an 8-byte buffer run over the end: bytes 6 and 7 form the first
  // span, bytes 0 to 3 the second.
  ASSERT_TRUE(device_.Lock(id, 6, 6, &lock));
  ASSERT_EQ(lock.first.size(), 2u);
  ASSERT_EQ(lock.second.size(), 4u);
  EXPECT_FALSE(device_.Lock(id, 0, 2, &lock)) << "already locked";
  const int16_t values[3] = {300, -2, 7};
  // 300 lands in the last sample, then -2 and 7 in samples 0 and 1. Sample 2 is not covered by the
  // lock and stays 0.
  std::memcpy(lock.first.data(), values, 2);
  std::memcpy(lock.second.data(), values + 1, 4);

  device_.StartCapture();
  device_.Play(id, false);
  clock_.clock().Advance(1);
  // One millisecond at 22050 Hz is 22 whole frames, and the capture holds two samples for each,
  // hence 44.
  EXPECT_EQ(device_.TakeCapture(), (std::vector<int16_t>(44, 0)))
      << "nothing written before Unlock";
  // Going back to byte 0 makes the expected mix start with sample 0, wherever the first play left
  // the cursor.
  device_.SetPosition(id, 0);
  device_.Unlock(id);
  device_.Play(id, false);
  clock_.clock().Advance(1);
  const std::vector<int16_t> mix = device_.TakeCapture();
  // Each mono sample appears twice, once per output channel. The buffer was not looped, so silence
  // follows its fourth sample.
  EXPECT_EQ(std::vector<int16_t>(mix.begin(), mix.begin() + 10),
            (std::vector<int16_t>{-2, -2, 7, 7, 0, 0, 300, 300, 0, 0}));

  EXPECT_FALSE(device_.Lock(id, 8, 1, &lock)) << "offset past the end";
  EXPECT_FALSE(device_.Lock(id, 0, 9, &lock)) << "longer than the buffer";
  device_.LoseBuffer(id);
  EXPECT_EQ(device_.Status(id), kAudioLost);
  EXPECT_FALSE(device_.Lock(id, 0, 2, &lock)) << "lost";
  EXPECT_TRUE(device_.Restore(id));
  EXPECT_TRUE(device_.Lock(id, 0, 2, &lock));
}

TEST_F(HeadlessAudioTest, TheLogHoldsEveryChangeAndCountsCallsOnBuffersThatAreGone) {
  const uint32_t id = device_.CreateBuffer(400, {1, 11025}, "beep");
  device_.SetVolume(id, -2000);
  device_.SetPan(id, 2000);
  device_.SetFrequency(id, 22050);
  device_.Play(id, true);
  // A read of a live buffer leaves no log line, so Status is absent from the expected list below.
  device_.Status(id);
  device_.Release(id);
  EXPECT_EQ(device_.StaleCalls(), 0u);
  // The buffer's label went with the release, so this call is logged under "#" and the id, and it
  // counts as stale.
  device_.PlayCursor(id);
  EXPECT_EQ(device_.StaleCalls(), 1u);

  std::vector<std::string> lines;
  for (const HeadlessAudioDevice::LogEntry& entry : device_.Log()) {
    lines.push_back(std::to_string(entry.timeMs) + " " + entry.label + " " + entry.operation + " " +
                    entry.arguments);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "1000 beep create 400 bytes, 1 channels, 11025 Hz", "1000 beep volume -2000",
                       "1000 beep pan 2000", "1000 beep frequency 22050", "1000 beep play looped",
                       "1000 beep release ", "1000 #" + std::to_string(id) + " cursor "}))
      << "the reads are left out, but not on a buffer that is gone";
}

TEST_F(HeadlessAudioTest, ClockTimersRunInPumpAfterTheMixUpToTheirTime) {
  // A device of its own is used because the fixture's is already open, and here UseClockTimers
  // comes before Open.
  HeadlessAudioDevice device;
  device.UseClockTimers();
  ASSERT_TRUE(device.Open());
  const uint32_t id = device.CreateBuffer(22050 * 4, {2, 22050}, "music");
  device.Play(id, true);
  std::vector<std::string> seen;
  const uint32_t fast = device.StartPeriodic(
      50, [&] { seen.push_back("50:" + std::to_string(device.PlayCursor(id) / 4)); });
  device.StartPeriodic(120,
                       [&] { seen.push_back("120:" + std::to_string(device.PlayCursor(id) / 4)); });
  clock_.clock().Advance(130);
  EXPECT_TRUE(seen.empty()) << "nothing runs outside Pump";
  device.Pump();
  // The clock already stands 130 ms on, yet each callback sees the cursor of its own due time: 50
  // ms is frame 1102 (1102.5 rounded down), 100 ms is 2205 and 120 ms is 2646.
  EXPECT_EQ(seen, (std::vector<std::string>{"50:1102", "50:2205", "120:2646"}));
  device.StopPeriodic(fast);
  // Now 250 ms have passed since the start. Only the 120 ms timer is due, at 240 ms (frame 5292).
  // Had the fast one not been stopped, it would have added calls at 150, 200 and 250 ms.
  clock_.clock().Advance(120);
  device.Pump();
  EXPECT_EQ(seen.back(), "120:5292");
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(device.PlayCursor(id) / 4, 5512u) << "mixed up to the clock after the timers";
}

TEST(HeadlessAudio, ADeviceThatDidNotOpenMakesNoBuffersAndStaysClosed) {
  HeadlessAudioDevice device;
  device.FailOpen(true);
  EXPECT_FALSE(device.Open());
  // Clearing the failure switch does not help a device that has already failed, so the second Open
  // is refused too. Buffer id 0 then stands for "no buffer".
  device.FailOpen(false);
  EXPECT_FALSE(device.Open()) << "a failure is kept";
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(device.CreateBuffer(100, {1, 22050}, "x"), 0u);
}

}  // namespace
}  // namespace os

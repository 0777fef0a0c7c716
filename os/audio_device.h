// The sound output: one device at 22,050 Hz, 16-bit stereo, the sound buffers mixed into it
// (audio_mixer.h), and periodic timers for the stream refills. Two backends sit behind it, chosen
// like the display by QOR2_BACKEND: "sdl" plays through SDL2's audio, "headless" mixes on the
// game's clock and records what plays (headless_audio.h). Every call may come from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "os/audio_mixer.h"
#include "os/periodic_timer.h"

namespace os {

// The bytes of a locked range: the part up to the buffer's end, then the part that wraps round to
// its start (empty when none).
struct AudioLock {
  std::span<uint8_t> first;
  std::span<uint8_t> second;
};

class AudioDevice {
 public:
  virtual ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // Opens the output; true at once when open. A failure is kept: later calls answer false at
  // once, every buffer creation fails and the game runs silent.
  bool Open();
  bool IsOpen();

  // A silent, stopped buffer; 0 while the output is closed, and as AudioMixer::Create.
  uint32_t CreateBuffer(size_t bytes, AudioFormat format, std::string label);
  // Hands out `bytes` from `offset` (wrapping at the end) to be written, taking effect at Unlock.
  // False for no such buffer, a lost one, one already locked, or a range longer than the buffer.
  bool Lock(uint32_t id, size_t offset, size_t bytes, AudioLock* lock);
  void Unlock(uint32_t id);
  bool Play(uint32_t id, bool loop);
  void Stop(uint32_t id);
  void SetPosition(uint32_t id, size_t byteOffset);
  uint32_t Status(uint32_t id);    // kAudioPlaying, kAudioLooping, kAudioLost
  size_t PlayCursor(uint32_t id);  // the next byte the mixer reads, a whole frame
  bool Restore(uint32_t id);
  void Release(uint32_t id);
  void SetVolume(uint32_t id, int32_t centibels);  // -10,000 to 0
  void SetPan(uint32_t id, int32_t centibels);     // -10,000 (left) to 10,000 (right)
  void SetFrequency(uint32_t id, uint32_t hz);     // 100 to 100,000
  uint32_t Frequency(uint32_t id);

  // Calls `callback` every `periodMs` until StopPeriodic; 0 when the timer cannot be started.
  uint32_t StartPeriodic(uint32_t periodMs, std::function<void()> callback);
  // Once it returns, no call of that timer runs or follows (unless called from that very call).
  void StopPeriodic(uint32_t timer);

 protected:
  AudioDevice() = default;

  // Called without the buffer lock, one at a time.
  virtual bool OpenOutput() = 0;
  virtual void CloseOutput() = 0;
  // Under the lock, before every buffer operation: the headless device mixes up to now.
  virtual void CatchUp() {}
  // Under the lock, for every operation on a buffer, before it runs: `known` is false when there
  // is no such buffer, `query` true for the reads (status, cursor, frequency). The headless device
  // records them.
  virtual void Note(uint32_t /*id*/, bool /*known*/, bool /*query*/, const char* /*operation*/,
                    const std::string& /*arguments*/) {}
  // The timers: threads on the real clock unless a backend runs them itself.
  virtual uint32_t StartTimer(uint32_t periodMs, std::function<void()> callback);
  virtual void StopTimer(uint32_t timer);

  // Stops every timer and closes the output. Each backend's destructor calls it, while the
  // backend still stands.
  void Shutdown();

  // For the backends, under the lock.
  std::mutex& Mutex() { return mutex_; }
  AudioMixer& Mixer() { return mixer_; }
  bool OpenLocked() const { return open_; }

 private:
  struct PendingLock {
    size_t offset = 0;
    std::vector<uint8_t> bytes;
  };
  // Runs `operation` on the mixer under the lock after CatchUp, noting it.
  template <typename Operation>
  auto Apply(uint32_t id, bool query, const char* name, const std::string& arguments,
             Operation operation);

  std::mutex openMutex_;
  std::mutex mutex_;  // the buffers, the mixer and the locks
  AudioMixer mixer_;
  bool open_ = false;
  bool openFailed_ = false;
  std::map<uint32_t, PendingLock> locks_;

  std::mutex timerMutex_;
  std::map<uint32_t, std::unique_ptr<PeriodicTimer>> timers_;
  uint32_t nextTimer_ = 1;
};

// The device in use, made on first use from QOR2_BACKEND ("headless", else SDL).
AudioDevice& GetAudioDevice();
// Replaces it (tests); null makes the next GetAudioDevice choose again.
void SetAudioDevice(std::unique_ptr<AudioDevice> device);

}  // namespace os

// The shared part of the audio devices: buffers under one lock, staged locks, timers, and the
// choice of the device.
#include "os/audio_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "os/headless_audio.h"
#include "os/sdl_audio.h"

namespace os {

// Guards the mixer's buffers, the timers and the opening of the output with separate locks, and
// holds the one current device. Most buffer calls run through Apply, which takes mutex_, lets the
// mixer catch up, notes the call and then does it. openMutex_ puts opening and shutdown in
// sequence and is taken before mutex_, never after it. Timers live under timerMutex_ but are
// stopped outside it, because their callbacks may call back into the device.
AudioDevice::~AudioDevice() {
  // A backend's destructor has stopped its timers already; this is what is left of them.
  std::lock_guard<std::mutex> lock(timerMutex_);
  timers_.clear();
}

bool AudioDevice::Open() {
  // The output opens and closes outside the buffer lock: an output's callback takes that lock.
  std::lock_guard<std::mutex> opening(openMutex_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A failed opening is remembered, so later calls answer false at once instead of trying the
    // output again.
    if (open_ || openFailed_) {
      return open_;
    }
  }
  // openMutex_ is still held here, so a second caller waits and then finds the result instead of
  // opening the output twice.
  const bool opened = OpenOutput();
  std::lock_guard<std::mutex> lock(mutex_);
  open_ = opened;
  openFailed_ = !opened;
  return open_;
}

bool AudioDevice::IsOpen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return open_;
}

// The operation runs with mutex_ held, and that mutex is not recursive: it must use mixer_ and
// locks_ directly, never a public method of the device. Existence is noted before the operation,
// so a release is still recorded against a buffer that was there.
template <typename Operation>
auto AudioDevice::Apply(uint32_t id, bool query, const char* name, const std::string& arguments,
                        Operation operation) {
  std::lock_guard<std::mutex> lock(mutex_);
  CatchUp();
  Note(id, mixer_.Exists(id), query, name, arguments);
  return operation();
}

uint32_t AudioDevice::CreateBuffer(size_t bytes, AudioFormat format, std::string label) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!open_) {
    return 0;
  }
  CatchUp();
  const std::string arguments = std::to_string(bytes) + " bytes, " +
                                std::to_string(format.channels) + " channels, " +
                                std::to_string(format.rate) + " Hz";
  // Noted after the creation, since the id is not known earlier; a refused buffer gives 0 and
  // leaves no note.
  const uint32_t id = mixer_.Create(bytes, format, std::move(label));
  if (id != 0) {
    Note(id, true, false, "create", arguments);
  }
  return id;
}

bool AudioDevice::Lock(uint32_t id, size_t offset, size_t bytes, AudioLock* lock) {
  return Apply(id, false, "lock", std::to_string(offset) + " +" + std::to_string(bytes), [&] {
    size_t size = 0;
    const uint8_t* data = mixer_.Bytes(id, &size);
    // Refused for an unknown or lost buffer, for one already locked, for more bytes than the
    // buffer holds, and for an offset at or past its end. The last two checks keep the split below
    // within the buffer.
    if (data == nullptr || (mixer_.Status(id) & kAudioLost) != 0 || locks_.count(id) != 0 ||
        bytes > size || offset >= size) {
      return false;
    }
    // The caller writes into a copy, put into the buffer at Unlock under the lock, so that the
    // mixer never reads bytes while they are written.
    PendingLock& pending = locks_[id];
    pending.offset = offset;
    pending.bytes.resize(bytes);
    // A range that runs past the end goes on at the buffer's start. With size 1000, offset 900 and
    // 300 bytes, first is 100 and the other 200 come from offset 0. Without a wrap the second part
    // is empty.
    const size_t first = std::min(bytes, size - offset);
    std::memcpy(pending.bytes.data(), data + offset, first);
    std::memcpy(pending.bytes.data() + first, data, bytes - first);
    // Both spans point into the pending copy, so they are good only until Unlock or Release erases
    // it.
    lock->first = std::span<uint8_t>(pending.bytes.data(), first);
    lock->second = std::span<uint8_t>(pending.bytes.data() + first, bytes - first);
    return true;
  });
}

void AudioDevice::Unlock(uint32_t id) {
  Apply(id, false, "unlock", "", [&] {
    const auto pending = locks_.find(id);
    if (pending == locks_.end()) {
      return;
    }
    size_t size = 0;
    uint8_t* data = mixer_.Bytes(id, &size);
    // When the buffer is gone, the staged bytes are simply dropped. Otherwise they go back with
    // the same split as in Lock.
    if (data != nullptr) {
      const std::vector<uint8_t>& bytes = pending->second.bytes;
      const size_t first = std::min(bytes.size(), size - pending->second.offset);
      std::memcpy(data + pending->second.offset, bytes.data(), first);
      std::memcpy(data, bytes.data() + first, bytes.size() - first);
    }
    locks_.erase(pending);
  });
}

bool AudioDevice::Play(uint32_t id, bool loop) {
  return Apply(id, false, "play", loop ? "looped" : "once", [&] { return mixer_.Play(id, loop); });
}

void AudioDevice::Stop(uint32_t id) {
  Apply(id, false, "stop", "", [&] { mixer_.Stop(id); });
}

void AudioDevice::SetPosition(uint32_t id, size_t byteOffset) {
  Apply(id, false, "position", std::to_string(byteOffset),
        [&] { mixer_.SetPosition(id, byteOffset); });
}

uint32_t AudioDevice::Status(uint32_t id) {
  return Apply(id, true, "status", "", [&] { return mixer_.Status(id); });
}

size_t AudioDevice::PlayCursor(uint32_t id) {
  return Apply(id, true, "cursor", "", [&] { return mixer_.PlayCursor(id); });
}

bool AudioDevice::Restore(uint32_t id) {
  return Apply(id, false, "restore", "", [&] { return mixer_.Restore(id); });
}

void AudioDevice::Release(uint32_t id) {
  Apply(id, false, "release", "", [&] {
    // Drops a pending lock along with the buffer, so a later Unlock of this id finds nothing to
    // write.
    locks_.erase(id);
    mixer_.Release(id);
  });
}

void AudioDevice::SetVolume(uint32_t id, int32_t centibels) {
  Apply(id, false, "volume", std::to_string(centibels), [&] { mixer_.SetVolume(id, centibels); });
}

void AudioDevice::SetPan(uint32_t id, int32_t centibels) {
  Apply(id, false, "pan", std::to_string(centibels), [&] { mixer_.SetPan(id, centibels); });
}

void AudioDevice::SetFrequency(uint32_t id, uint32_t hz) {
  Apply(id, false, "frequency", std::to_string(hz), [&] { mixer_.SetFrequency(id, hz); });
}

uint32_t AudioDevice::Frequency(uint32_t id) {
  return Apply(id, true, "get frequency", "", [&] { return mixer_.Frequency(id); });
}

uint32_t AudioDevice::StartPeriodic(uint32_t periodMs, std::function<void()> callback) {
  return StartTimer(periodMs, std::move(callback));
}

void AudioDevice::StopPeriodic(uint32_t timer) { StopTimer(timer); }

// A timer that did not start is destroyed here and answered with 0; only a started one gets an id.
uint32_t AudioDevice::StartTimer(uint32_t periodMs, std::function<void()> callback) {
  auto timer = std::make_unique<PeriodicTimer>(periodMs, std::move(callback));
  if (!timer->Started()) {
    return 0;
  }
  std::lock_guard<std::mutex> lock(timerMutex_);
  const uint32_t id = nextTimer_++;
  timers_[id] = std::move(timer);
  return id;
}

void AudioDevice::StopTimer(uint32_t timer) {
  std::unique_ptr<PeriodicTimer> stopping;
  {
    std::lock_guard<std::mutex> lock(timerMutex_);
    const auto found = timers_.find(timer);
    if (found == timers_.end()) {
      return;
    }
    // Moved out under the lock, so of two callers stopping the same timer only one gets it; the
    // other finds no entry and returns.
    stopping = std::move(found->second);
    timers_.erase(found);
  }
  stopping->Stop();  // outside the lock: the last call may be starting or stopping a timer
}

// Timers end first, while the output is still open, and with none of the locks held, so a last
// callback can still use the device. Calling this again finds no timers and a closed device, and
// does nothing.
void AudioDevice::Shutdown() {
  std::map<uint32_t, std::unique_ptr<PeriodicTimer>> timers;
  {
    std::lock_guard<std::mutex> lock(timerMutex_);
    timers.swap(timers_);
  }
  timers.clear();
  std::lock_guard<std::mutex> opening(openMutex_);
  bool wasOpen = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    wasOpen = open_;
    // Cleared before the output closes, so CreateBuffer already refuses new buffers. mutex_ is
    // released before CloseOutput because the output's callback takes it.
    open_ = false;
  }
  if (wasOpen) {
    CloseOutput();
  }
}

namespace {

// Built at first use, so it is ready even when another static object's constructor asks for the
// device.
std::mutex& DeviceMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hands out the owning pointer itself; callers must hold DeviceMutex while they use it.
std::unique_ptr<AudioDevice>& Current() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}

}  // namespace

AudioDevice& GetAudioDevice() {
  std::lock_guard<std::mutex> lock(DeviceMutex());
  if (!Current()) {
    // Read only when there is no device yet. Exactly "headless" picks the silent backend; any
    // other value, or none, picks SDL.
    const char* backend = std::getenv("QOR2_BACKEND");
    if (backend != nullptr && std::strcmp(backend, "headless") == 0) {
      Current() = std::make_unique<HeadlessAudioDevice>();
    } else {
      Current() = std::make_unique<SdlAudioDevice>();
    }
  }
  // The reference outlives the lock, and is good only until SetAudioDevice replaces the device.
  return *Current();
}

// A null device is allowed: the next GetAudioDevice then makes one from the environment again.
void SetAudioDevice(std::unique_ptr<AudioDevice> device) {
  std::unique_ptr<AudioDevice> old;
  {
    std::lock_guard<std::mutex> lock(DeviceMutex());
    old = std::move(Current());
    Current() = std::move(device);
  }
  // Destroyed outside the lock: its last timer calls may still be asking for the device.
}

}  // namespace os

// The mixer behind both audio devices: sound buffers of 16-bit PCM, mono or stereo at their own
// rate, each with a volume and a pan in hundredths of a decibel and a playing frequency, mixed
// into the 22,050 Hz stereo output. Gains are 16.16 fixed point and the resampling steps through
// the buffer in 16.16 fixed point with linear interpolation, so at full volume, centre pan and
// the output rate a buffer comes out bit for bit. The sum saturates to 16 bits.
// Not thread-safe: the device that owns it holds its lock around every call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace os {

constexpr int kAudioOutputRate = 22050;
constexpr int kAudioOutputChannels = 2;

struct AudioFormat {
  int channels = 2;  // 1 or 2
  int rate = kAudioOutputRate;
};

// Status bits of a buffer.
constexpr uint32_t kAudioPlaying = 0x1;
constexpr uint32_t kAudioLost = 0x2;
constexpr uint32_t kAudioLooping = 0x4;

// Volume from -10,000 (silence) to 0 (full), pan from -10,000 (left only) to 10,000 (right only),
// frequency from 100 to 100,000 Hz; values outside are held to these ranges.
constexpr int32_t kAudioVolumeMin = -10000;
constexpr int32_t kAudioPanMax = 10000;
constexpr uint32_t kAudioFrequencyMin = 100;
constexpr uint32_t kAudioFrequencyMax = 100000;
constexpr size_t kAudioBufferMaxBytes = size_t{1} << 28;

class AudioMixer {
 public:
  // 0 for no bytes, more than kAudioBufferMaxBytes, channels other than 1 or 2, a rate outside
  // the frequency range, or no memory. The buffer starts silent, stopped, at position 0, at
  // full volume, centre pan and its own rate.
  uint32_t Create(size_t bytes, AudioFormat format, std::string label);
  void Release(uint32_t id);
  bool Exists(uint32_t id) const { return buffers_.count(id) != 0; }
  const std::string& Label(uint32_t id) const;

  // The buffer's bytes for the device's locks; null when there is no such buffer.
  uint8_t* Bytes(uint32_t id, size_t* size);

  // False for a lost buffer.
  bool Play(uint32_t id, bool loop);
  void Stop(uint32_t id);
  // The next byte to play, rounded down to a whole frame.
  void SetPosition(uint32_t id, size_t byteOffset);
  size_t PlayCursor(uint32_t id) const;
  uint32_t Status(uint32_t id) const;
  void SetVolume(uint32_t id, int32_t centibels);
  void SetPan(uint32_t id, int32_t centibels);
  void SetFrequency(uint32_t id, uint32_t hz);
  uint32_t Frequency(uint32_t id) const;  // 0 when there is no such buffer

  // A lost buffer stops and refuses to play until it is restored; its bytes stay.
  void MarkLost(uint32_t id);
  bool Restore(uint32_t id);

  // Mixes the next `frames` output frames (left, right) of every playing buffer into `out`.
  void Mix(int16_t* out, size_t frames);

 private:
  struct Buffer {
    std::string label;
    AudioFormat format;
    std::vector<int16_t> samples;  // interleaved; the bytes handed out for locks lie over them
    size_t byteSize = 0;
    size_t frames = 0;
    size_t frame = 0;       // the next frame to play
    uint32_t fraction = 0;  // 16.16: how far past it
    uint32_t step = 0;      // 16.16 frames a output frame
    uint32_t frequency = 0;
    int32_t volume = 0;
    int32_t pan = 0;
    int32_t gainLeft = 0x10000;  // 16.16
    int32_t gainRight = 0x10000;
    bool playing = false;
    bool looping = false;
    bool lost = false;
  };
  Buffer* Find(uint32_t id);
  const Buffer* Find(uint32_t id) const;
  static void UpdateGains(Buffer* buffer);
  void MixBuffer(Buffer* buffer, int32_t* sum, size_t frames);

  std::map<uint32_t, Buffer> buffers_;
  uint32_t nextId_ = 1;
  std::vector<int32_t> sum_;
};

}  // namespace os

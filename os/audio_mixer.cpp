// Mixing the sound buffers into the output.
#include "os/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace os {
namespace {

// Keeps sound buffers in a map by id and adds up those that play into 16-bit stereo. The setters
// do their arithmetic ahead of time: SetFrequency turns a rate into a 16.16 step, and SetVolume
// and SetPan go through UpdateGains to two 16.16 gains, so Mix needs no floating point. Mix runs
// MixBuffer for each playing buffer over one shared 32-bit sum and clamps at the end. A call with
// an id that does not exist does nothing or answers a neutral value such as 0, false or null.
int32_t Gain16(double decibelsTimes100) {
  // Dividing by 2000 covers both the hundredths and the 20 of the amplitude formula: 0 gives
  // 65536, a gain of exactly one, and -600 gives 32846, about half.
  return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, decibelsTimes100 / 2000.0)));
}

const std::string kNoLabel;

}  // namespace

uint32_t AudioMixer::Create(size_t bytes, AudioFormat format, std::string label) {
  if (bytes == 0 || bytes > kAudioBufferMaxBytes ||
      (format.channels != 1 && format.channels != 2) ||
      format.rate < static_cast<int>(kAudioFrequencyMin) ||
      format.rate > static_cast<int>(kAudioFrequencyMax)) {
    return 0;
  }
  Buffer buffer;
  try {
    // An odd byte count is rounded up to a whole sample, so that all byteSize bytes have storage
    // behind them.
    buffer.samples.assign((bytes + 1) / 2, 0);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  buffer.label = std::move(label);
  buffer.format = format;
  buffer.byteSize = bytes;
  // Only whole frames play: 7 bytes of stereo make one frame, and the last 3 bytes are never
  // heard.
  buffer.frames = bytes / (2 * static_cast<size_t>(format.channels));
  const uint32_t id = nextId_++;
  // The counter skips 0 when it wraps, because 0 is the answer for a failed Create.
  if (nextId_ == 0) {
    nextId_ = 1;
  }
  // The buffer has to be in the map before SetFrequency, which looks it up by id.
  Buffer& stored = buffers_[id] = std::move(buffer);
  SetFrequency(id, static_cast<uint32_t>(format.rate));
  UpdateGains(&stored);
  return id;
}

void AudioMixer::Release(uint32_t id) { buffers_.erase(id); }

AudioMixer::Buffer* AudioMixer::Find(uint32_t id) {
  const auto found = buffers_.find(id);
  return found == buffers_.end() ? nullptr : &found->second;
}

const AudioMixer::Buffer* AudioMixer::Find(uint32_t id) const {
  const auto found = buffers_.find(id);
  return found == buffers_.end() ? nullptr : &found->second;
}

const std::string& AudioMixer::Label(uint32_t id) const {
  const Buffer* buffer = Find(id);
  return buffer != nullptr ? buffer->label : kNoLabel;
}

uint8_t* AudioMixer::Bytes(uint32_t id, size_t* size) {
  Buffer* buffer = Find(id);
  if (buffer == nullptr) {
    *size = 0;
    return nullptr;
  }
  *size = buffer->byteSize;
  return reinterpret_cast<uint8_t*>(buffer->samples.data());
}

bool AudioMixer::Play(uint32_t id, bool loop) {
  Buffer* buffer = Find(id);
  if (buffer == nullptr || buffer->lost) {
    return false;
  }
  // A buffer too short for one frame is accepted but never marked playing, so MixBuffer never
  // takes a remainder by zero frames. The position is left alone, so Play after Stop goes on where
  // it stopped.
  buffer->playing = buffer->frames > 0;
  buffer->looping = loop;
  return true;
}

void AudioMixer::Stop(uint32_t id) {
  if (Buffer* buffer = Find(id)) {
    buffer->playing = false;
  }
}

void AudioMixer::SetPosition(uint32_t id, size_t byteOffset) {
  if (Buffer* buffer = Find(id)) {
    // For stereo, byte 10 falls in frame 2. An offset past the end is held to the end itself,
    // which MixBuffer resolves when it next runs.
    buffer->frame =
        std::min(byteOffset / (2 * static_cast<size_t>(buffer->format.channels)), buffer->frames);
    buffer->fraction = 0;
  }
}

size_t AudioMixer::PlayCursor(uint32_t id) const {
  const Buffer* buffer = Find(id);
  return buffer != nullptr ? buffer->frame * 2 * static_cast<size_t>(buffer->format.channels) : 0;
}

uint32_t AudioMixer::Status(uint32_t id) const {
  const Buffer* buffer = Find(id);
  if (buffer == nullptr) {
    return 0;
  }
  // Lost is reported alone, without the playing or looping bits.
  if (buffer->lost) {
    return kAudioLost;
  }
  if (!buffer->playing) {
    return 0;
  }
  return buffer->looping ? kAudioPlaying | kAudioLooping : kAudioPlaying;
}

void AudioMixer::SetVolume(uint32_t id, int32_t centibels) {
  if (Buffer* buffer = Find(id)) {
    buffer->volume = std::clamp(centibels, kAudioVolumeMin, 0);
    UpdateGains(buffer);
  }
}

void AudioMixer::SetPan(uint32_t id, int32_t centibels) {
  if (Buffer* buffer = Find(id)) {
    buffer->pan = std::clamp(centibels, -kAudioPanMax, kAudioPanMax);
    UpdateGains(buffer);
  }
}

void AudioMixer::SetFrequency(uint32_t id, uint32_t hz) {
  if (Buffer* buffer = Find(id)) {
    buffer->frequency = std::clamp(hz, kAudioFrequencyMin, kAudioFrequencyMax);
    // The shift needs 64 bits, as 100,000 << 16 does not fit in 32. At 11,025 Hz the step is
    // 32768, half a frame for each output frame.
    buffer->step = static_cast<uint32_t>((uint64_t{buffer->frequency} << 16) / kAudioOutputRate);
  }
}

uint32_t AudioMixer::Frequency(uint32_t id) const {
  const Buffer* buffer = Find(id);
  return buffer != nullptr ? buffer->frequency : 0;
}

void AudioMixer::MarkLost(uint32_t id) {
  if (Buffer* buffer = Find(id)) {
    buffer->lost = true;
    buffer->playing = false;
  }
}

bool AudioMixer::Restore(uint32_t id) {
  Buffer* buffer = Find(id);
  if (buffer == nullptr) {
    return false;
  }
  // Only the mark goes away. MarkLost stopped the buffer, so it stays silent until Play is called
  // again.
  buffer->lost = false;
  return true;
}

// A positive pan takes the left channel down by as many hundredths of a decibel, a negative one
// the right.
void AudioMixer::UpdateGains(Buffer* buffer) {
  // With volume -600 and pan 600, the left side gets Gain16(-1200) = 16462 and the right keeps
  // Gain16(-600) = 32846.
  buffer->gainLeft = Gain16(buffer->volume - std::max(buffer->pan, 0));
  buffer->gainRight = Gain16(buffer->volume + std::min(buffer->pan, 0));
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
  sum_.assign(frames * kAudioOutputChannels, 0);
  for (auto& [id, buffer] : buffers_) {
    if (buffer.playing) {
      MixBuffer(&buffer, sum_.data(), frames);
    }
  }
  for (size_t i = 0; i < sum_.size(); ++i) {
    // Clamping waits until all buffers are in: 30000 + 30000 - 30000 comes out as 30000, where
    // clamping after each buffer would give 2767.
    out[i] = static_cast<int16_t>(std::clamp(sum_[i], -32768, 32767));
  }
}

void AudioMixer::MixBuffer(Buffer* b, int32_t* sum, size_t frames) {
  const int16_t* samples = b->samples.data();
  const size_t channels = static_cast<size_t>(b->format.channels);
  const size_t right = channels - 1;  // mono plays the same sample on both sides
  // A position may be set to the buffer's end: a loop goes on from the start, a one-shot buffer
  // has nothing left. Inside the loop below, every step keeps the frame inside the buffer.
  if (b->frame >= b->frames) {
    if (!b->looping) {
      b->playing = false;
      b->frame = 0;
      b->fraction = 0;
      return;
    }
    b->frame %= b->frames;
  }
  for (size_t f = 0; f < frames; ++f) {
    const int16_t* now = samples + b->frame * channels;
    int32_t left = now[0];
    int32_t rightValue = now[right];
    if (b->fraction != 0) {
      // Between this frame and the next (the first again when looping, silence after the end).
      const size_t next = b->frame + 1 < b->frames ? b->frame + 1 : 0;
      const bool hasNext = b->frame + 1 < b->frames || b->looping;
      const int32_t nextLeft = hasNext ? samples[next * channels] : 0;
      const int32_t nextRight = hasNext ? samples[next * channels + right] : 0;
      // With left 100, the next sample 200 and fraction 0x8000, this adds 50 and gives 150. The
      // product of a full-range difference and the fraction can exceed 32 bits, hence the 64-bit
      // step.
      left += static_cast<int32_t>((int64_t{nextLeft - left} * b->fraction) >> 16);
      rightValue += static_cast<int32_t>((int64_t{nextRight - rightValue} * b->fraction) >> 16);
    }
    sum[2 * f] += static_cast<int32_t>((int64_t{left} * b->gainLeft) >> 16);
    sum[2 * f + 1] += static_cast<int32_t>((int64_t{rightValue} * b->gainRight) >> 16);

    b->fraction += b->step;
    // The whole part of the fraction moves the frame and the rest is carried on. With a step of
    // 1.5 (98304), the frame goes 0, 1, 3 and the fraction 0, 0x8000, 0.
    b->frame += b->fraction >> 16;
    b->fraction &= 0xFFFF;
    if (b->frame >= b->frames) {
      if (b->looping) {
        // A remainder, not one subtraction, because a fast step can pass a very short buffer more
        // than once.
        b->frame %= b->frames;
      } else {
        // A one-shot buffer rewinds as it ends, so the next Play starts from the beginning. The
        // remaining output frames get nothing from it.
        b->playing = false;
        b->frame = 0;
        b->fraction = 0;
        return;
      }
    }
  }
}

}  // namespace os

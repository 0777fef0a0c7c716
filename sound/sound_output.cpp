// Samples, resource sounds decoded whole, and the streaming of music and music tags.
#include "sound/sound_output.h"

#include <algorithm>
#include <memory>
#include <span>

#include "core/resources.h"
#include "os/ticks.h"
#include "platform/byte_order.h"
#include "sound/sound_kind.h"

namespace sound {
namespace {

constexpr size_t kRingBytes = 65536;
constexpr size_t kRingLowWaterMark = 32768;
constexpr uint32_t kRefillPeriodMs = 50;
constexpr uint32_t kBusyRetryMs = 100;
constexpr uint32_t kMaxWholeSoundSeconds = 120;
constexpr size_t kIntroSkipPiece = 1024;

// The holders live as long as the program; their refills have all been stopped before the
// device (made later, so destroyed earlier) goes away.
StreamHolder musicHolder;
StreamHolder tagHolder;
// One flag serves both holders: 1 while a refill, an opening or a stop works on either. Refills
// give up when they find it taken, while OpenStreamBuffer and SoundSample::Stop wait for it.
std::atomic<int32_t> refillBusy{0};

size_t ReadResourceCallback(void* stream, void* buffer, size_t size) {
  return static_cast<core::ResourceStream*>(stream)->Read(buffer, size);
}

// Two bytes for each 16-bit sample: 2 for mono, 4 for stereo.
size_t BlockAlign(const os::AudioFormat& format) {
  return 2 * static_cast<size_t>(format.channels);
}

// The exchange answers the old value, so only the caller that saw 0 has the flag. A thread that
// already holds it would wait here forever, and every way out after taking it must release it.
void TakeRefillBusy() {
  while (refillBusy.exchange(1) != 0) {
    os::SleepMs(kBusyRetryMs);
  }
}

void ReleaseRefillBusy() { refillBusy.store(0); }

// Reads `bytes` into the two parts of a lock, zeroing what the stream cannot give; answers the
// bytes read.
size_t ReadInto(XACMStream& stream, std::span<uint8_t> part) {
  size_t done = 0;
  while (done < part.size()) {
    // A read may give less than asked before the data ends, so only 0 counts as the end.
    const size_t got = stream.Read(part.data() + done, part.size() - done);
    if (got == 0) {
      break;
    }
    done += got;
  }
  // The zeros are not counted in the answer, so callers recognise the end of the data by an answer
  // smaller than the part.
  std::fill(part.begin() + static_cast<ptrdiff_t>(done), part.end(), 0);
  return done;
}

}  // namespace

int InitAudioOutput() { return os::GetAudioDevice().Open() ? 1 : 0; }

void CloseAudioOutput() { os::SetAudioDevice(nullptr); }

StreamHolder::StreamHolder() : stream(ReadFileCallback, kRingBytes, kRingLowWaterMark) {}

StreamHolder& MusicStreamHolder() { return musicHolder; }
StreamHolder& TagStreamHolder() { return tagHolder; }
std::atomic<int32_t>& StreamRefillBusy() { return refillBusy; }

SoundSample::SoundSample(const std::string& fileName, int kind, bool loop)
    : loop_(loop), kind_(kind) {
  if (InitAudioOutput() == 0 || fileName.empty()) {
    return;
  }
  // `loop_` must be set by now, as OpenStreamBuffer turns it into the stream's loop count. When
  // opening fails, `mainBuffer_` stays 0 and Play does nothing.
  OpenStreamBuffer(this, fileName, kind == kSoundMusic ? &musicHolder : &tagHolder);
}

SoundSample::SoundSample(int soundId, int kind, bool loop, bool skipIntro)
    : loop_(loop), kind_(kind) {
  if (InitAudioOutput() != 0) {
    LoadResourceSample(this, soundId, skipIntro);
  }
}

SoundSample::~SoundSample() { Stop(); }

void SoundSample::Play() {
  if (mainBuffer_ == 0) {
    return;
  }
  playing_ = true;
  device_->SetPosition(mainBuffer_, 0);
  if (holder_ != nullptr) {
    // Looped whatever `loop_` says: the buffer is a ring that the refills keep writing. Whether
    // the music itself repeats is up to the stream's loop count.
    device_->Play(mainBuffer_, true);
    // The timer captures the holder and not the sample, so a refill works on whatever buffer the
    // holder has at that moment.
    StreamHolder* holder = holder_;
    refillTimer_ =
        device_->StartPeriodic(kRefillPeriodMs, [holder] { RefillStreamBuffer(holder); });
    if (refillTimer_ == 0) {
      device_->Stop(mainBuffer_);  // without refills it would repeat its 1.2 s
    }
    return;
  }
  if (introBuffer_ != 0) {
    device_->SetPosition(introBuffer_, 0);
    device_->Play(introBuffer_, false);
  }
  device_->Play(mainBuffer_, loop_);
}

// The order matters: the timer goes first so that no refill writes to a buffer being stopped, then
// the holder lets go of the buffer, and only then is the buffer released.
void SoundSample::Stop() {
  if (refillTimer_ != 0) {
    device_->StopPeriodic(refillTimer_);  // no refill of this sample runs once it returns
    refillTimer_ = 0;
  }
  if (playing_) {
    device_->Stop(mainBuffer_);
    if (introBuffer_ != 0) {
      device_->Stop(introBuffer_);
    }
    playing_ = false;
  }
  if (mainBuffer_ == 0) {
    return;
  }
  if (holder_ != nullptr) {
    TakeRefillBusy();  // the other holder's refill may be running
    // A later sample of the same kind may have taken the holder over: its stream stays.
    if (holder_->owner == this) {
      holder_->stream.Close();
      holder_->owner = nullptr;
      // A buffer of 0 makes a refill of this holder return at once.
      holder_->buffer = 0;
    }
    ReleaseRefillBusy();
  }
  device_->Release(mainBuffer_);
  if (introBuffer_ != 0) {
    device_->Release(introBuffer_);
  }
  // With the handles at 0 a second Stop, such as the destructor's, returns early and releases
  // nothing twice.
  mainBuffer_ = 0;
  introBuffer_ = 0;
}

template <typename Action>
void SoundSample::ForEachBuffer(Action action) {
  for (uint32_t buffer : {mainBuffer_, introBuffer_}) {
    if (buffer != 0) {
      action(buffer);
    }
  }
}

void SoundSample::SetPan(int pan) {
  pan_ = pan;
  // Pan 0 gives -2000, 50 gives 0 and 75 gives 1000.
  const int32_t centibels = (pan - 50) * 2000 / 50;
  // `device_` is null until a buffer exists; ForEachBuffer then calls nothing, so the setting is
  // only remembered.
  ForEachBuffer([&](uint32_t buffer) { device_->SetPan(buffer, centibels); });
}

void SoundSample::SetVolume(int percent) {
  if (percent == volume_) {
    return;
  }
  volume_ = percent;
  const int32_t centibels = (percent - 100) * 2000 / 100;
  ForEachBuffer([&](uint32_t buffer) { device_->SetVolume(buffer, centibels); });
}

void SoundSample::SetFrequency(int percent) {
  if (frequency_ == percent) {
    return;
  }
  frequency_ = percent;
  if (mainBuffer_ == 0) {
    return;
  }
  // Read once, before either buffer changes, so the intro and the main part get the same rate. A
  // buffer at 22,050 Hz set to 150 goes to 33,075; a following 50 gives 16,537, not 11,025. The
  // product is taken in 64 bits so that it cannot overflow.
  const uint32_t hz = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<uint32_t>(percent)) *
                                            device_->Frequency(mainBuffer_) / 100);
  ForEachBuffer([&](uint32_t buffer) { device_->SetFrequency(buffer, hz); });
}

bool SoundSample::StreamFinished() const {
  return holder_ == nullptr || holder_->owner != this || holder_->finished.load() != 0;
}

uint32_t SoundSample::IsPlaying() const {
  if (mainBuffer_ == 0) {
    return 0;
  }
  return device_->Status(mainBuffer_) & (os::kAudioPlaying | os::kAudioLooping);
}

std::unique_ptr<ChannelSample> MakeSoundSample(const SampleSource& source) {
  if (IsStreamedKind(source.kind)) {
    return std::make_unique<SoundSample>(source.fileName, source.kind, source.loop);
  }
  return std::make_unique<SoundSample>(source.soundId, source.kind, source.loop, source.skipIntro);
}

uint32_t CreateFilledBuffer(os::AudioDevice& device, uint64_t bytes, XACMStream& stream,
                            os::AudioFormat format, std::string label) {
  // Checked while still 64 bits wide, before the casts to size_t could cut a large value down.
  if (bytes == 0 || bytes > os::kAudioBufferMaxBytes) {
    return 0;
  }
  const uint32_t buffer = device.CreateBuffer(static_cast<size_t>(bytes), format, std::move(label));
  os::AudioLock lock;
  if (buffer == 0 || !device.Lock(buffer, 0, static_cast<size_t>(bytes), &lock)) {
    if (buffer != 0) {
      device.Release(buffer);
    }
    return 0;
  }
  // The lock starts at offset 0 and covers the whole buffer, so it does not wrap and the second
  // part needs no filling.
  ReadInto(stream, lock.first);
  device.Unlock(buffer);
  return buffer;
}

int LoadResourceSample(SoundSample* sample, int soundId, bool skipIntro) {
  uint8_t header[core::kSoundHeaderBytes];
  // Declared before the stream that reads through it, so it is destroyed after it.
  std::unique_ptr<core::ResourceStream> reader;
  if (core::OpenResourceSoundStream(soundId, header, &reader)) {
    return 0;
  }
  XACMStream stream(reader.get(), ReadResourceCallback);
  if (!stream.IsOpen()) {
    return 0;
  }
  const os::AudioFormat format{stream.Channels(), stream.Rate()};
  os::AudioDevice& device = os::GetAudioDevice();
  const uint64_t frameBytes = BlockAlign(format);
  const uint64_t length = platform::LoadLe32(header + 4);
  uint64_t cut = 0;
  uint32_t intro = 0;
  if ((header[24] & 1) != 0) {
    const uint64_t introBytes = frameBytes * platform::LoadLe32(header + 16);
    const uint64_t loopBytes = frameBytes * platform::LoadLe32(header + 20);
    // What precedes the loop is left out of the main buffer. With a decoded length of 100,000
    // bytes and 20,000 loop frames of 4 bytes, the loop is 80,000 bytes and the cut 20,000.
    cut = length > loopBytes ? length - loopBytes : 0;
    if (skipIntro) {
      uint8_t piece[kIntroSkipPiece];
      // The main buffer is filled from where the stream stands, so a skipped intro still has to be
      // decoded and thrown away. The loop also ends when the stream gives nothing, as the header
      // may promise more than there is.
      for (uint64_t left = introBytes; left > 0;) {
        const size_t got =
            stream.Read(piece, static_cast<size_t>(std::min<uint64_t>(left, sizeof piece)));
        if (got == 0) {
          break;
        }
        left -= got;
      }
    } else if (introBytes > 0) {
      intro = CreateFilledBuffer(device, introBytes, stream, format,
                                 "intro " + std::to_string(soundId));
    }
    // The header's flag overrides the `loop` the sample was made with; without the flag that
    // choice stands.
    sample->loop_ = true;
  }
  // A damaged header must not make the game decode minutes of sound into memory.
  const uint64_t limit = frameBytes * static_cast<uint64_t>(format.rate) * kMaxWholeSoundSeconds;
  const uint64_t total = stream.TotalBytes();
  // The comparison keeps the unsigned subtraction from wrapping. A result of 0 makes
  // CreateFilledBuffer refuse, and the load fails. At 22,050 Hz stereo the limit is 10,584,000
  // bytes.
  const uint64_t mainBytes = std::min(total > cut ? total - cut : 0, limit);
  const uint32_t main =
      CreateFilledBuffer(device, mainBytes, stream, format, "sound " + std::to_string(soundId));
  if (main == 0) {
    if (intro != 0) {
      device.Release(intro);
    }
    return 0;
  }
  // Set only once everything has succeeded, so a sample with a main buffer always has a device
  // too.
  sample->device_ = &device;
  sample->format_ = format;
  sample->mainBuffer_ = main;
  sample->introBuffer_ = intro;
  return 1;
}

int OpenStreamBuffer(SoundSample* sample, const std::string& fileName, StreamHolder* holder) {
  os::AudioDevice& device = os::GetAudioDevice();
  TakeRefillBusy();
  // This takes the holder from an earlier sample without releasing that sample's buffer; its own
  // Stop does that.
  holder->stream.Close();
  holder->owner = nullptr;
  holder->buffer = 0;
  int result = 0;
  if (holder->stream.Open(fileName) == kAcmStreamOk) {
    const os::AudioFormat format{holder->stream.Channels(), holder->stream.Rate()};
    const uint64_t frameBytes = BlockAlign(format);
    const uint64_t bytesPerSecond = frameBytes * static_cast<uint64_t>(format.rate);
    // Rounded down to whole frames, so the ring never wraps in the middle of one. At 22,050 Hz
    // stereo, 88,200 bytes a second give 105,840.
    const uint64_t size = bytesPerSecond * 120 / 100 / frameBytes * frameBytes;
    const uint32_t buffer =
        device.CreateBuffer(static_cast<size_t>(size), format, "stream " + fileName);
    if (buffer == 0) {
      holder->stream.Close();
    } else {
      holder->device = &device;
      holder->owner = sample;
      holder->format = format;
      holder->buffer = buffer;
      holder->bufferSize = static_cast<size_t>(size);
      holder->ended = false;
      holder->tail = 0;
      // Must come before priming, which may already reach the end of a short file.
      holder->stream.SetLoopCount(sample->loop_ ? 1 : 0);
      PrimeStreamBuffer(holder);
      holder->finished = 0;
      sample->device_ = &device;
      sample->format_ = format;
      sample->mainBuffer_ = buffer;
      sample->holder_ = holder;
      result = 1;
    }
  }
  ReleaseRefillBusy();
  return result;
}

void PrimeStreamBuffer(StreamHolder* holder) {
  os::AudioLock lock;
  if (!holder->device->Lock(holder->buffer, 0, holder->bufferSize, &lock)) {
    return;
  }
  const size_t got = ReadInto(holder->stream, lock.first);
  // The whole sound fitted with room to spare: later refills write only silence, and the tail
  // counts down what is still to be heard.
  if (got < holder->bufferSize) {
    holder->ended = true;
    holder->tail = got;
  }
  holder->device->Unlock(holder->buffer);
  // The buffer is full, so the first bytes to replace are those at its start, once the cursor has
  // passed them.
  holder->writePosition = 0;
}

void RefillStreamBuffer(StreamHolder* holder) {
  if (refillBusy.exchange(1) != 0) {
    return;  // the next tick makes up the distance
  }
  if (holder->buffer == 0) {
    ReleaseRefillBusy();
    return;
  }
  os::AudioDevice& device = *holder->device;
  const uint32_t buffer = holder->buffer;
  const size_t size = holder->bufferSize;
  bool lost = false;
  if ((device.Status(buffer) & os::kAudioLost) != 0) {
    if (!device.Restore(buffer)) {
      ReleaseRefillBusy();
      return;
    }
    lost = true;  // its unplayed sound is gone: the whole buffer is written anew
  }
  const size_t cursor = device.PlayCursor(buffer);
  // The cursor has not moved since the last refill, so there is no room to write, unless a
  // restored buffer needs all its sound again.
  if (cursor == holder->writePosition && !lost) {
    ReleaseRefillBusy();
    return;
  }
  // The tail ran out at an earlier refill. StreamFinished now answers true, while the buffer goes
  // on looping until the sample is stopped.
  if (holder->ended && holder->tail == 0) {
    holder->finished = 1;
    ReleaseRefillBusy();
    return;
  }
  // Adding the size keeps the unsigned difference from going below zero when the cursor has
  // wrapped. With a size of 105,840, a write position of 100,000 and the cursor at 4,000, 9,840
  // bytes were played.
  const size_t advance = (cursor + size - holder->writePosition) % size;
  const size_t count = lost ? size : advance;
  os::AudioLock lock;
  if (holder->ended) {
    holder->tail = advance > holder->tail ? 0 : holder->tail - advance;
    if (device.Lock(buffer, holder->writePosition, count, &lock)) {
      // Silence replaces what was played, or the looping buffer would repeat it.
      std::fill(lock.first.begin(), lock.first.end(), 0);
      std::fill(lock.second.begin(), lock.second.end(), 0);
      device.Unlock(buffer);
      holder->writePosition = (holder->writePosition + count) % size;
    }
    ReleaseRefillBusy();
    return;
  }
  if (!device.Lock(buffer, holder->writePosition, count, &lock)) {
    ReleaseRefillBusy();
    return;
  }
  // In the same example 96,000 bytes are still to be heard, the size less the advance. If the
  // stream then gives only 3,000, the tail becomes 99,000.
  const size_t unplayed = (holder->writePosition + size - cursor) % size;
  size_t read = 0;
  // The second part is empty unless the lock wraps past the buffer's end; an empty part reads 0 of
  // 0 and does not count as the end.
  for (std::span<uint8_t> part : {lock.first, lock.second}) {
    const size_t got = ReadInto(holder->stream, part);
    read += got;
    if (got < part.size() && !holder->ended) {
      holder->ended = true;
    }
  }
  if (holder->ended) {
    // What is left to hear: the sound not yet played before this refill and what it just wrote.
    holder->tail = lost ? read : unplayed + read;
  }
  device.Unlock(buffer);
  holder->writePosition = (holder->writePosition + count) % size;
  // Started again only after the unlock, when the new sound is in place, and looped as in
  // SoundSample::Play.
  if (lost) {
    device.Play(buffer, true);
  }
  ReleaseRefillBusy();
}

}  // namespace sound

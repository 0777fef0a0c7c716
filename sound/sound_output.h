// Sound output: the audio device opened once, the SoundSample the sound manager makes for every
// sound it plays, and the two stream holders through which music and music tags stream from their
// files into a buffer of 1.2 s, topped up every 50 ms by a timer. Effects, unit sounds and voices
// are decoded whole from the resource files into buffers of their own.
//
// A sound resource starts with a 26-byte header, little-endian:
//    0  4  compressed length (not read)
//    4  4  decoded length in bytes
//    8  4  rate (not read: the stream's own header gives it)
//   12  4  (not read)
//   16  4  intro frames: a looped sound's part played once, in a buffer of its own
//   20  4  loop frames: the part played over and over, behind the intro
//   24  1  flags, bit 0: looped
//   25  1  (not read)
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "os/audio_device.h"
#include "sound/acm_stream.h"
#include "sound/channel_sample.h"

namespace sound {

// Opens the audio device at 22,050 Hz, stereo, 16-bit: 1 ready, 0 when no output opened (the
// game then runs silent; the answer is kept).
int InitAudioOutput();
// Closes the output; the next InitAudioOutput opens it anew. No sample may be left.
void CloseAudioOutput();

class SoundSample;

// One of the two holders, of music (kind 4) and music tags (kind 5). Its fields belong to the
// refill while a timer runs; others touch them only holding StreamRefillBusy.
struct StreamHolder {
  StreamHolder();

  os::AudioDevice* device = nullptr;
  const SoundSample* owner = nullptr;  // the sample whose buffer this is
  os::AudioFormat format;
  uint32_t buffer = 0;
  size_t bufferSize = 0;         // 1.2 s
  size_t writePosition = 0;      // written up to here
  size_t tail = 0;               // bytes still to play after the end of the data was written
  bool ended = false;            // the stream delivered fewer bytes than asked
  std::atomic<int> finished{0};  // the tail has played: the sound manager may stop the sample
  XBufferedACMStream stream;
};

StreamHolder& MusicStreamHolder();
StreamHolder& TagStreamHolder();
// Keeps a refill and a stop of either holder from overlapping.
std::atomic<int32_t>& StreamRefillBusy();

class SoundSample : public ChannelSample {
 public:
  // A streamed sound (kind 4 or 5, else the tag holder is used) from a music or tag file.
  SoundSample(const std::string& fileName, int kind, bool loop);
  // A sound decoded whole from the resource files; with `skipIntro` a looped sound starts at its
  // loop, without the intro.
  SoundSample(int soundId, int kind, bool loop, bool skipIntro);
  ~SoundSample() override;  // stops it
  SoundSample(const SoundSample&) = delete;
  SoundSample& operator=(const SoundSample&) = delete;

  // A sample without a main buffer plays nothing: the sound manager deletes it.
  bool HasBuffer() const override { return mainBuffer_ != 0; }
  int Kind() const { return kind_; }
  bool Loops() const { return loop_; }

  // From the start. A streamed sample plays looped and is refilled every 50 ms; a resource
  // sample plays its intro once and its main part once or, looped, over and over.
  void Play() override;
  // Ends the refills first (none runs once it returns), then the buffers and the stream.
  void Stop() override;
  // Pan 0 (left) to 100 (right), 50 the centre: (pan - 50) x 40 hundredths of a decibel.
  void SetPan(int pan) override;
  // Percent: (percent - 100) x 20 hundredths of a decibel, so 0 % is -20 dB and still heard.
  // Nothing when unchanged.
  void SetVolume(int percent) override;
  // Percent of the frequency the buffer plays at now, so settings multiply. Nothing when
  // unchanged.
  void SetFrequency(int percent) override;
  // The main buffer's kAudioPlaying and kAudioLooping bits; 0 without a buffer.
  uint32_t IsPlaying() const override;
  // Its holder reports the stream's end, or another sample took the holder over, or it streams
  // from none.
  bool StreamFinished() const override;

 private:
  friend int LoadResourceSample(SoundSample* sample, int soundId, bool skipIntro);
  friend int OpenStreamBuffer(SoundSample* sample, const std::string& fileName,
                              StreamHolder* holder);
  // The main buffer and the intro buffer, those that exist.
  template <typename Action>
  void ForEachBuffer(Action action);

  os::AudioDevice* device_ = nullptr;
  os::AudioFormat format_;
  uint32_t mainBuffer_ = 0;
  uint32_t introBuffer_ = 0;
  int volume_ = 100;
  int pan_ = 50;
  std::optional<int> frequency_;  // unset, so that the first setting always applies
  bool loop_ = false;
  bool playing_ = false;
  int kind_ = 0;
  uint32_t refillTimer_ = 0;
  StreamHolder* holder_ = nullptr;
};

// Decodes the resource sound into the sample's buffers: 1, or 0 when the sound is missing, its
// stream is refused or no buffer can be made (the sample then has no main buffer).
int LoadResourceSample(SoundSample* sample, int soundId, bool skipIntro);

// A buffer of `bytes` filled from where the stream stands, the rest silent when the stream runs
// short; 0 when it cannot be made (no bytes among them).
uint32_t CreateFilledBuffer(os::AudioDevice& device, uint64_t bytes, XACMStream& stream,
                            os::AudioFormat format, std::string label);

// Opens the file on the holder (closing what it had open), makes the 1.2 s buffer and primes it:
// 1, or 0 with nothing left open.
int OpenStreamBuffer(SoundSample* sample, const std::string& fileName, StreamHolder* holder);
// Fills the whole buffer from the holder's stream.
void PrimeStreamBuffer(StreamHolder* holder);
// The 50 ms refill: writes behind the play cursor what it played since the last refill.
void RefillStreamBuffer(StreamHolder* holder);

}  // namespace sound

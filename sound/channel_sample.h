// What the sound manager does with the sample playing on one of its channels. The game's samples
// play through the sound output (SoundSample); tests give the manager samples of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace sound {

class ChannelSample {
 public:
  virtual ~ChannelSample() = default;

  // Without a main buffer the sample plays nothing and the manager deletes it.
  virtual bool HasBuffer() const = 0;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  // Pan 0 (left) to 100 (right); volume and frequency in percent.
  virtual void SetPan(int pan) = 0;
  virtual void SetVolume(int percent) = 0;
  virtual void SetFrequency(int percent) = 0;
  // Non-zero while it plays.
  virtual uint32_t IsPlaying() const = 0;
  // A streamed sample (music or a music tag) whose stream has played to its end, or that streams
  // from no holder; false for the other kinds.
  virtual bool StreamFinished() const = 0;
};

// What a sample is made from: a sound resource, or, for music and music tags, a file.
struct SampleSource {
  int32_t soundId = -1;
  int32_t kind = 0;  // SoundKind
  bool loop = false;
  bool skipIntro = false;  // a looped resource sound starts at its loop
  std::string fileName;    // streamed kinds: the folder and the file's name
};

// The game's samples, through the sound output.
std::unique_ptr<ChannelSample> MakeSoundSample(const SampleSource& source);

}  // namespace sound

// The sample data set's voices: the announcements of a selected unit, the victory and the
// selection voices of the first two clans. The data builder has Debian's espeak-ng speak them;
// without it, and for test fixtures, they are synthesised tones of the same length.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/resource_writer.h"

namespace tools {

struct SampleVoiceLine {
  int id;             // the voice's resource id
  const char* text;
  const char* voice;  // an espeak-ng voice
  int pitch;          // espeak-ng's pitch, 0 to 99
};

const std::vector<SampleVoiceLine>& SampleVoiceLines();

// Speaks a line as 22,050 Hz mono samples.
using VoiceSpeaker = std::function<std::vector<int16_t>(const SampleVoiceLine&)>;

// Voice-like tones: a buzz whose pitch and loudness follow the letters, quiet at the spaces.
std::vector<int16_t> SyntheticVoice(const SampleVoiceLine& line);
// The line as `program`, taking espeak-ng's arguments, speaks it; the synthetic voice when the
// program cannot be run or answers with anything but 22,050 Hz mono.
std::vector<int16_t> SpeakLine(const std::string& program, const SampleVoiceLine& line);
// espeak-ng's speech of the line.
std::vector<int16_t> SpokenVoice(const SampleVoiceLine& line);

// Adds every line as a sound resource under its id's name.
void AddSampleVoices(ResourceFileWriter* file, const VoiceSpeaker& speak);

}  // namespace tools

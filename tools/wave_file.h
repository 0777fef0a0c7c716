// Reading WAVE files of 16-bit PCM, the form a speech program hands the data builder its voices
// in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tools {

struct WaveSound {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved
};

// Reads a RIFF "WAVE" file with a PCM "fmt " chunk (16-bit, mono or stereo, 1,000 to 96,000 Hz)
// and a "data" chunk; chunks it does not know are stepped over. A data chunk that claims more
// than the file holds, as a program writing to a pipe leaves it, ends at the file's end, on a
// whole frame. False with the reason for anything else.
bool ReadWave(std::span<const uint8_t> bytes, WaveSound* sound, std::string* error);

}  // namespace tools

// Feeds arbitrary bytes to the WAVE reader: it answers with whole frames of a format it accepts,
// or with a reason, and never reads past the bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "tools/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tools::WaveSound sound;
  std::string error;
  if (tools::ReadWave(std::span(data, size), &sound, &error)) {
    if (sound.channels < 1 || sound.channels > 2 || sound.samples.size() * 2 > size ||
        sound.samples.size() % static_cast<size_t>(sound.channels) != 0) {
      __builtin_trap();
    }
  } else if (error.empty()) {
    __builtin_trap();
  }
  return 0;
}

// Decoding a compressed sound stream held whole in memory, as the data builder checks a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sound {

struct AcmDecodeResult {
  const char* error = nullptr;  // why the header was refused; null when it opened
  int32_t channels = 0;
  int32_t rate = 0;
  int32_t samples = 0;       // the header's count
  std::vector<int16_t> pcm;  // what was decoded
  bool failedBlock = false;  // a block had an invalid band code
  bool inputShort = false;   // the data ended before the sample count
};

// Decodes the whole stream, asking the decoder for `readBytes` at a time.
AcmDecodeResult DecodeAcmBuffer(std::span<const uint8_t> stream, size_t readBytes = 4096);

}  // namespace sound

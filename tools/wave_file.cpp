// A bounded walk over the chunks of a WAVE file.
#include "tools/wave_file.h"

#include <algorithm>
#include <string_view>

#include "platform/byte_order.h"

namespace tools {
namespace {

// Finds the sound in a WAVE file held in memory and copies out its samples. The walk steps from
// chunk to chunk after the 12-byte header and checks each step against the bytes left. The format
// must come before the data, because the frame size depends on it, and the first data chunk ends
// the walk. The result is built in a local and moved out on success, so a failed read leaves the
// caller's sound unchanged.
constexpr size_t kRiffHeaderBytes = 12;
constexpr size_t kChunkHeaderBytes = 8;
constexpr size_t kPcmFormatBytes = 16;
constexpr uint16_t kPcmFormat = 1;

// Does no bounds check: the caller makes sure that the tag's four bytes lie inside `bytes`.
bool Tag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
  return std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<ptrdiff_t>(at));
}

}  // namespace

bool ReadWave(std::span<const uint8_t> bytes, WaveSound* sound, std::string* error) {
  if (bytes.size() < kRiffHeaderBytes || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    *error = "not a RIFF WAVE file";
    return false;
  }
  WaveSound read;
  // `at` never passes the end, so the unsigned subtraction cannot wrap.
  for (size_t at = kRiffHeaderBytes; bytes.size() - at >= kChunkHeaderBytes;) {
    // Held in 64 bits so that adding the pad byte to a length of 0xFFFFFFFF does not wrap to 0.
    const uint64_t length = platform::LoadLe32(bytes.data() + at + 4);
    const size_t body = at + kChunkHeaderBytes;
    const size_t available = bytes.size() - body;
    if (Tag(bytes, at, "fmt ")) {
      if (length < kPcmFormatBytes || available < kPcmFormatBytes) {
        *error = "the format chunk is too short";
        return false;
      }
      const uint8_t* format = bytes.data() + body;
      read.channels = platform::LoadLe16(format + 2);
      // Capped before the cast so that a huge rate cannot turn negative; the range check below
      // still refuses it.
      read.rate = static_cast<int>(std::min<uint32_t>(platform::LoadLe32(format + 4), 1u << 30));
      if (platform::LoadLe16(format) != kPcmFormat || platform::LoadLe16(format + 14) != 16) {
        *error = "not 16-bit PCM";
        return false;
      }
      if (read.channels < 1 || read.channels > 2 || read.rate < 1000 || read.rate > 96000) {
        *error = "unplayable: " + std::to_string(read.channels) + " channels at " +
                 std::to_string(read.rate) + " Hz";
        return false;
      }
    } else if (Tag(bytes, at, "data")) {
      if (read.channels == 0) {
        *error = "sound data before its format";
        return false;
      }
      const size_t frameBytes = 2 * static_cast<size_t>(read.channels);
      size_t size = static_cast<size_t>(std::min<uint64_t>(length, available));
      // Drops a partial last frame: 10 bytes of stereo become 8.
      size -= size % frameBytes;
      read.samples.resize(size / 2);
      for (size_t i = 0; i < read.samples.size(); ++i) {
        read.samples[i] = static_cast<int16_t>(platform::LoadLe16(bytes.data() + body + 2 * i));
      }
      *sound = std::move(read);
      return true;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes up 6.
    if (length + (length & 1) > available) {
      break;
    }
    at = body + static_cast<size_t>(length + (length & 1));
  }
  *error = "no sound data";
  return false;
}

}  // namespace tools

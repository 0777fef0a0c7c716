// Little-endian values in byte buffers: the game's files and records store their multi-byte
// values this way, and they are always read and written byte by byte, never as structs.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

inline uint16_t LoadLe16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

inline uint32_t LoadLe32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

inline void StoreLe16(uint8_t* at, uint16_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

inline void StoreLe32(uint8_t* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

inline void AppendLe16(std::vector<uint8_t>* out, uint16_t value) {
  out->resize(out->size() + 2);
  StoreLe16(out->data() + out->size() - 2, value);
}

inline void AppendLe32(std::vector<uint8_t>* out, uint32_t value) {
  out->resize(out->size() + 4);
  StoreLe32(out->data() + out->size() - 4, value);
}

}  // namespace platform

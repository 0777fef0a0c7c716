// A small reader of the 24-bit PCX pictures the game writes, for the tests: checks the header's
// fixed fields and the trailer, and expands every row's three run-length encoded planes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace screen {

struct DecodedPcx {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // red, green, blue per pixel, row by row
};

inline bool DecodePcx(const std::vector<uint8_t>& file, DecodedPcx* out) {
  if (file.size() < 129 || file[0] != 10 || file[1] != 5 || file[2] != 1 || file[3] != 8 ||
      file[65] != 3 || file.back() != 12) {
    return false;
  }
  auto le16 = [&file](size_t at) { return file[at] | file[at + 1] << 8; };
  const int width = le16(8) - le16(4) + 1;
  const int height = le16(10) - le16(6) + 1;
  if (le16(66) != width) {
    return false;
  }
  out->width = width;
  out->height = height;
  out->rgb.assign(static_cast<size_t>(width) * height * 3, 0);
  size_t at = 128;
  const size_t end = file.size() - 1;
  for (int y = 0; y < height; ++y) {
    for (int plane = 0; plane < 3; ++plane) {
      int x = 0;
      while (x < width) {
        if (at >= end) {
          return false;
        }
        int count = 1;
        uint8_t value = file[at++];
        if (value >= 0xC0) {
          count = value - 0xC0;
          if (at >= end || count == 0 || x + count > width) {
            return false;  // a run never crosses the end of a row
          }
          value = file[at++];
        }
        for (int i = 0; i < count; ++i, ++x) {
          out->rgb[(static_cast<size_t>(y) * width + x) * 3 + plane] = value;
        }
      }
    }
  }
  return at == end;
}

}  // namespace screen

// Feeds arbitrary streams to the LZSS decoder. The first two bytes give the output limit (big-
// endian); the rest is the stream, decoded once as it is and once claiming more input than there
// is. The output buffer is exactly the limit, so any write past it is caught.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) {
    return 0;
  }
  size_t limit = static_cast<size_t>(data[0]) << 8 | data[1];
  const uint8_t* stream = data + 2;
  size_t length = size - 2;
  std::vector<uint8_t> output(limit);
  for (size_t claimed : {length, length + 5}) {
    size_t at = 0;
    auto read = [&](uint8_t* into, size_t count) {
      size_t n = std::min(count, length - at);
      std::memcpy(into, stream + at, n);
      at += n;
      return n;
    };
    int64_t written = platform::LzssDecode(read, output.data(), limit, static_cast<uint32_t>(claimed));
    if (written > static_cast<int64_t>(limit) || (claimed > length && written != -1)) {
      __builtin_trap();
    }
  }
  return 0;
}

// Reads arbitrary bytes through an arbitrary chain of stream reads. The first byte gives the
// number of operations, the next bytes choose them (and their widths and lengths), the rest is
// the packet. Every failure must be the library's NetError; anything else escapes and crashes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/net_error.h"
#include "net/stream.h"

namespace {

void ReadOnce(net::tNetStream& stream, uint8_t op) {
  switch (op & 7) {
    case 0: {
      uint8_t v;
      stream.mRead8(v);
      break;
    }
    case 1: {
      int16_t v;
      stream.mRead16(v);
      break;
    }
    case 2: {
      uint32_t v;
      stream.mRead32(v);
      break;
    }
    case 3: {
      uint64_t v;
      stream.mRead64(v);
      break;
    }
    case 4: {
      net::iString text;
      stream.mReadString(text);
      break;
    }
    case 5: {
      std::vector<uint8_t> out(op >> 3);
      stream.mReadBytes(out.data(), static_cast<int32_t>(out.size()));
      break;
    }
    case 6: {
      uint64_t v;
      stream.mReadValue(v, op >> 4);
      break;
    }
    default:
      stream.mSetPosition(stream.mGetPosition() + (op >> 3) - 8);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  size_t ops = data[0] % 33;
  if (size < 1 + ops) {
    return 0;
  }
  const uint8_t* chain = data + 1;
  const uint8_t* packet = chain + ops;
  size_t length = size - 1 - ops;
  net::tNetStream stream;
  // Leftovers of a full earlier packet must never be read back.
  std::vector<uint8_t> earlier(net::kNetStreamCapacity, 0xEE);
  stream.mSetData(earlier.data(), net::kNetStreamCapacity);
  try {
    stream.mSetData(packet, static_cast<int32_t>(length > 100000 ? 100000 : length));
  } catch (const net::NetError&) {
    return 0;
  }
  for (size_t i = 0; i < ops; ++i) {
    bool read = false;
    try {
      ReadOnce(stream, chain[i]);
      read = chain[i] % 8 != 7;
    } catch (const net::NetError&) {
    }
    if (read && stream.mGetPosition() > static_cast<int32_t>(length)) {
      __builtin_trap();  // a read went past the data end
    }
  }
  return 0;
}

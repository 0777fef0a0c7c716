// Feeds arbitrary bytes to the line frame decoder as a received stream, with a full and a small
// out buffer; every payload it delivers must fit its buffer and survive encoding and decoding
// again. Then the input's first 500 bytes are framed as a payload, which must come back whole.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "net/kiss.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    __builtin_trap();
  }
}

// Encodes the payload and decodes the frame again: exactly the payload, at the end mark.
void RoundTrip(const uint8_t* payload, int length) {
  net::tKISS kiss;
  uint8_t frame[2 * 500 + 6];
  int size = 0;
  kiss.mEncode(payload, length, frame, sizeof frame, size);
  Check(size <= 2 * length + 6);
  uint8_t out[512];
  int delivered = -1;
  for (int i = 0; i < size; ++i) {
    int got = 0;
    net::tKISS::Event event = kiss.mAddCharacter(frame[i], out, sizeof out, got);
    if (event == net::tKISS::Event::kFrame) {
      Check(i == size - 1 && delivered < 0);
      delivered = got;
    }
  }
  // An empty payload gathers too few bytes to make a frame.
  Check(length == 0 ? delivered < 0 : delivered == length);
  Check(delivered <= 0 || std::memcmp(out, payload, static_cast<size_t>(length)) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::tKISS full, small;
  uint8_t out[512];
  uint8_t tiny[16];
  for (size_t i = 0; i < size; ++i) {
    int length = -1;
    if (full.mAddCharacter(data[i], out, sizeof out, length) == net::tKISS::Event::kFrame) {
      Check(length >= 0 && length <= static_cast<int>(sizeof out) - 2);
      if (length <= 500) {
        RoundTrip(out, length);
      }
    } else {
      Check(length == 0);
    }
    length = -1;
    if (small.mAddCharacter(data[i], tiny, sizeof tiny, length) == net::tKISS::Event::kFrame) {
      Check(length >= 0 && length <= static_cast<int>(sizeof tiny) - 2);
    } else {
      Check(length == 0);
    }
  }
  RoundTrip(data, static_cast<int>(size < 500 ? size : 500));
  return 0;
}

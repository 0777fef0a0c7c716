// Feeds arbitrary streams to the compressed sound decoder. The first byte picks the size of the
// reads (odd sizes included); the rest is the stream. The output buffer is exactly the size asked
// for, so any write past it is caught, and decoding stops after a bounded number of samples,
// since a header may rightly ask for millions of samples of silence.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "sound/acm_decoder.h"

namespace {

struct Source {
  const uint8_t* data;
  size_t size;
  size_t at;
};

size_t ReadSource(void* user, void* buffer, size_t size) {
  auto* source = static_cast<Source*>(user);
  const size_t n = std::min(size, source->size - source->at);
  std::memcpy(buffer, source->data + source->at, n);
  source->at += n;
  return n;
}

constexpr size_t kMaxDecodedBytes = 1 << 18;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) {
    return 0;
  }
  const size_t readBytes = 1 + data[0] * 37u;
  Source source{data + 1, size - 1, 0};
  int32_t channels = 0;
  int32_t rate = 0;
  int32_t samples = 0;
  sound::AcmDecoder* decoder =
      sound::AcmDecoderOpen(ReadSource, &source, &channels, &rate, &samples);
  if (decoder == nullptr) {
    if (channels != 0 || rate != 0 || samples != 0) {
      __builtin_trap();
    }
    return 0;
  }
  size_t total = 0;
  for (;;) {
    std::vector<uint8_t> buffer(readBytes);
    const size_t got = sound::AcmDecoderRead(decoder, buffer.data(), buffer.size());
    if (got > readBytes || got % 2 != 0) {
      __builtin_trap();
    }
    total += got;
    if (got == 0 || total >= kMaxDecodedBytes) {
      break;
    }
  }
  if (total > static_cast<size_t>(samples) * 2) {
    __builtin_trap();
  }
  sound::AcmDecoderClose(decoder);
  return 0;
}

// A memory reader for the decoder that notes when it is asked past the end.
#include "sound/acm_memory.h"

#include <algorithm>
#include <cstring>

#include "sound/acm_decoder.h"

namespace sound {
namespace {

// The reader's state, passed to the decoder as `user`. `at` never passes the size of `bytes`, so
// the subtraction in Read can't wrap. A shortened read leaves the flag alone; only a read that
// yields nothing sets it.
struct MemorySource {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  bool askedPastEnd = false;

  static size_t Read(void* user, void* buffer, size_t size) {
    auto* source = static_cast<MemorySource*>(user);
    const size_t n = std::min(size, source->bytes.size() - source->at);
    if (n == 0) {
      source->askedPastEnd = true;
      return 0;
    }
    std::memcpy(buffer, source->bytes.data() + source->at, n);
    source->at += n;
    return n;
  }
};

}  // namespace

AcmDecodeResult DecodeAcmBuffer(std::span<const uint8_t> stream, size_t readBytes) {
  AcmDecodeResult result;
  MemorySource source{stream};
  AcmDecoder* decoder = AcmDecoderOpen(MemorySource::Read, &source, &result.channels, &result.rate,
                                       &result.samples, &result.error);
  if (decoder == nullptr) {
    return result;
  }
  // A request below one sample would get 0 bytes and look like the end of the stream. An odd size
  // is harmless: 5 bytes make a chunk of 2 samples, and the decoder writes no more than that.
  readBytes = std::max<size_t>(readBytes, 2);
  std::vector<int16_t> chunk(readBytes / 2);
  for (;;) {
    const size_t got = AcmDecoderRead(decoder, chunk.data(), readBytes);
    if (got == 0) {
      break;
    }
    result.pcm.insert(result.pcm.end(), chunk.begin(), chunk.begin() + got / 2);
  }
  // A read of 0 ends the loop for a finished stream and a failed block alike, so this tells them
  // apart. It must be asked before the decoder is closed.
  result.failedBlock = AcmDecoderFailed(decoder);
  result.inputShort = source.askedPastEnd;
  AcmDecoderClose(decoder);
  return result;
}

}  // namespace sound

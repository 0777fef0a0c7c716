// LZSS decoding speed in bytes of output per second, against a copy of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "platform/lzss.h"

namespace {

struct Stream {
  std::vector<uint8_t> packed;
  size_t decodedSize = 0;
};

// A stream of about 1 MB of output: flag bytes at random, literals of letters, references to
// recent output of 3 to 18 bytes, so about half the items copy and half are literal.
const Stream& SampleStream() {
  static const Stream stream = [] {
    Stream s;
    std::mt19937 random(42);
    while (s.decodedSize < (1u << 20)) {
      auto flags = static_cast<uint8_t>(random());
      s.packed.push_back(flags);
      for (int item = 0; item < 8; ++item) {
        if (flags & (1u << item)) {
          s.packed.push_back(static_cast<uint8_t>('a' + random() % 26));
          s.decodedSize += 1;
        } else {
          size_t back = 1 + random() % std::min<size_t>(4000, s.decodedSize + 1);
          size_t place = (4078 + s.decodedSize - back) & 4095;
          size_t length = 3 + random() % 16;
          s.packed.push_back(static_cast<uint8_t>(place));
          s.packed.push_back(static_cast<uint8_t>(((place >> 4) & 0xF0) | (length - 3)));
          s.decodedSize += length;
        }
      }
    }
    return s;
  }();
  return stream;
}

void BM_LzssDecode(benchmark::State& state) {
  const Stream& stream = SampleStream();
  std::vector<uint8_t> output(stream.decodedSize);
  for (auto _ : state) {
    size_t at = 0;
    auto read = [&](uint8_t* into, size_t count) {
      size_t n = std::min(count, stream.packed.size() - at);
      std::memcpy(into, stream.packed.data() + at, n);
      at += n;
      return n;
    };
    int64_t written = platform::LzssDecode(read, output.data(), output.size(),
                                           static_cast<uint32_t>(stream.packed.size()));
    benchmark::DoNotOptimize(written);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.decodedSize));
}
BENCHMARK(BM_LzssDecode);

void BM_LzssBaselineMemcpy(benchmark::State& state) {
  const Stream& stream = SampleStream();
  std::vector<uint8_t> from(stream.decodedSize, 'x');
  std::vector<uint8_t> to(stream.decodedSize);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.decodedSize));
}
BENCHMARK(BM_LzssBaselineMemcpy);

}  // namespace

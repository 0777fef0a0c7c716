// Decoding speed of compressed sound, in samples a second and as a multiple of real time (one
// second of 22,050 Hz stereo sound a second), for the lossless streams the data builder writes
// and for transform streams of 7 levels with the small packed codes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "sound/acm_encoder.h"
#include "sound/acm_memory.h"

namespace {

constexpr int kRate = 22050;
constexpr int kSeconds = 10;

// Two tones and a little noise, stereo.
const std::vector<uint8_t>& LosslessMusic() {
  static const std::vector<uint8_t> stream = [] {
    std::mt19937 random(1);
    std::vector<int16_t> samples;
    for (int i = 0; i < kRate * kSeconds; ++i) {
      const double t = static_cast<double>(i) / kRate;
      const double tone = 9000 * std::sin(2 * M_PI * 220 * t) + 4000 * std::sin(2 * M_PI * 331 * t);
      samples.push_back(static_cast<int16_t>(tone + static_cast<int>(random() % 200) - 100));
      samples.push_back(static_cast<int16_t>(tone * 0.7));
    }
    return sound::EncodeAcmLossless(samples, 2, kRate);
  }();
  return stream;
}

// 128 columns of 14 rows a block, each column a random code of the small packed kinds.
const std::vector<uint8_t>& TransformMusic() {
  static const std::vector<uint8_t> stream = [] {
    constexpr int kLevels = 7;
    constexpr int kRows = 14;
    constexpr int kColumns = 1 << kLevels;
    const uint32_t samples = 2u * kRate * kSeconds;
    std::vector<uint8_t> out;
    sound::AppendAcmHeader(&out, {samples, 2, kRate, kLevels, kRows});
    sound::AcmBitWriter bits(&out);
    std::mt19937 random(2);
    const int kCodes[] = {0, 17, 19, 20, 22, 23, 26, 29, 5, 8};
    for (uint32_t done = 0; done < samples; done += kRows * kColumns) {
      std::vector<int> codes(kColumns);
      std::vector<int32_t> indexes(kRows * kColumns);
      for (int c = 0; c < kColumns; ++c) {
        codes[c] = kCodes[random() % std::size(kCodes)];
        for (int r = 0; r < kRows; ++r) {
          const int32_t index = static_cast<int32_t>(random() % 9) - 4;
          indexes[r * kColumns + c] = sound::AcmCodeHolds(codes[c], index) ? index : 0;
        }
      }
      sound::WriteAcmBlock(&bits, 7, 40, codes, kRows, indexes);
    }
    bits.Finish();
    return out;
  }();
  return stream;
}

void Decode(benchmark::State& state, const std::vector<uint8_t>& stream) {
  size_t samples = 0;
  for (auto _ : state) {
    const sound::AcmDecodeResult result = sound::DecodeAcmBuffer(stream, 8192);
    samples = result.pcm.size();
    benchmark::DoNotOptimize(result.pcm.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * samples));
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(samples) / (2.0 * kRate),
      benchmark::Counter::kIsRate);
}

void BM_AcmDecodeLossless(benchmark::State& state) { Decode(state, LosslessMusic()); }
BENCHMARK(BM_AcmDecodeLossless)->Unit(benchmark::kMillisecond);

void BM_AcmDecodeTransform(benchmark::State& state) { Decode(state, TransformMusic()); }
BENCHMARK(BM_AcmDecodeTransform)->Unit(benchmark::kMillisecond);

}  // namespace

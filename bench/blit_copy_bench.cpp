// Full-screen rectangle copies, opaque and transparent, against memcpy of the same bytes.
// Figures are in pixels per second (items).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/blit_copy.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;

void BM_MemcpyFullScreen(benchmark::State& state) {
  std::vector<uint16_t> from(kPixels, 1), to(kPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kPixels * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_MemcpyFullScreen);

void BM_BlitCopyFullScreen(benchmark::State& state) {
  std::vector<uint16_t> from(kPixels, 1), to(kPixels);
  for (auto _ : state) {
    platform::BlitCopy(to.data(), kWidth, from.data(), kWidth, kWidth, kHeight);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_BlitCopyFullScreen);

// A source with a third of its pixels transparent, scattered.
void BM_BlitCopyTransparentFullScreen(benchmark::State& state) {
  std::vector<uint16_t> from(kPixels), to(kPixels, 7);
  std::mt19937 random(1);
  for (uint16_t& p : from) {
    p = random() % 3 == 0 ? 0 : static_cast<uint16_t>(random() | 1);
  }
  for (auto _ : state) {
    platform::BlitCopyTransparent(to.data(), kWidth, from.data(), kWidth, kWidth, kHeight);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}
BENCHMARK(BM_BlitCopyTransparentFullScreen);

}  // namespace

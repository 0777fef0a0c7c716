// Computing the colour tables from a palette: the inverse table and the tables derived from it,
// against a copy of the whole table set.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/color_palette_tables.h"
#include "tools/palette_writer.h"

namespace {

// The game's palette in 8-bit components, as ColorComputeInverseTable takes it.
const std::vector<uint8_t>& GamePalette8() {
  static const std::vector<uint8_t> palette = [] {
    std::vector<uint8_t> p = tools::GamePalette();
    for (uint8_t& c : p) {
      c = static_cast<uint8_t>(c << 2);
    }
    return p;
  }();
  return palette;
}

void BM_CopyTableSet(benchmark::State& state) {
  auto from = std::make_unique<platform::ColorTableSet>();
  auto to = std::make_unique<platform::ColorTableSet>();
  for (auto _ : state) {
    std::memcpy(to.get(), from.get(), sizeof *to);
    benchmark::DoNotOptimize(to.get());
  }
}
BENCHMARK(BM_CopyTableSet);

// range(0): 1 for the game's palette, 0 for an all-black one (the window system's fallback
// without a palette file).
void BM_ColorComputeInverseTable(benchmark::State& state) {
  auto tables = std::make_unique<platform::ColorTableSet>();
  const std::vector<uint8_t> black(768, 0);
  const uint8_t* palette = state.range(0) != 0 ? GamePalette8().data() : black.data();
  for (auto _ : state) {
    platform::ColorComputeInverseTable(tables.get(), palette, nullptr);
    benchmark::DoNotOptimize(tables->inverse);
  }
}
BENCHMARK(BM_ColorComputeInverseTable)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_ColorComputeDerivedTables(benchmark::State& state) {
  auto tables = std::make_unique<platform::ColorTableSet>();
  platform::ColorComputeInverseTable(tables.get(), GamePalette8().data(), nullptr);
  for (auto _ : state) {
    platform::ColorComputeDerivedTables(tables.get());
    benchmark::DoNotOptimize(tables->mix);
  }
}
BENCHMARK(BM_ColorComputeDerivedTables)->Unit(benchmark::kMillisecond);

}  // namespace

// Drawing terrain squares: the axis-aligned square of the flat map at 64 x 64 pixels, and a
// slanted quad of the projected map, both with and without a mask. Figures are in pixels drawn
// per second (items).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/blit_target.h"
#include "platform/blit_terrain.h"

namespace {

void BM_TerrainQuad(benchmark::State& state) {
  const bool slanted = state.range(0) != 0;
  const bool masked = state.range(1) != 0;
  std::vector<uint8_t> tiles(2 * 32 * 32), masks(2 * 32 * 32);
  for (size_t i = 0; i < tiles.size(); ++i) {
    tiles[i] = static_cast<uint8_t>(i * 7);
    masks[i] = static_cast<uint8_t>((i / 5) & 1);
  }
  const uint16_t indexes[1] = {1};
  uint16_t tableA[256], tableB[256];
  for (int i = 0; i < 256; ++i) {
    tableA[i] = static_cast<uint16_t>(i);
    tableB[i] = static_cast<uint16_t>(i << 8);
  }
  std::vector<uint16_t> target(640 * 480);
  platform::MapDrawTarget() = {target.data(), 640};
  platform::TerrainBlitState& s = platform::GetTerrainBlitState();
  s = {tiles.data(), 2, indexes, 1, 0, masks.data(), 2, masked ? 1 : 0, tableA, tableB};
  const platform::QuadCorner square[4] = {{100, 100}, {164, 100}, {164, 164}, {100, 164}};
  const platform::QuadCorner quad[4] = {{130, 100}, {180, 118}, {150, 170}, {98, 150}};
  const platform::QuadCorner* corners = slanted ? quad : square;
  const platform::QuadClip clip = {0, 0, 640, 480};
  // Pixels one draw writes, counted on a blank target.
  platform::BlitTerrainQuad(corners, clip, 0);
  std::vector<uint16_t> blank(640 * 480);
  platform::MapDrawTarget() = {blank.data(), 640};
  s.colorTableA = s.colorTableB = [] {
    static uint16_t ones[256];
    for (uint16_t& p : ones) {
      p = 1;
    }
    return ones;
  }();
  platform::BlitTerrainQuad(corners, clip, 0);
  int64_t pixels = 0;
  for (uint16_t p : blank) {
    pixels += p;
  }
  s.colorTableA = tableA;
  s.colorTableB = tableB;
  platform::MapDrawTarget() = {target.data(), 640};
  for (auto _ : state) {
    benchmark::DoNotOptimize(platform::BlitTerrainQuad(corners, clip, 0));
  }
  state.SetItemsProcessed(state.iterations() * pixels);
  platform::MapDrawTarget() = {};
  s = {};
}
BENCHMARK(BM_TerrainQuad)
    ->ArgNames({"slanted", "masked"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1});

}  // namespace

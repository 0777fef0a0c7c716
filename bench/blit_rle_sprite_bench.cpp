// Drawing a 64 x 64 unit frame scaled to 1x and 2x with the run-length sprite blitter. Figures are
// in destination pixels of the drawn rectangle per second (items).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "platform/rle_frame_set.h"
#include "tools/rle_frame_writer.h"

namespace {

// A round body with a gap and a shading ramp: about 40% of the square is transparent.
tools::RleFramePicture UnitPicture() {
  tools::RleFramePicture picture{64, 64, 32, 32, std::vector<uint8_t>(64 * 64, 0)};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double dx = x - 31.5, dy = y - 31.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r < 31 && !(r > 18 && r < 21 && x > 40)) {
        picture.pixels[y * 64 + x] = static_cast<uint8_t>(1 + (x + y) % 200);
      }
    }
  }
  return picture;
}

void BM_ScaledSprite(benchmark::State& state) {
  const int zoom = static_cast<int>(state.range(0));
  const std::vector<uint8_t> data =
      tools::WriteRleFrameSet({UnitPicture()}, platform::kRleKindUnit);
  platform::RleFrame frame;
  platform::RleGetFrame(data.data(), data.size(), platform::kRleKindUnit, 0, &frame);
  std::vector<uint16_t> target(640 * 480, 0x1111);
  uint16_t table[256];
  for (int i = 0; i < 256; ++i) {
    table[i] = static_cast<uint16_t>(i * 0x0101 + 1);
  }
  const int size = 64 * zoom;
  platform::MapDrawTarget() = {target.data(), 640};
  platform::SpriteBlitState& s = platform::GetSpriteBlitState();
  s = {};
  s.pictureBase = data.data();
  s.pictureSize = data.size();
  s.rowOffsets = frame.rowOffsets;
  s.frameWidth = frame.width;
  s.frameHeight = frame.height;
  s.horizontalStep = s.verticalStep = static_cast<uint32_t>(((64 << 16) - 65536) / (size - 1) + 8);
  s.destinationOffset = 100 * 640 + 200;
  s.visibleWidth = size;
  s.rows = static_cast<uint16_t>(size);
  s.colorTable = table;
  for (auto _ : state) {
    platform::BlitScaledRleSprite();
    benchmark::DoNotOptimize(target.data());
  }
  state.SetItemsProcessed(state.iterations() * size * size);
  platform::MapDrawTarget() = {};
  s = {};
}
BENCHMARK(BM_ScaledSprite)->Arg(1)->Arg(2);

}  // namespace

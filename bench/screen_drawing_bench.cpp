// The screen's picture drawing against memcpy of the same bytes: a full-screen run-length picture
// drawn from its resource, 200 sprites of 32 x 32 drawn keyed, and a 64 x 64 sprite scaled to
// 32 x 32. Figures are in pixels per second (items); the full-screen memcpy is
// BM_MemcpyFullScreen of blit_copy_bench.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "core/resource_stream.h"
#include "core/resources.h"
#include "screen/rle_image.h"
#include "screen/sprite.h"
#include "tools/palette_writer.h"
#include "tools/resource_writer.h"

namespace {

// Times picture and sprite drawing on inputs that stay the same from run to run, since the random
// seeds are fixed. Helpers make a palette picture in an in-memory resource file and discs that
// share one colour table, and this is done before the timing loops. The full-screen benchmark
// draws through the global resource archive, so it opens the picture file first and puts an empty
// archive back at the end. Each sprite copy counts as many items as the drawing it is measured
// against.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int64_t kPixels = int64_t{kWidth} * kHeight;
constexpr int kSprites = 200;
constexpr int kSpriteSize = 32;

// A screen picture as the backgrounds are: bands of one colour, broken by stretches of detail.
std::vector<uint8_t> ScreenPicture() {
  std::vector<uint8_t> pixels(kPixels);
  std::mt19937 random(3);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // Blocks of 40 x 30 pixels, every third one noise: at (130, 0) the sum is 3, so noise; at
      // (50, 0) it is 1, so the flat colour of a 16-row band. The last band gives 29 * 7 = 203,
      // still within a byte.
      const bool detail = (x / 40 + y / 30) % 3 == 0;
      pixels[y * kWidth + x] = static_cast<uint8_t>(detail ? random() % 256 : (y / 16) * 7);
    }
  }
  std::vector<uint8_t> palette(768);
  for (size_t i = 0; i < palette.size(); ++i) {
    palette[i] = static_cast<uint8_t>(i * 5);
  }
  return tools::WritePalettePicture(0, 0, kWidth, kHeight, palette, pixels);
}

void OpenPictureFile() {
  tools::ResourceFileWriter file;
  file.Add("WARNING", core::kResourceKindPalettePicture, ScreenPicture());
  // This replaces the whole global archive, so it must come before OpenFile, or the file just
  // opened would be lost with the old one.
  core::Resources() = core::ResourceArchive(core::PixelMasks{0xF800, 0x07E0, 0x001F});
  core::Resources().OpenFile(core::MakeMemoryResourceStream(file.Build()));
}

const std::vector<uint16_t>& Colours() {
  // Static because Disc hands sprites only a pointer to this table. The multiplication binds
  // before the | 1, which keeps entry 0 from being 0.
  static const std::vector<uint16_t> colours = [] {
    std::vector<uint16_t> c(256);
    for (int i = 0; i < 256; ++i) {
      c[i] = static_cast<uint16_t>(i * 257 | 1);
    }
    return c;
  }();
  return colours;
}

// A round sprite: a disc of colours on the key colour 0.
screen::Sprite Disc(int size) {
  screen::Sprite sprite{static_cast<int16_t>(size), static_cast<int16_t>(size), static_cast<int16_t>(size / 2),
                        static_cast<int16_t>(size / 2), Colours().data(), std::vector<uint8_t>(size * size)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Doubled coordinates put the centre between the middle pixels of an even size. For size 32,
      // row 0 has dy = -31, so dx * dx must be below 1024 - 961 = 63, which holds for x from 12 to
      // 19. Adding 1 to x ^ y keeps the disc off the key colour.
      const int dx = 2 * x - size + 1;
      const int dy = 2 * y - size + 1;
      sprite.pixels[y * size + x] = dx * dx + dy * dy < size * size ? static_cast<uint8_t>(1 + (x ^ y)) : 0;
    }
  }
  return sprite;
}

void BM_DrawResourceImageFullScreen(benchmark::State& state) {
  OpenPictureFile();
  std::vector<uint16_t> screen(kPixels);
  const screen::WindowRect target{0, 0, kWidth - 1, kHeight - 1, kWidth, -1, screen.data()};
  for (auto _ : state) {
    screen::DrawResourceImage(3307, target, false, -1, -1);
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
  core::Resources() = core::ResourceArchive();
}
BENCHMARK(BM_DrawResourceImageFullScreen);

void BM_DrawSprite200(benchmark::State& state) {
  const screen::Sprite sprite = Disc(kSpriteSize);
  std::vector<uint16_t> screen(kPixels);
  const screen::WindowRect target{0, 0, kWidth, kHeight, kWidth, -1, screen.data()};
  std::vector<std::pair<int, int>> places;
  std::mt19937 random(5);
  for (int i = 0; i < kSprites; ++i) {
    // A place near the border leaves part of its sprite off the screen; the item count still takes
    // full squares, key pixels included.
    places.emplace_back(random() % kWidth, random() % kHeight);
  }
  for (auto _ : state) {
    for (const auto& [x, y] : places) {
      screen::DrawSprite(sprite, x, y, true, &target);
    }
    benchmark::DoNotOptimize(screen.data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites * kSpriteSize * kSpriteSize);
}
BENCHMARK(BM_DrawSprite200);

void BM_MemcpySprite200(benchmark::State& state) {
  constexpr int64_t kBytes = int64_t{kSprites} * kSpriteSize * kSpriteSize * sizeof(uint16_t);
  std::vector<uint8_t> from(kBytes, 1), to(kBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), kBytes);
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * kSprites * kSpriteSize * kSpriteSize);
}
BENCHMARK(BM_MemcpySprite200);

void BM_ScaleSprite64To32(benchmark::State& state) {
  const screen::Sprite sprite = Disc(64);
  for (auto _ : state) {
    // Each pass receives a new sprite and frees it, so that cost is timed too. Items are pixels of
    // the result, not of the source.
    std::unique_ptr<screen::Sprite> half = screen::ScaleSprite(sprite, 0x20000);
    benchmark::DoNotOptimize(half.get());
  }
  state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_ScaleSprite64To32);

void BM_MemcpySprite32(benchmark::State& state) {
  std::vector<uint8_t> from(32 * 32, 1), to(32 * 32);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
  }
  state.SetItemsProcessed(state.iterations() * 32 * 32);
}
BENCHMARK(BM_MemcpySprite32);

}  // namespace

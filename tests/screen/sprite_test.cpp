// Sprites drawn with their hot spot, keyed by their first pixel, cut to their target, and scaled.
#include "screen/sprite.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace screen {
namespace {

// Index i draws as pixel 0x100 + i.
const std::array<uint16_t, 256>& Colours() {
  // Built once on first use and kept for the whole run, because each Sprite made here stores a
  // bare pointer to this table and must not outlive it.
  static const std::array<uint16_t, 256> colours = [] {
    std::array<uint16_t, 256> c{};
    for (int i = 0; i < 256; ++i) {
      c[i] = static_cast<uint16_t>(0x100 + i);
    }
    return c;
  }();
  return colours;
}

// A width x height sprite whose pixel (x, y) is index 1 + x + width * y, but the key (index 0)
// at its first pixel and at (width - 1, height - 1).
Sprite Numbered(int width, int height, int hotX, int hotY) {
  // The pixel vector starts empty and is filled row by row below.
  Sprite sprite{static_cast<int16_t>(width), static_cast<int16_t>(height), static_cast<int16_t>(hotX),
                static_cast<int16_t>(hotY), Colours().data(), {}};
  for (int i = 0; i < width * height; ++i) {
    // The cast wraps past 255, so a 64 x 64 sprite repeats its indices; the test that uses one
    // depends on its size alone.
    sprite.pixels.push_back(static_cast<uint8_t>(1 + i));
  }
  // In a 1 x 1 sprite the first and last pixel are the same one, so it consists of the key alone.
  sprite.pixels.front() = 0;
  sprite.pixels.back() = 0;
  return sprite;
}

// Lies outside the 0x100 to 0x1FF range of the colour table, so an untouched pixel cannot be
// mistaken for a drawn one.
constexpr uint16_t kUntouched = 0xABCD;

TEST(DrawSprite, PlacesItsHotSpotAndCutsWhatFallsOffTheTarget) {
  const Sprite sprite = Numbered(4, 4, 1, 1);
  std::vector<uint16_t> buffer(10 * 10, kUntouched);
  const WindowRect target{0, 0, 10, 10, 10, -1, buffer.data()};
  // With the hot spot (1, 1) placed at (0, 0), the sprite's row 0 and column 0 fall off the target
  // and 3 x 3 pixels remain.
  DrawSprite(sprite, 0, 0, true, &target);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      // Target pixel (x, y) shows sprite pixel (x + 1, y + 1): at (0, 0) that is index 1 + 1 + 4 =
      // 6, colour 0x106.
      const int index = 1 + (x + 1) + 4 * (y + 1);
      const bool drawn = x < 3 && y < 3 && !(x == 2 && y == 2);  // (3, 3) holds the key
      EXPECT_EQ(buffer[y * 10 + x], drawn ? Colours()[index] : kUntouched);
    }
  }
  // The keyed draw left (2, 2) untouched, so a change there can come from this second draw alone.
  DrawSprite(sprite, 0, 0, false, &target);
  EXPECT_EQ(buffer[2 * 10 + 2], Colours()[0]) << "unkeyed, the key colour is drawn too";
}

TEST(DrawSprite, ATargetLargerThanTheScreenCountsAsTheScreen) {
  const Sprite sprite = Numbered(4, 4, 0, 0);
  std::vector<uint16_t> buffer(700 * 500, kUntouched);
  const WindowRect target{0, 0, 700, 500, 700, -1, buffer.data()};
  // The sprite would cover columns 638 to 641 and rows 478 to 481, all of which exist in the
  // buffer, so nothing but the screen size of 640 x 480 can cut it to 2 x 2.
  DrawSprite(sprite, 638, 478, false, &target);
  EXPECT_EQ(buffer[478 * 700 + 638], Colours()[0]);
  EXPECT_EQ(buffer[479 * 700 + 639], Colours()[1 + 1 + 4]);
  EXPECT_EQ(buffer[478 * 700 + 640], kUntouched) << "column 640 lies past the screen";
  EXPECT_EQ(buffer[480 * 700 + 638], kUntouched) << "row 480 lies past the screen";
}

TEST(DrawSprite, DamagedOrMissingDrawsNothing) {
  Sprite shortOne = Numbered(4, 4, 0, 0);
  // One byte short of the 16 that 4 x 4 needs.
  shortOne.pixels.resize(15);
  std::vector<uint16_t> buffer(10 * 10, kUntouched);
  const WindowRect target{0, 0, 10, 10, 10, -1, buffer.data()};
  DrawSprite(shortOne, 0, 0, false, &target);
  DrawSpriteResource(-1, 0, 0, false, &target);
  EXPECT_EQ(buffer, std::vector<uint16_t>(10 * 10, kUntouched));
}

TEST(ScaleSprite, HalvesSizeAndHotSpotAndReachesTheLastSourcePixel) {
  Sprite big{64, 64, 10, 20, Colours().data(), std::vector<uint8_t>(64 * 64)};
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // The largest value is 63 + 64 * 3 = 255, so it fits a byte, and in rows 0 to 3 each value
      // names one source pixel.
      big.pixels[y * 64 + x] = static_cast<uint8_t>(x + 64 * (y % 4));
    }
  }
  // The scale is 16.16 fixed point and divides: 0x20000 is 2.0, so 64 becomes 32.
  const std::unique_ptr<Sprite> half = ScaleSprite(big, 0x20000);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->width, 32);
  EXPECT_EQ(half->height, 32);
  EXPECT_EQ(half->hotX, 5);
  EXPECT_EQ(half->hotY, 10);
  EXPECT_EQ(half->colors, big.colors) << "the colour table is shared";
  EXPECT_EQ(half->pixels[0], big.pixels[0]);
  // 31 * 133194 / 65536 is just over 63, whereas a step of exactly 2.0 would stop at source column
  // 62.
  EXPECT_EQ(half->pixels[31], 63) << "step 133194: output column 31 samples source 63";
  EXPECT_EQ(half->pixels[1], 2) << "output column 1 samples source 2";

  const std::unique_ptr<Sprite> same = ScaleSprite(big, 0x10000);
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->pixels, big.pixels);
}

TEST(ScaleSprite, RefusesWhatCannotBeScaled) {
  const Sprite one = Numbered(1, 1, 0, 0);
  // 0x8000 is 0.5, which doubles the size; the four output pixels all repeat the single source
  // pixel.
  const std::unique_ptr<Sprite> bigger = ScaleSprite(one, 0x8000);
  ASSERT_NE(bigger, nullptr) << "a 1-pixel sprite has no step to divide by";
  EXPECT_EQ(bigger->width, 2);
  EXPECT_EQ(bigger->pixels, std::vector<uint8_t>(4, one.pixels[0]));
  EXPECT_EQ(ScaleSprite(one, 0), nullptr);
  EXPECT_EQ(ScaleSprite(one, -0x10000), nullptr);
  // At 1 / 65536 each side would be 64 * 65536 = 4194304 pixels, far past the sprite's 16-bit
  // dimensions.
  EXPECT_EQ(ScaleSprite(Numbered(64, 64, 0, 0), 1), nullptr) << "too large to hold";
  // 0x100000 is 16.0 and 4 / 16 rounds down to 0: the result is an empty sprite, not a null
  // pointer.
  const std::unique_ptr<Sprite> gone = ScaleSprite(Numbered(4, 4, 0, 0), 0x100000);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(gone->width, 0);
}

}  // namespace
}  // namespace screen

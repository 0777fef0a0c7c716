// A started window system with a small resource file of widget pictures, for the tests of windows,
// scrollbars and the loading bar. Picture colours are read back from the open resources.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_stream.h"
#include "core/resources.h"
#include "screen/screen_color.h"
#include "tests/support/window_system_fixture.h"
#include "tools/resource_writer.h"

namespace screen::test_support {

constexpr core::PixelMasks kRgb565{0xF800, 0x07E0, 0x001F};

// Palette entry i: red from its low 5 bits, green from its high 3, blue 128, so that every entry
// has its own 565 pixel.
inline std::vector<uint8_t> DistinctPalette() {
  std::vector<uint8_t> rgb;
  for (int i = 0; i < 256; ++i) {
    rgb.insert(rgb.end(), {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 5), 128});
  }
  return rgb;
}

// A background of `width` x `height` at (0, 0) in one palette index.
inline std::vector<uint8_t> PlainBackground(int width, int height, uint8_t index) {
  return tools::WritePalettePicture(0, 0, width, height, DistinctPalette(),
                                    std::vector<uint8_t>(static_cast<size_t>(width) * height, index));
}

// A knob picture whose column x holds index 10 + x, but its first pixel, the key, holds 0.
inline std::vector<uint8_t> ColumnKnob(int width, int height) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(10 + x);
    }
  }
  pixels[0] = 0;
  return tools::WritePicture(width, height, 0, 0, 0, pixels);
}

class WidgetTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    SetupHiColorFormat();
  }
  void TearDown() override {
    core::Resources() = core::ResourceArchive();
    WindowSystemTest::TearDown();
  }

  // Opens the file with a colour table (index 0: DistinctPalette) as the only resource file.
  static void OpenResources(tools::ResourceFileWriter file) {
    file.AddColorTable(DistinctPalette());
    core::Resources() = core::ResourceArchive(kRgb565);
    ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(file.Build())), 0);
  }

  // The 565 pixel of palette index i.
  static uint16_t PixelOf(uint8_t index) {
    return core::ConvertColor(static_cast<uint8_t>((index & 31) << 3), static_cast<uint8_t>((index >> 5) << 5),
                              128, kRgb565);
  }
};

}  // namespace screen::test_support

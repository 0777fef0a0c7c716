// Colours in the screen's own 16-bit pixel format: the format itself, learnt once from the
// screen's channel masks, and the fixed interface and team colours made from it.
#pragma once

#include <array>
#include <cstdint>

#include "core/resource_colors.h"

namespace screen {

// An 8-bit component keeps its top bits, shifted to its channel's place (core::ConvertColor).
struct HiColorFormat {
  core::PixelMasks masks{};
  // Clears the top bit of each channel after a shift right by one: (pixel >> 1) & halfMask is
  // the pixel at half brightness. 0x7BEF in 565, 0x3DEF in 555.
  uint16_t halfMask = 0;

  uint16_t Convert(uint8_t r, uint8_t g, uint8_t b) const;
};

HiColorFormat MakeHiColorFormat(core::PixelMasks masks);

// Three tones of one caption style. A shadowed caption draws its text in the light tone, its
// shadow in the dark one and the middle tone where the shadow falls on the text.
struct ColourStyle {
  uint16_t light = 0;
  uint16_t middle = 0;
  uint16_t dark = 0;
};

constexpr int kTeamColours = 7;  // teams 0 to 5 and the neutral team 6

// The interface colours, computed once from their RGB triples.
struct FixedColours {
  uint16_t black, white, red, green, darkGreen, blue, yellow, cyanWhite, orange, purple, gray,
      magenta;
  uint16_t listText;   // 240, 220, 190: the text of lists and selectors
  uint16_t darkBrown;  // 50, 45, 35
  // The surface colours of the map grid: air only, plant, rough, walkers only, coast, water.
  uint16_t rust, moss, mustard, ochre, sky, deepBlue;
  ColourStyle gold, grayGreen, blueTones, sea, amber;
  std::array<uint16_t, kTeamColours> team;
};

// Learns the format from the screen's masks and computes the fixed colours. Runs once the screen
// exists and before any colour table is built.
void SetupHiColorFormat();
const HiColorFormat& CurrentHiColorFormat();
const FixedColours& ScreenColours();

// The pixel of an 8-bit-per-channel colour in the format of the screen that is up now.
uint16_t ScreenColor(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace screen

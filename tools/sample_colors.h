// The palette indexes the sample pictures are drawn with: colours of the game palette's cube and
// its greys (216 the darkest, 239 the lightest).
#pragma once

#include <cstdint>

#include "tools/palette_writer.h"

namespace tools {

constexpr uint8_t kBlack = Cube(0, 0, 0);
constexpr uint8_t kWhite = Cube(5, 5, 5);
constexpr uint8_t kNavy = Cube(0, 0, 1);
constexpr uint8_t kBlue = Cube(0, 1, 3);
constexpr uint8_t kYellow = Cube(5, 5, 0);
constexpr uint8_t kOrange = Cube(5, 3, 0);
constexpr uint8_t kRed = Cube(5, 0, 0);
constexpr uint8_t kCyan = Cube(0, 4, 5);
constexpr uint8_t kPaleCyan = Cube(3, 5, 5);
constexpr uint8_t kViolet = Cube(4, 2, 5);
constexpr uint8_t kBrightGreen = Cube(0, 5, 1);
constexpr uint8_t kGreen = Cube(0, 4, 1);
constexpr uint8_t kDarkGreen = Cube(0, 1, 0);
constexpr uint8_t kGreenGrey = Cube(1, 2, 1);
constexpr uint8_t kDarkestGrey = 216;
constexpr uint8_t kDarkGrey = 220;
constexpr uint8_t kGrey = 228;
constexpr uint8_t kLightGrey = 236;

}  // namespace tools

// A plain font for tests that need text to measure and draw: 10 rows, spacing 1, every printable
// ASCII character a solid block 5 pixels wide, but "M" and "W" 7 wide (so the cell is 8).
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

constexpr int kTestFontHeight = 10;
constexpr int kTestFontAdvance = 6;  // width + spacing of the narrow characters
constexpr int kTestFontCell = 8;

std::vector<uint8_t> TestFontFile();

}  // namespace testing_support

// Fixed colours in the screen's own 16-bit pixel format.
#pragma once

#include <cstdint>

namespace screen {

// The pixel of an 8-bit-per-channel colour in the format of the screen that is up now.
uint16_t ScreenColor(uint8_t red, uint8_t green, uint8_t blue);

}  // namespace screen

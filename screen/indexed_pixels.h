// 8-bit palette indexes turned into 16-bit screen pixels through a colour table of 256 entries
// (as core::ConvertColorTable makes them).
#pragma once

#include <cstddef>
#include <cstdint>

namespace screen {

void ConvertIndexedPixels(const uint8_t* indices, uint16_t* pixels, const uint16_t* table,
                          size_t count);

// A rectangle of width x height; each side steps by its own pitch (in its own elements) a row.
void ConvertIndexedPixelRect(const uint8_t* indices, int width, int height, int indexPitch,
                             uint16_t* pixels, int pixelPitch, const uint16_t* table);

}  // namespace screen

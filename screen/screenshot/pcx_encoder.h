// The screen as a 24-bit PCX picture, version 5: a 128-byte header, then each row as its red,
// green and blue planes one after the other, each plane run-length encoded on its own, and a
// closing byte 12 with no palette after it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/resource_colors.h"

namespace screen {

constexpr size_t kPcxHeaderBytes = 128;
constexpr uint8_t kPcxTrailer = 12;

// Appends one plane of one row: a run of equal values (at most 63, never past the row's end)
// longer than one, or a single value of 192 or more, as the byte 0xC0 + length and the value; a
// single value below 192 as itself.
void AppendPcxPlaneRow(std::span<const uint8_t> values, std::vector<uint8_t>* out);

// The whole file for `width` x `height` 16-bit pixels (rows `width` apart) split into 8-bit
// channels by `masks`: channel = ((pixel & mask) >> shift) << (8 - bits of the mask). The header's
// 16-colour palette is the first 48 bytes of `palette`.
std::vector<uint8_t> EncodePcx(int width, int height, const uint16_t* pixels,
                               const uint8_t* palette, const core::PixelMasks& masks);

}  // namespace screen

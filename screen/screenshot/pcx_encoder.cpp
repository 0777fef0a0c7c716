// The PCX encoder.
#include "screen/screenshot/pcx_encoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "platform/byte_order.h"

namespace screen {
namespace {

// Builds a complete PCX picture in memory from 16-bit pixels. EncodePcx appends the header, then
// takes the rows from the top, pulls one channel at a time into a reused plane buffer and has
// AppendPcxPlaneRow pack it onto the same output. Nothing is patched afterwards, so the order of
// the appends is the file's layout.
constexpr uint8_t kManufacturer = 10;
constexpr uint8_t kVersion = 5;
constexpr uint8_t kRunLengthEncoding = 1;
constexpr uint8_t kBitsPerPlane = 8;
constexpr uint8_t kPlanes = 3;
constexpr uint16_t kColourPalette = 1;
constexpr size_t kHeaderPaletteBytes = 48;
constexpr size_t kFillerBytes = 58;
constexpr uint8_t kRunMark = 0xC0;
constexpr int kLongestRun = 63;

// One channel of the pixel format, widened to 8 bits by shifting its top bit to bit 7.
struct Channel {
  uint16_t mask;
  int shift;
  int widen;

  // A mask of 0x07E0 gives shift 5 and widen 2, so a full channel of 63 becomes 252, not 255. An
  // empty mask gives 0 for every pixel.
  explicit Channel(uint16_t m)
      : mask(m), shift(m != 0 ? std::countr_zero(m) : 0), widen(8 - std::popcount(m)) {}
  // A mask of more than 8 bits makes widen negative; the low bits are then dropped, since shifting
  // by a negative count is undefined.
  uint8_t Of(uint16_t pixel) const {
    const int value = (pixel & mask) >> shift;
    return static_cast<uint8_t>(widen >= 0 ? value << widen : value >> -widen);
  }
};

void AppendHeader(int width, int height, const uint8_t* palette, std::vector<uint8_t>* out) {
  out->push_back(kManufacturer);
  out->push_back(kVersion);
  out->push_back(kRunLengthEncoding);
  out->push_back(kBitsPerPlane);
  platform::AppendLe16(out, 0);  // x first
  platform::AppendLe16(out, 0);  // y first
  // The last column and row are stored, not the size: 640 is written as 639. A width of 0 would
  // wrap to 65535.
  platform::AppendLe16(out, static_cast<uint16_t>(width - 1));
  platform::AppendLe16(out, static_cast<uint16_t>(height - 1));
  platform::AppendLe16(out, 0);  // resolutions
  platform::AppendLe16(out, 0);
  out->insert(out->end(), palette, palette + kHeaderPaletteBytes);
  out->push_back(0);  // reserved
  out->push_back(kPlanes);
  platform::AppendLe16(out, static_cast<uint16_t>(width));  // bytes per plane row, not made even
  platform::AppendLe16(out, kColourPalette);
  // The fields before this come to 70 bytes, so the filler must stay 58 for the header to keep its
  // 128.
  out->insert(out->end(), kFillerBytes, 0);
}

}  // namespace

void AppendPcxPlaneRow(std::span<const uint8_t> values, std::vector<uint8_t>* out) {
  size_t at = 0;
  while (at < values.size()) {
    const uint8_t value = values[at];
    size_t run = 1;
    // The length has only the six bits below the mark. 100 equal values of 5 become FF 05, then E5
    // 05 for the remaining 37.
    while (run < kLongestRun && at + run < values.size() && values[at + run] == value) {
      ++run;
    }
    // A lone 200 is written as C1 C8, because a bare C8 would be read as a run length.
    if (run > 1 || value >= kRunMark) {
      out->push_back(static_cast<uint8_t>(kRunMark + run));
    }
    out->push_back(value);
    at += run;
  }
}

std::vector<uint8_t> EncodePcx(int width, int height, const uint16_t* pixels,
                               const uint8_t* palette, const core::PixelMasks& masks) {
  std::vector<uint8_t> out;
  // Only a guess at the packed size, to save reallocations; the vector still grows when the
  // picture packs badly.
  out.reserve(kPcxHeaderBytes + static_cast<size_t>(width) * height * 3 / 4);
  AppendHeader(width, height, palette, &out);
  const Channel channels[kPlanes] = {Channel(masks.red), Channel(masks.green), Channel(masks.blue)};
  std::vector<uint8_t> plane(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<ptrdiff_t>(y) * width;
    for (const Channel& channel : channels) {
      std::transform(row, row + width, plane.begin(),
                     [&channel](uint16_t p) { return channel.Of(p); });
      AppendPcxPlaneRow(plane, &out);
    }
  }
  out.push_back(kPcxTrailer);
  return out;
}

}  // namespace screen

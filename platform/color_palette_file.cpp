// The palette file reader.
#include "platform/color_palette_file.h"

#include "platform/byte_order.h"

namespace platform {

// Reads the file front to back through the hook and answers how far it got; nothing seeks, so the
// parts must be asked for in file order.
ColorFileParts ColorReadPaletteFile(ColorReadFunction read, int handle, ColorTableSet* out) {
  auto readAll = [read, handle](void* buffer, int count) { return read(handle, buffer, count) == 1; };
  for (int i = 0; i < 256; ++i) {
    uint8_t rgb[3];
    for (uint8_t& c : rgb) {
      if (!readAll(&c, 1)) {
        return ColorFileParts::None;
      }
    }
    // One component above 63 puts the whole entry out of use: 10, 20, 64 is stored as 0, 0, 0.
    const bool used = rgb[0] <= 63 && rgb[1] <= 63 && rgb[2] <= 63;
    out->used[i] = used ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
      out->palette[3 * i + k] = used ? rgb[k] : 0;
    }
  }
  if (!readAll(out->inverse, sizeof out->inverse)) {
    return ColorFileParts::Palette;
  }
  uint8_t marker[4];
  // The chain stops at the first miss, and a file cut off inside the mix table still counts as
  // Inverse.
  const bool extended = readAll(marker, 4) && LoadLe32(marker) == kColorFileMarker &&
                        readAll(out->intensity, sizeof out->intensity) &&
                        readAll(out->mix, sizeof out->mix) &&
                        readAll(out->multiply, sizeof out->multiply);
  return extended ? ColorFileParts::All : ColorFileParts::Inverse;
}

}  // namespace platform

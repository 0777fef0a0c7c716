// Frame set encoding.
#include "tools/rle_frame_writer.h"

#include <cstddef>

#include "platform/byte_order.h"
#include "platform/rle_frame_set.h"

namespace tools {
namespace {

// The skip byte 0xFF ends a row, so skips go up to 254; longer gaps take runs of no pixels.
constexpr int kMaxSkip = 254;
// The pixel count is a single byte, so a longer stretch is split into several pairs.
constexpr int kMaxCount = 255;

// Writes a row as pairs of skip and count, each followed by its pixels if `pixelBytes` is set. The
// row 0 0 5 5 0 0 gives 2, 2, 5, 5 and then the end pair.
void EncodeRow(const uint8_t* row, int width, bool pixelBytes, std::vector<uint8_t>* out) {
  int x = 0;
  for (;;) {
    int skip = 0;
    while (x < width && row[x] == 0) {
      ++x;
      ++skip;
    }
    // Transparent pixels at the row's end are not written; an empty row is the end pair alone.
    if (x == width) {
      break;
    }
    // A gap of 600 becomes two pairs of 254 with no pixels, then a skip of 92.
    while (skip > kMaxSkip) {
      out->insert(out->end(), {static_cast<uint8_t>(kMaxSkip), 0});
      skip -= kMaxSkip;
    }
    int count = 0;
    // 300 solid pixels give a pair of 255, then one with skip 0 and count 45.
    while (x + count < width && row[x + count] != 0 && count < kMaxCount) {
      ++count;
    }
    out->push_back(static_cast<uint8_t>(skip));
    out->push_back(static_cast<uint8_t>(count));
    if (pixelBytes) {
      out->insert(out->end(), row + x, row + x + count);
    }
    x += count;
  }
  out->insert(out->end(), {platform::kRleRowEnd, 0});
}

}  // namespace

std::vector<uint8_t> WriteRleFrameSet(const std::vector<RleFramePicture>& frames, int kind) {
  const bool shadow = kind == platform::kRleKindShadow;
  const size_t tableStart = shadow ? 2 : 4;
  std::vector<uint8_t> out(tableStart + 4 * frames.size(), 0);
  platform::StoreLe16(out.data() + 0, static_cast<uint16_t>(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i) {
    const RleFramePicture& frame = frames[i];
    const size_t header = out.size();
    // Offsets count from the start of the resource. Writes go through out.data() afresh because
    // growing `out` can move its storage.
    platform::StoreLe32(out.data() + tableStart + 4 * i, static_cast<uint32_t>(header));
    out.resize(header + 8 + 4 * static_cast<size_t>(frame.height));
    platform::StoreLe16(out.data() + header, static_cast<uint16_t>(frame.width));
    platform::StoreLe16(out.data() + header + 2, static_cast<uint16_t>(frame.height));
    platform::StoreLe16(out.data() + header + 4, static_cast<uint16_t>(frame.hotX));
    platform::StoreLe16(out.data() + header + 6, static_cast<uint16_t>(frame.hotY));
    for (int y = 0; y < frame.height; ++y) {
      // Stored before the row is encoded, while the size of `out` is still the row's start.
      platform::StoreLe32(out.data() + header + 8 + 4 * static_cast<size_t>(y),
                          static_cast<uint32_t>(out.size()));
      EncodeRow(frame.pixels.data() + static_cast<size_t>(y) * frame.width, frame.width, !shadow,
                &out);
    }
  }
  return out;
}

}  // namespace tools

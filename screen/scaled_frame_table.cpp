// Reducing frame sets: rows are sampled, runs re-encoded on the coarser grid.
#include "screen/scaled_frame_table.h"

#include "platform/byte_order.h"
#include "platform/rle_frame_set.h"

namespace screen {
namespace {

constexpr int kLongestSkip = 254;  // 255 ends a row

// Appends a run of `count` pixels after `skip` transparent ones. A skip gathered over dropped
// runs can pass what a byte holds: the excess goes first as empty runs.
void AppendRun(std::vector<uint8_t>* out, int skip, int count) {
  for (; skip > kLongestSkip; skip -= kLongestSkip) {
    out->push_back(kLongestSkip);
    out->push_back(0);
  }
  out->push_back(static_cast<uint8_t>(skip));
  out->push_back(static_cast<uint8_t>(count));
}

// Re-encodes the row starting at `row` (checked to end inside the data) onto a grid `f` times
// coarser. Each run covers the target pixels whose sample point (every f-th source pixel from
// f - 1 on) it holds; a run that covers none is dropped and its width carried as skip.
void ScaleRow(const uint8_t* row, bool shadow, int f, std::vector<uint8_t>* out) {
  const int mask = f - 1;
  int counter = f - 1;
  int pendingSkip = 0;
  for (;;) {
    const int skip = row[0];
    if (skip == platform::kRleRowEnd) {
      break;
    }
    const int length = row[1];
    const uint8_t* pixels = row + 2;
    row = pixels + (shadow ? 0 : length);
    const int w = pendingSkip + skip;
    const int n = (((counter + w) & mask) + length) / f;
    if (n == 0) {
      pendingSkip = w + length;
      continue;
    }
    AppendRun(out, ((counter & mask) + w) / f, n);
    const int a = counter + w;
    counter = a + length;
    pendingSkip = 0;
    if (!shadow) {
      // The second sample lies one pixel after the first, the others f apart: the reduced
      // graphics have always looked this way.
      const int first = mask - (a & mask);
      out->push_back(pixels[first]);
      for (int k = 1; k < n; ++k) {
        out->push_back(pixels[first + 1 + (k - 1) * f]);
      }
    }
  }
  out->push_back(platform::kRleRowEnd);
}

}  // namespace

std::vector<uint8_t> BuildScaledFrameTable(const uint8_t* table, size_t size, bool shadow,
                                           int factor) {
  const int kind = shadow ? platform::kRleKindShadow : platform::kRleKindUnit;
  if (factor < 1 || (factor & (factor - 1)) != 0 ||
      platform::RleCheckFrameSet(table, size, kind) != nullptr) {
    return {};
  }
  const int f = factor;
  const int count = platform::RleFrameCount(table, size, kind);
  const size_t headerSize = shadow ? 2 : 4;
  std::vector<uint8_t> out(table, table + headerSize);
  out.resize(headerSize + 4 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    platform::RleFrame frame;
    platform::RleGetFrame(table, size, kind, i, &frame);
    platform::StoreLe32(out.data() + headerSize + 4 * static_cast<size_t>(i),
                        static_cast<uint32_t>(out.size()));
    const int height = (frame.height + f - 1) / f;
    platform::AppendLe16(&out, static_cast<uint16_t>((frame.width + f - 1) / f));
    platform::AppendLe16(&out, static_cast<uint16_t>(height));
    platform::AppendLe16(&out, static_cast<uint16_t>(frame.hotX / f));
    platform::AppendLe16(&out, static_cast<uint16_t>(frame.hotY / f));
    const size_t rowTable = out.size();
    out.resize(rowTable + 4 * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
      platform::StoreLe32(out.data() + rowTable + 4 * static_cast<size_t>(row),
                          static_cast<uint32_t>(out.size()));
      const uint32_t offset =
          platform::LoadLe32(frame.rowOffsets + 4 * static_cast<size_t>(row * f));
      ScaleRow(table + offset, shadow, f, &out);
    }
  }
  return out;
}

}  // namespace screen

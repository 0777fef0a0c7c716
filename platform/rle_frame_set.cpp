// Reading and checking frame sets against the bytes that are there.
#include "platform/rle_frame_set.h"

#include "platform/byte_order.h"

namespace platform {
namespace {

// Reads run-length coded frame sets in place and checks them against the size of the data. A set
// starts with a 16-bit count, followed by 32-bit frame offsets from byte 2 for kRleKindShadow and
// from byte 4 otherwise; frame and row offsets both count from the start of the set. RleGetFrame
// relies on RleFrameCount for the table and checks one header with its row offsets, but not the
// rows. RleCheckFrameSet adds that by sending each row through CheckRow.
size_t OffsetTableStart(int kind) { return kind == kRleKindShadow ? 2 : 4; }

// Walks one row from `offset`; answers nullptr when it stays inside the frame and the data.
const char* CheckRow(const uint8_t* data, size_t size, size_t offset, int width, bool pixels) {
  int position = 0;
  for (;;) {
    if (offset >= size) {
      return "row runs past the end of the data";
    }
    // Tested before the two-byte check, since the end mark stands alone and may be the last byte.
    if (data[offset] == kRleRowEnd) {
      return nullptr;
    }
    if (size - offset < 2) {
      return "row runs past the end of the data";
    }
    const int skip = data[offset];
    const int count = data[offset + 1];
    offset += 2;
    position += skip + count;
    // In a width of 10, the runs (3,4) and (1,2) end at 7 and 10 and fit; one column more fails. A
    // row may also end short of the width.
    if (position > width) {
      return "run beyond the frame width";
    }
    // Shadow runs have no pixel bytes after the skip and count.
    if (pixels) {
      if (size - offset < static_cast<size_t>(count)) {
        return "row runs past the end of the data";
      }
      offset += count;
    }
  }
}

}  // namespace

int RleFrameCount(const uint8_t* data, size_t size, int kind) {
  if (data == nullptr || size < 2) {
    return -1;
  }
  const int count = LoadLe16(data);
  if (size < OffsetTableStart(kind) + 4 * static_cast<size_t>(count)) {
    return -1;
  }
  return count;
}

bool RleGetFrame(const uint8_t* data, size_t size, int kind, int index, RleFrame* frame) {
  const int count = RleFrameCount(data, size, kind);
  // A count of -1 for bad data fails here too, for any index.
  if (index < 0 || index >= count) {
    return false;
  }
  const size_t offset = LoadLe32(data + OffsetTableStart(kind) + 4 * static_cast<size_t>(index));
  // The first test keeps size - offset from wrapping below zero.
  if (offset > size || size - offset < 8) {
    return false;
  }
  const uint8_t* header = data + offset;
  RleFrame f{static_cast<int16_t>(LoadLe16(header)), static_cast<int16_t>(LoadLe16(header + 2)),
             static_cast<int16_t>(LoadLe16(header + 4)), static_cast<int16_t>(LoadLe16(header + 6)),
             header + 8};
  // Four bytes of offset per row; a height of 0 or less has no table to check and is passed on to
  // the caller.
  if (f.height > 0 && size - offset - 8 < 4 * static_cast<size_t>(f.height)) {
    return false;
  }
  *frame = f;
  return true;
}

const char* RleCheckFrameSet(const uint8_t* data, size_t size, int kind) {
  const int count = RleFrameCount(data, size, kind);
  if (count < 0) {
    return "frame offset table runs past the end of the data";
  }
  for (int i = 0; i < count; ++i) {
    RleFrame frame;
    if (!RleGetFrame(data, size, kind, i, &frame)) {
      return "frame header runs past the end of the data";
    }
    if (frame.width < 0 || frame.height < 0) {
      return "negative frame size";
    }
    for (int row = 0; row < frame.height; ++row) {
      const char* problem = CheckRow(data, size, LoadLe32(frame.rowOffsets + 4 * row), frame.width,
                                     kind != kRleKindShadow);
      if (problem != nullptr) {
        return problem;
      }
    }
  }
  return nullptr;
}

}  // namespace platform

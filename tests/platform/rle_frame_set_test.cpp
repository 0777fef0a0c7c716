// Tests of reading and checking frame sets.
#include "platform/rle_frame_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/rle_frame_writer.h"

namespace platform {
namespace {

// Zero pixels are gaps. The frames cover a gap before, after and without a run, a frame with no
// pixels at all, and a row whose gap of 299 exceeds the 255 that one byte can hold. Pixel 300 is
// the first of the second row, so that row starts with a run and ends in a long gap.
std::vector<tools::RleFramePicture> SampleFrames() {
  tools::RleFramePicture a{5,
                           3,
                           2,
                           -1,
                           {0, 1, 2, 0, 0,  //
                            3, 3, 3, 3, 3,  //
                            0, 0, 0, 0, 9}};
  tools::RleFramePicture empty{0, 0, 0, 0, {}};
  tools::RleFramePicture wide{300, 2, 150, 1, std::vector<uint8_t>(600, 0)};
  wide.pixels[299] = 7;  // a gap longer than one skip byte holds
  wide.pixels[300] = 8;
  return {a, empty, wide};
}

// Writes the low byte first, so 0x7FFFFFFF becomes FF FF FF 7F. The four bytes from "at" on must
// already exist, since the vector is not grown.
void SetLe32(std::vector<uint8_t>* data, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    (*data)[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
}

TEST(RleFrameSet, WrittenSetsReadBackForEveryKind) {
  for (int kind : {kRleKindUnit, kRleKindShadow, kRleKindEffect}) {
    SCOPED_TRACE(kind);
    const std::vector<uint8_t> data = tools::WriteRleFrameSet(SampleFrames(), kind);
    // A null result means the set is sound; anything else is a refusal.
    EXPECT_EQ(RleCheckFrameSet(data.data(), data.size(), kind), nullptr);
    ASSERT_EQ(RleFrameCount(data.data(), data.size(), kind), 3);
    RleFrame frame;
    ASSERT_TRUE(RleGetFrame(data.data(), data.size(), kind, 0, &frame));
    EXPECT_EQ(frame.width, 5);
    EXPECT_EQ(frame.height, 3);
    EXPECT_EQ(frame.hotX, 2);
    EXPECT_EQ(frame.hotY, -1);
    ASSERT_TRUE(RleGetFrame(data.data(), data.size(), kind, 2, &frame));
    EXPECT_EQ(frame.width, 300);
    // Valid indexes run from 0 to count - 1, so 3 and -1 are the nearest ones outside.
    EXPECT_FALSE(RleGetFrame(data.data(), data.size(), kind, 3, &frame));
    EXPECT_FALSE(RleGetFrame(data.data(), data.size(), kind, -1, &frame));
  }
}

TEST(RleFrameSet, EveryTruncationIsRefused) {
  for (int kind : {kRleKindUnit, kRleKindShadow}) {
    // The loop below stops two bytes short of the full size, because a set lacking only its unread
    // last byte need not be refused.
    const std::vector<uint8_t> data = tools::WriteRleFrameSet(SampleFrames(), kind);
    // The last byte is the unread second byte of the final row end.
    for (size_t size = 0; size + 1 < data.size(); ++size) {
      const std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<ptrdiff_t>(size));
      EXPECT_NE(RleCheckFrameSet(cut.data(), cut.size(), kind), nullptr)
          << "kind " << kind << " size " << size;
    }
  }
}

TEST(RleFrameSet, DamagedSetsAreRefused) {
  const std::vector<uint8_t> sound = tools::WriteRleFrameSet(SampleFrames(), kRleKindUnit);
  RleFrame first;
  ASSERT_TRUE(RleGetFrame(sound.data(), sound.size(), kRleKindUnit, 0, &first));
  // The row offsets follow an 8-byte frame header, so stepping back 8 gives its start. Byte 1 is
  // the high byte of the width, where 0x80 sets the sign, and byte 3 that of the height, where
  // 0x40 turns 3 rows into 16387.
  const size_t header = static_cast<size_t>(first.rowOffsets - sound.data()) - 8;
  // Only the low two bytes of the offset are read, enough for the first row of so small a set. It
  // counts from the start of the data, where the row's skip byte comes first and its run length
  // second: 1 and 2 in the sound set, against a width of 5.
  const size_t row0 = first.rowOffsets[0] | first.rowOffsets[1] << 8;
  struct Case {
    const char* name;
    void (*damage)(std::vector<uint8_t>*, size_t header, size_t row0);
  };
  const Case cases[] = {
      {"frame count past the offset table",
       [](std::vector<uint8_t>* d, size_t, size_t) { (*d)[0] = 200; }},
      {"frame offset past the end",
       [](std::vector<uint8_t>* d, size_t, size_t) { SetLe32(d, 4, 0xFFFFFFF0u); }},
      {"negative width", [](std::vector<uint8_t>* d, size_t h, size_t) { (*d)[h + 1] = 0x80; }},
      {"height past the row offsets",
       [](std::vector<uint8_t>* d, size_t h, size_t) { (*d)[h + 3] = 0x40; }},
      {"row offset past the end",
       [](std::vector<uint8_t>* d, size_t h, size_t) { SetLe32(d, h + 8, 0x7FFFFFFF); }},
      {"run beyond the frame width",
       [](std::vector<uint8_t>* d, size_t, size_t r) { (*d)[r + 1] = 200; }},
      {"skip beyond the frame width",
       [](std::vector<uint8_t>* d, size_t, size_t r) { (*d)[r] = 6; }},
  };
  for (const Case& c : cases) {
    // Each case damages a fresh copy, so a refusal can come only from that one change.
    std::vector<uint8_t> data = sound;
    c.damage(&data, header, row0);
    EXPECT_NE(RleCheckFrameSet(data.data(), data.size(), kRleKindUnit), nullptr) << c.name;
  }
}

}  // namespace
}  // namespace platform

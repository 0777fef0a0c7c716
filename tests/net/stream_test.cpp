// Byte streams: big-endian values and strings, and the bounds that keep reads inside the data.
#include "net/stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_error.h"

namespace net {
namespace {

// Checks the stream by comparing what it wrote with literal bytes and by reading the same bytes
// back. Written copies the buffer from its start to the current position; Rewind loads that copy
// as the stream's data, which puts the position back at the start. Two limits are kept apart:
// writes and positions are bound by a capacity of 500 bytes, reads by the length last given to
// mSetData. Crossing either one raises NetError.
std::vector<uint8_t> Written(const tStream& stream) {
  return std::vector<uint8_t>(stream.mGetBuffer(), stream.mGetBuffer() + stream.mGetPosition());
}

// Makes what was written the stream's data, ready to be read back.
void Rewind(tStream& stream) {
  // The copy is taken first so that mSetData does not read from the buffer it is filling.
  std::vector<uint8_t> bytes = Written(stream);
  stream.mSetData(bytes.data(), static_cast<int32_t>(bytes.size()));
}

TEST(tStream, ValuesAreBigEndianAndReadBack) {
  tNetStream stream;
  stream.mWrite32(uint32_t{0x01020304})
      .mWrite64(0x1122334455667788ull)
      .mWrite16(int16_t{-2})
      .mWrite8(uint8_t{0xAB});
  // The 15 bytes are 4 + 8 + 2 + 1 with nothing between the values; -2 is written as FF FE.
  EXPECT_EQ(Written(stream), (std::vector<uint8_t>{1, 2, 3, 4, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                                                   0x77, 0x88, 0xFF, 0xFE, 0xAB}));
  Rewind(stream);
  uint32_t u32 = 0;
  uint64_t u64 = 0;
  int16_t i16 = 0;
  uint8_t u8 = 0;
  // No types or widths are stored, so the reads must follow the order and sizes of the writes.
  stream.mRead32(u32).mRead64(u64).mRead16(i16).mRead8(u8);
  EXPECT_EQ(u32, 0x01020304u);
  EXPECT_EQ(u64, 0x1122334455667788ull);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(stream.mRemaining(), 0);
}

TEST(tStream, StringsAreALengthAndTheirBytes) {
  struct Case {
    iString text;
    // The size is two length bytes plus the text, so 200 characters take 202. A zero byte inside
    // the text counts like any other: \"a\\0b\" takes 5.
    size_t wireSize;
  };
  const Case cases[] = {
      {iString(), 2},
      {iString("abc"), 5},
      {iString(std::string(200, 'x').c_str()), 202},
      {iString("a\0b", 3), 5},
  };
  for (const Case& c : cases) {
    tNetStream stream;
    stream.mWriteString(c.text);
    std::vector<uint8_t> bytes = Written(stream);
    ASSERT_EQ(bytes.size(), c.wireSize);
    EXPECT_EQ(bytes[0] << 8 | bytes[1], c.text.Length());
    Rewind(stream);
    // The target starts with text in it, so the empty case proves that reading replaces the old
    // value.
    iString read("not empty");
    stream.mReadString(read);
    EXPECT_EQ(read, c.text);
    EXPECT_EQ(read.Length(), c.text.Length());
  }
}

TEST(tStream, WritesStopAtTheCapacityAndReadsAtTheDataEnd) {
  // Each operation gets a new stream, so no position or data carries over. An exception of another
  // type is not caught here and fails the test.
  auto throws = [](auto operation) {
    tNetStream stream;
    try {
      operation(stream);
    } catch (const NetError&) {
      return true;
    }
    return false;
  };
  // One byte more than the stream can hold.
  std::vector<uint8_t> bytes(501, 0x5A);
  struct Case {
    const char* name;
    bool (*run)(tNetStream&, std::vector<uint8_t>&);
    bool throwsError;
  };
  const Case cases[] = {
      {"write32 at 496",
       [](tNetStream& s, std::vector<uint8_t>&) {
         // 496 + 4 = 500 just fits; from 497 the same write would end at 501.
         s.mSetPosition(496);
         s.mWrite32(uint32_t{1});
         return s.mGetPosition() == 500;
       },
       false},
      {"write32 at 497",
       [](tNetStream& s, std::vector<uint8_t>&) {
         s.mSetPosition(497);
         s.mWrite32(uint32_t{1});
         return true;
       },
       true},
      {"set 501 bytes",
       [](tNetStream& s, std::vector<uint8_t>& b) {
         s.mSetData(b.data(), 501);
         return true;
       },
       true},
      {"set 500 bytes",
       [](tNetStream& s, std::vector<uint8_t>& b) {
         s.mSetData(b.data(), 500);
         return s.mRemaining() == 500;
       },
       false},
      {"width 3",
       [](tNetStream& s, std::vector<uint8_t>&) {
         s.mWriteValue(1, 3);
         return true;
       },
       true},
      {"read width 0",
       [](tNetStream& s, std::vector<uint8_t>&) {
         uint64_t v;
         s.mReadValue(v, 0);
         return true;
       },
       true},
      {"position 501",
       [](tNetStream& s, std::vector<uint8_t>&) {
         s.mSetPosition(501);
         return true;
       },
       true},
      {"stale bytes past the data end",
       [](tNetStream& s, std::vector<uint8_t>& b) {
         s.mSetData(b.data(), 500);
         // The second call shortens the data to 5 bytes. From position 4 one byte is left for a
         // four-byte read, which must fail even though the capacity would allow it.
         s.mSetData(b.data(), 5);
         s.mSetPosition(4);
         uint32_t v;
         s.mRead32(v);
         return true;
       },
       true},
      {"bytes past the data end",
       [](tNetStream& s, std::vector<uint8_t>& b) {
         s.mSetData(b.data(), 3);
         uint8_t out[4];
         s.mReadBytes(out, 4);
         return true;
       },
       true},
      {"string longer than the data",
       [](tNetStream& s, std::vector<uint8_t>&) {
         // The length bytes announce 65535 characters while two follow.
         const uint8_t wire[] = {0xFF, 0xFF, 'a', 'b'};
         s.mSetData(wire, 4);
         iString text;
         s.mReadString(text);
         return true;
       },
       true},
      {"string within the capacity but longer than the data",
       [](tNetStream& s, std::vector<uint8_t>&) {
         // Three characters are announced and two are there; the capacity has room, so it is the
         // data length that has to stop the read.
         const uint8_t wire[] = {0x00, 0x03, 'a', 'b'};
         s.mSetData(wire, 4);
         iString text;
         s.mReadString(text);
         return true;
       },
       true},
      {"string that ends at the data end",
       [](tNetStream& s, std::vector<uint8_t>&) {
         const uint8_t wire[] = {0x00, 0x02, 'a', 'b'};
         s.mSetData(wire, 4);
         iString text;
         s.mReadString(text);
         return text == iString("ab") && s.mRemaining() == 0;
       },
       false},
  };
  for (const Case& c : cases) {
    bool result = false;
    bool threw = throws([&](tNetStream& s) { result = c.run(s, bytes); });
    EXPECT_EQ(threw, c.throwsError) << c.name;
    if (!c.throwsError) {
      // The result counts just for cases that return normally; it stays false when the operation
      // throws.
      EXPECT_TRUE(result) << c.name;
    }
  }
}

TEST(tStream, AStringThatDoesNotFitWritesNothing) {
  tNetStream stream;
  // Two length bytes and four characters would end at 501. The position must stay at 495, so the
  // length may not be written before the whole string is known to fit.
  stream.mSetPosition(495);
  EXPECT_THROW(stream.mWriteString(iString("abcd")), NetError);
  EXPECT_EQ(stream.mGetPosition(), 495);
}

}  // namespace
}  // namespace net

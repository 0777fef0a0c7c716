// The LZSS decoder: the stream rules, the ring carried between streams, the output limit and
// short input, and the blocks of block-packed entries.
#include "platform/lzss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "os/file.h"
#include "tests/support/lzss_encoder.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TempDir;

// A reader over bytes in memory that gives at most `available` of them.
platform::LzssReader MemoryReader(const Bytes& input, size_t* at, size_t available) {
  return [&input, at, available](uint8_t* into, size_t count) {
    size_t end = std::min(available, input.size());
    size_t n = std::min(count, end - std::min(*at, end));
    std::copy_n(input.begin() + static_cast<std::ptrdiff_t>(*at), n, into);
    *at += n;
    return n;
  };
}

// Decodes with a guard region after the limit; answers the decoder's result and the output.
int64_t Decode(const Bytes& input, size_t limit, std::string* output, uint32_t packed = 0) {
  constexpr size_t kGuard = 64;
  Bytes out(limit + kGuard, 0xA5);
  size_t at = 0;
  int64_t result = platform::LzssDecode(MemoryReader(input, &at, input.size()), out.data(), limit,
                                        packed != 0 ? packed : static_cast<uint32_t>(input.size()));
  EXPECT_TRUE(std::all_of(out.begin() + static_cast<std::ptrdiff_t>(limit), out.end(),
                          [](uint8_t b) { return b == 0xA5; }))
      << "the decoder wrote past its limit";
  if (result > 0) {
    output->assign(out.begin(), out.begin() + result);
  } else {
    output->clear();
  }
  return result;
}

TEST(Lzss, StreamTable) {
  // Ring place 4078 is where the first byte of a stream is written.
  struct Case {
    const char* what;
    Bytes input;
    std::string expected;
  };
  const Case cases[] = {
      {"eight literals", {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, "abcdefgh"},
      {"a reference to place 0 reads the spaces", {0x00, 0x00, 0x00}, "   "},
      {"a reference overlapping its output repeats the last byte",
       {0x01, 'x', 0xEE, 0xFF},
       std::string(19, 'x')},
      {"literals then a reference back to them", {0x07, 'a', 'b', 'c', 0xEE, 0xF0}, "abcabc"},
      {"the length ends right after a flag byte",
       {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0xFF},
       "abcdefgh"},
      {"the length ends inside a group", {0xFF, 'a', 'b', 'c'}, "abc"},
      {"half a reference at the end is dropped", {0x01, 'a', 0x05}, "a"},
      {"empty", {}, ""},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(Decode(c.input, 64, &output), static_cast<int64_t>(c.expected.size())) << c.what;
    EXPECT_EQ(output, c.expected) << c.what;
  }
}

// A last group of eight references whose eighth is cut to one byte is 16 bytes long: one short of
// a whole group, so it must take the careful path, which drops the half reference. Read as a whole
// group it would take a stale byte behind the input as the reference's second half.
TEST(Lzss, ALastGroupWithItsLastReferenceCutToOneByte) {
  Bytes cutGroup = {0x00};
  for (int i = 0; i < 7; ++i) {
    cutGroup.insert(cutGroup.end(), {0xD0, 0x70});  // place 2000, length 3: three spaces
  }
  cutGroup.push_back(0xD0);
  ASSERT_EQ(cutGroup.size(), 16u);
  const std::string spaces(21, ' ');
  for (size_t literalGroups : {size_t{0}, size_t{1}, size_t{120}}) {
    SCOPED_TRACE(literalGroups);
    Bytes input;
    std::string expected;
    for (size_t g = 0; g < literalGroups; ++g) {
      input.push_back(0xFF);
      for (int i = 0; i < 8; ++i) {
        const auto c = static_cast<uint8_t>('a' + (g + i) % 26);
        input.push_back(c);
        expected += static_cast<char>(c);
      }
    }
    input.insert(input.end(), cutGroup.begin(), cutGroup.end());
    expected += spaces;
    std::string output;
    EXPECT_EQ(Decode(input, expected.size() + 1000, &output),
              static_cast<int64_t>(expected.size()));
    EXPECT_EQ(output, expected);
  }
}

TEST(Lzss, RingTailCarriesOverToTheNextStream) {
  Bytes first = {0xFF};
  for (char c = 'A'; c <= 'H'; ++c) first.push_back(static_cast<uint8_t>(c));
  first.push_back(0xFF);
  for (char c = 'I'; c <= 'P'; ++c) first.push_back(static_cast<uint8_t>(c));
  first.push_back(0xFF);
  for (char c = 'Q'; c <= 'X'; ++c) first.push_back(static_cast<uint8_t>(c));
  std::string output;
  ASSERT_EQ(Decode(first, 64, &output), 24);
  // Places 4078 to 4095 now hold A to R, and places 0 to 5 hold S to X. The next stream keeps the
  // former and starts the latter over as spaces.
  Bytes second = {0x00, 0xEE, 0xFF, 0x00, 0x00};
  ASSERT_EQ(Decode(second, 64, &output), 21);
  EXPECT_EQ(output, "ABCDEFGHIJKLMNOPQR   ");
}

TEST(Lzss, OutputLimitAndShortInputFail) {
  Bytes overlap = {0x01, 'x', 0xEE, 0xFF};  // 19 bytes of output
  std::string output;
  EXPECT_EQ(Decode(overlap, 19, &output), 19);
  EXPECT_EQ(Decode(overlap, 18, &output), -1) << "a reference beyond the limit";
  Bytes literals = {0xFF, 'a', 'b', 'c'};
  EXPECT_EQ(Decode(literals, 2, &output), -1) << "a literal beyond the limit";

  Bytes input = {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  Bytes out(16);
  size_t at = 0;
  EXPECT_EQ(platform::LzssDecode(MemoryReader(input, &at, 5), out.data(), out.size(), 9), -1)
      << "input that ends before the packed length";
}

TEST(Lzss, SeededRandomStreamsStayInsideTheirLimit) {
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    Bytes input(random() % 300);
    for (uint8_t& b : input) b = static_cast<uint8_t>(random());
    std::string output;
    int64_t result = Decode(input, random() % 200, &output);
    EXPECT_GE(result, -1);
  }
}

TEST(Lzss, EncodedDataDecodesToTheOriginal) {
  std::mt19937 random(77);
  const char* words[] = {"tank ", "scout ", "mine ", "gold ", "the ", "of ", "\r\n", "power "};
  std::string text;
  while (text.size() < 100000) text += words[random() % 8];
  for (size_t size : {size_t{0}, size_t{1}, size_t{17}, size_t{1500}, text.size()}) {
    Bytes packed = testing_support::LzssEncode(std::string_view(text).substr(0, size));
    std::string output;
    ASSERT_EQ(Decode(packed, size, &output), static_cast<int64_t>(size)) << size;
    EXPECT_EQ(output, text.substr(0, size));
  }

  TempDir dir;
  Bytes packed = testing_support::LzssEncode(text);
  dir.Write("packed", packed);
  os::File in;
  os::File out;
  ASSERT_TRUE(in.Open(dir.Path("packed"), "rb"));
  ASSERT_TRUE(out.Open(dir.Path("plain"), "wb"));
  EXPECT_EQ(platform::LzssDecodeToStream(in, out, static_cast<uint32_t>(packed.size())),
            static_cast<int64_t>(text.size()));
  out.Close();
  EXPECT_EQ(dir.Read("plain"), text);
}

TEST(Lzss, BlocksStoredAndPacked) {
  Bytes stored = {0x80, 0x64};
  for (int i = 0; i < 100; ++i) stored.push_back(static_cast<uint8_t>(i));
  Bytes packed = {0x01, 0x00};  // 256 bytes of LZSS: 28 groups of 8 literals, then 3 more
  std::string packedText;
  for (int group = 0; group < 28; ++group) {
    packed.push_back(0xFF);
    for (int i = 0; i < 8; ++i) {
      packed.push_back(static_cast<uint8_t>('a' + group % 26));
      packedText.push_back(static_cast<char>('a' + group % 26));
    }
  }
  packed.insert(packed.end(), {0xFF, 'x', 'y', 'z'});
  packedText += "xyz";

  struct Case {
    const char* what;
    Bytes block;
    size_t expected;
    bool ok;
  };
  Bytes tooLong = {0xC0, 0x00};  // claims 16384 stored bytes
  tooLong.resize(2 + 16384, 7);
  Bytes huge = {0xFF, 0xFF};  // claims 32767 stored bytes
  huge.resize(2 + 32767, 7);
  const Case cases[] = {
      {"stored", stored, 100, true},
      {"packed", packed, packedText.size(), true},
      {"stored, more than expected", stored, 99, false},
      {"stored, fewer than expected", stored, 101, false},
      {"packed, more than expected", packed, packedText.size() - 1, false},
      {"packed, fewer than expected", packed, packedText.size() + 1, false},
      {"stored beyond the block buffer", huge, 16384, false},
      {"stored, exactly a block", tooLong, 16384, true},
      {"no header", {0x80}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.Write("block", c.block);
    os::File file;
    ASSERT_TRUE(file.Open(dir.Path("block"), "rb"));
    Bytes out(platform::kDbBlockSize);
    int64_t result = platform::LzssDecodeBlock(file, out.data(), c.expected);
    EXPECT_EQ(result, c.ok ? static_cast<int64_t>(c.expected) : -1);
    if (c.ok && c.block == stored) {
      EXPECT_TRUE(std::equal(out.begin(), out.begin() + 100, stored.begin() + 2));
    } else if (c.ok && c.block == packed) {
      EXPECT_EQ(std::string(out.begin(), out.begin() + result), packedText);
    }
  }
}

}  // namespace

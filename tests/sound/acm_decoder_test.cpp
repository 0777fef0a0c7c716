// The compressed sound decoder against hand-made streams, the lossless encoder, a plain
// transcription of the transform, and damaged headers.
#include "sound/acm_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "sound/acm_encoder.h"
#include "sound/acm_memory.h"

namespace sound {
namespace {

// Decodes a stream that is expected to open. The check is an EXPECT because a function that
// returns a value cannot use ASSERT; after an error the samples are still returned and the
// caller's comparison fails too.
std::vector<int16_t> Decode(const std::vector<uint8_t>& stream, size_t readBytes = 4096) {
  AcmDecodeResult result = DecodeAcmBuffer(stream, readBytes);
  EXPECT_EQ(result.error, nullptr) << result.error;
  return result.pcm;
}

// Opens a decoder and passes on just the sample count, for tests that don't look at channels or
// rate. The result is null for a refused header; otherwise the caller must close it.
AcmDecoder* Open(AcmReadCallback reader, void* user, int32_t* count = nullptr) {
  int32_t channels = 0;
  int32_t rate = 0;
  int32_t samples = 0;
  AcmDecoder* decoder = AcmDecoderOpen(reader, user, &channels, &rate, &samples);
  if (count != nullptr) {
    *count = samples;
  }
  return decoder;
}

// A stream of blocks written from their indexes; each block has one code for all its columns
// unless `codes` gives one per column.
struct BlockSpec {
  // Stored in 4 bits, and it sets how large an index the block can use: 2 is enough for -4 to 4, 3
  // for -5 to 5, 15 for the full 16-bit range.
  int p;
  // The step between neighbouring indexes: a coefficient is index x v, cut to 16 bits.
  uint16_t v;
  std::vector<int> codes;
  std::vector<int32_t> indexes;  // rows x columns
};

// Writes the header first and then the blocks behind it in one run of bits, with no padding
// between blocks. Each block must have header.rows rows; the writer reports indexes it cannot
// write, and that fails the test here.
std::vector<uint8_t> BuildStream(const AcmHeader& header, const std::vector<BlockSpec>& blocks) {
  std::vector<uint8_t> out;
  AppendAcmHeader(&out, header);
  AcmBitWriter bits(&out);
  for (const BlockSpec& block : blocks) {
    EXPECT_TRUE(WriteAcmBlock(&bits, block.p, block.v, block.codes, header.rows, block.indexes));
  }
  // The last byte may be only partly filled, so the writer has to be finished before the bytes are
  // used.
  bits.Finish();
  return out;
}

TEST(AcmDecoder, HandVectorDecodesToTheWorkedSamples) {
  // Levels 1, rows 1, four mono samples: block 1 is p 2, v 1 with two code-3 columns (u = 7 and
  // 5), block 2 (p 2, v 1) two code-0 columns. It checks the added 1, the carries across blocks and
  // the shift by the levels.
  const std::vector<uint8_t> stream = {0x97, 0x28, 0x03, 0x01, 0x04, 0x00, 0x00, 0x00,
                                       0x01, 0x00, 0x22, 0x56, 0x11, 0x00, 0x12, 0x00,
                                       0x30, 0x3e, 0x2a, 0x01, 0x00, 0x00, 0x00};
  const AcmDecodeResult result = DecodeAcmBuffer(stream);
  ASSERT_EQ(result.error, nullptr);
  EXPECT_EQ(result.channels, 1);
  EXPECT_EQ(result.rate, 22050);
  // Block 1 has indexes 7 - 4 = 3 and 5 - 4 = 1. The transform gives 3 and 2 x 3 - 1 = 5, the
  // added 1 makes them 4 and 6, and the shift by one level leaves 2 and 3. Block 2 is all zeros
  // but starts from the carries 3 and 1: 3 + 2 x 1 = 5 and -1, then 6 and 0, then 3 and 0.
  EXPECT_EQ(result.pcm, (std::vector<int16_t>{2, 3, 3, 0}));
  EXPECT_FALSE(result.failedBlock);

  // The encoder writes the same bits from the same indexes.
  const std::vector<uint8_t> written =
      BuildStream({4, 1, 22050, 1, 1}, {{2, 1, {3, 3}, {3, 1}}, {2, 1, {0, 0}, {0, 0}}});
  EXPECT_EQ(written, stream);
}

TEST(AcmDecoder, LosslessStreamsRoundTripExactlyForEveryReadSize) {
  // A fixed seed, so a failure comes back on the next run.
  std::mt19937 random(7);
  for (int channels : {1, 2}) {
    // The counts include a single sample, which is half a frame in stereo, and 3089, which ends 17
    // past a multiple of 1024.
    for (size_t count : {size_t{1}, size_t{1000}, size_t{44100}, size_t{3 * 1024 + 17}}) {
      std::vector<int16_t> samples(count);
      for (size_t i = 0; i < samples.size(); ++i) {
        // Quiet stretches, loud ones and the extremes, so blocks take many different codes.
        const int range = (i / 700) % 3 == 0 ? 3 : (i / 700) % 3 == 1 ? 300 : 65536;
        // The three ranges give -1 to 1, -150 to 149 and the whole of 16 bits, in stretches of 700
        // samples.
        samples[i] = static_cast<int16_t>(static_cast<int>(random() % range) - range / 2);
      }
      // The extremes go into fixed places so that they occur whatever the random numbers are; a
      // stream of one sample has no room for them.
      if (count > 2) {
        samples[1] = 32767;
        samples[2] = -32768;
      }
      const std::vector<uint8_t> stream = EncodeAcmLossless(samples, channels, 22050);
      // A read of 3 bytes can return just one whole sample, so it must give the same result as a
      // read of 2.
      for (size_t readBytes : {size_t{2}, size_t{3}, size_t{512}, size_t{4096}}) {
        if (count == 44100 && readBytes < 512) {
          continue;  // the small reads are covered by the smaller streams
        }
        const AcmDecodeResult result = DecodeAcmBuffer(stream, readBytes);
        ASSERT_EQ(result.error, nullptr);
        EXPECT_EQ(result.channels, channels);
        // The count covers the samples of all channels together, not frames: it equals the
        // vector's size in stereo too.
        EXPECT_EQ(result.samples, static_cast<int32_t>(count));
        EXPECT_EQ(result.pcm, samples)
            << channels << " channels, " << count << " samples, reads of " << readBytes;
        EXPECT_FALSE(result.inputShort);
      }
    }
  }
}

// A reader over a byte vector that may claim to have delivered more than it was asked for.
struct LyingSource {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
  size_t extraClaimed = 0;
  // Copies what is really there and moves on by that much; the false part is only in the returned
  // number. At the end it returns a plain 0, so the decoder can still see that the data has run
  // out.
  static size_t Read(void* user, void* buffer, size_t size) {
    auto* s = static_cast<LyingSource*>(user);
    const size_t n = std::min(size, s->bytes->size() - s->at);
    std::memcpy(buffer, s->bytes->data() + s->at, n);
    s->at += n;
    return n == 0 ? 0 : n + s->extraClaimed;
  }
};

TEST(AcmDecoder, ReadsOnlyWholeSamplesAndStopsAtTheCount) {
  const std::vector<int16_t> samples = {100, -200, 300, -400, 500};
  const std::vector<uint8_t> stream = EncodeAcmLossless(samples, 1, 22050);
  LyingSource source{&stream};
  AcmDecoder* decoder = Open(LyingSource::Read, &source);
  ASSERT_NE(decoder, nullptr);
  uint8_t buffer[16];
  // A known filler shows which bytes a read leaves alone.
  std::memset(buffer, 0xAB, sizeof buffer);
  // Five samples are 10 bytes: this read gives 2 of them, the next the remaining 8, and after that
  // there is nothing left.
  EXPECT_EQ(AcmDecoderRead(decoder, buffer, 3), 2u) << "an odd count takes whole samples only";
  EXPECT_EQ(buffer[2], 0xAB) << "nothing past the whole samples";
  EXPECT_EQ(AcmDecoderRead(decoder, buffer, sizeof buffer), 8u) << "stops at the count";
  EXPECT_EQ(AcmDecoderRead(decoder, buffer, sizeof buffer), 0u);
  int16_t last = 0;
  // The second read filled the buffer from its start again with samples two to five, so the last
  // one is at byte 6.
  std::memcpy(&last, buffer + 6, 2);
  EXPECT_EQ(last, 500);
  AcmDecoderClose(decoder);
}

TEST(AcmDecoder, AReaderClaimingMoreThanAskedIsHeldToTheRequest) {
  std::vector<int16_t> samples(6000);
  for (size_t i = 0; i < samples.size(); ++i) {
    // The product wraps round 16 bits, which spreads the values over the full range and makes a
    // misplaced sample easy to tell from its neighbours.
    samples[i] = static_cast<int16_t>(i * 7919);
  }
  const std::vector<uint8_t> stream = EncodeAcmLossless(samples, 2, 22050);
  // Every read that delivers anything claims 1000 bytes more than it copied. A decoder that
  // believed it would go on into bytes that were never delivered.
  LyingSource source{&stream, 0, 1000};
  AcmDecoder* decoder = Open(LyingSource::Read, &source);
  ASSERT_NE(decoder, nullptr);
  std::vector<int16_t> decoded(samples.size());
  EXPECT_EQ(AcmDecoderRead(decoder, decoded.data(), decoded.size() * 2), decoded.size() * 2);
  EXPECT_EQ(decoded, samples);
  AcmDecoderClose(decoder);
}

TEST(AcmDecoder, AStreamCutShortDecodesSilenceUpToTheCount) {
  std::vector<int16_t> samples(5000, 1234);
  std::vector<uint8_t> stream = EncodeAcmLossless(samples, 1, 22050);
  // Cuts into the block data and leaves the header whole, so the stream still opens and still
  // promises 5000 samples.
  stream.resize(stream.size() / 2);
  const AcmDecodeResult result = DecodeAcmBuffer(stream);
  // The length has to be right before front() and back() may be used.
  ASSERT_EQ(result.pcm.size(), samples.size());
  EXPECT_EQ(result.pcm.front(), 1234);
  EXPECT_EQ(result.pcm.back(), 0);
  // Missing input is reported on its own and is not taken for a bad block: the decoder fills up
  // with zeros and goes on to the count.
  EXPECT_TRUE(result.inputShort);
  EXPECT_FALSE(result.failedBlock);
}

// One column at a time, each case decodes to idx x v of the rows it lists.
TEST(AcmDecoder, BandCodesDecodeToTheirIndexes) {
  struct Case {
    std::string what;
    int code;
    int rows;
    std::vector<int32_t> indexes;
  };
  // Codes with a t pack several rows into one value: three for t15 and t27, two for t37. "Across
  // the end" means that the rows run out inside such a group, as with t15 and 4 rows, where the
  // second group supplies one row and its other two are dropped.
  const std::vector<Case> cases = {
      {"zero", 0, 3, {0, 0, 0}},
      {"linear 3", 3, 4, {-4, -1, 0, 3}},
      {"linear 16", 16, 3, {-32768, 0, 32767}},
      {"k13 with a zero pair on the last row", 17, 5, {1, 0, 0, -1, 0}},
      {"k13 single zero before a value", 17, 3, {0, 1, -1}},
      {"k12", 18, 4, {0, -1, 1, 0}},
      {"t15 across the end", 19, 4, {-1, 0, 1, 1}},
      {"k24", 20, 6, {-2, 0, 0, -1, 0, 2}},
      {"k23", 21, 5, {0, -2, -1, 1, 2}},
      {"t27 across the end", 22, 5, {-2, -1, 0, 1, 2}},
      {"k35", 23, 7, {-3, -2, -1, 0, 1, 2, 3}},
      {"k35 pair then value", 23, 3, {0, 0, 3}},
      {"k34", 24, 7, {3, -3, 0, 1, -1, 2, -2}},
      {"k45", 26, 9, {-4, -3, -2, -1, 0, 0, 2, 3, 4}},
      {"k44", 27, 9, {4, 3, 2, 1, 0, -1, -2, -3, -4}},
      {"t37 across the end", 29, 3, {-5, 5, 0}},
  };
  for (const Case& c : cases) {
    // A step other than 1 shows that the index is really multiplied. With linear 16 the product
    // also wraps: 32767 x 3 = 98301 comes out as 32765, and the cast below does the same to the
    // expected value.
    const uint16_t v = 3;
    // With levels 0 there is one column and no transform, so the samples are the coefficients
    // themselves.
    std::vector<uint8_t> stream = BuildStream({static_cast<uint32_t>(c.rows), 1, 22050, 0, c.rows},
                                              {{15, v, {c.code}, c.indexes}});
    std::vector<int16_t> expected;
    for (int32_t index : c.indexes) {
      expected.push_back(static_cast<int16_t>(index * v));
    }
    EXPECT_EQ(Decode(stream), expected) << c.what;
  }
}

// The escape codes from their raw bits, written here bit by bit as the format lays them out, so
// that the value sets the encoder shares with the decoder are checked against the format itself.
TEST(AcmDecoder, EscapeBitsDecodeToTheFormatsValues) {
  struct Bits {
    uint32_t value;
    int width;
  };
  struct Case {
    int code;
    std::vector<Bits> bits;
    std::vector<int16_t> expected;
  };
  // Fields are listed in the order they are read. For code 17, a 0 alone stands for two zeros, 1 0
  // for one zero, 1 1 0 for -1 and 1 1 1 for 1, which gives 0, 0, 0, -1, 1. Packed codes hold
  // their digits lowest first, each raised by the largest value: for code 19, 2 + 3 x 1 + 9 x 0 =
  // 5 has the digits 2, 1, 0 and so the values 1, 0, -1.
  const std::vector<Case> cases = {
      {17,
       {{0, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}},
       {0, 0, 0, -1, 1}},
      {18, {{0, 1}, {1, 1}, {0, 1}, {1, 1}, {1, 1}}, {0, -1, 1}},
      {19, {{2 + 3 * 1 + 9 * 0, 5}}, {1, 0, -1}},
      {20, {{1, 1}, {1, 1}, {0, 2}, {1, 1}, {1, 1}, {3, 2}, {1, 1}, {1, 1}, {1, 2}}, {-2, 2, -1}},
      {21, {{1, 1}, {2, 2}, {0, 1}, {1, 1}, {3, 2}}, {1, 0, 2}},
      {22, {{4 + 5 * 0 + 25 * 2, 7}}, {2, -2, 0}},
      {23,
       {{1, 1},
        {1, 1},
        {0, 1},
        {0, 1},
        {1, 1},
        {1, 1},
        {1, 1},
        {0, 2},
        {1, 1},
        {1, 1},
        {1, 1},
        {3, 2}},
       {-1, -3, 3}},
      {24, {{1, 1}, {0, 1}, {1, 1}, {1, 1}, {1, 1}, {2, 2}, {0, 1}}, {1, 2, 0}},
      {26, {{1, 1}, {1, 1}, {0, 3}, {1, 1}, {1, 1}, {7, 3}, {1, 1}, {1, 1}, {3, 3}}, {-4, 4, -1}},
      {27, {{1, 1}, {4, 3}, {0, 1}, {1, 1}, {2, 3}}, {1, 0, -2}},
      {29, {{10 + 11 * 3, 7}}, {5, -2}},
  };
  for (const Case& c : cases) {
    const int rows = static_cast<int>(c.expected.size());
    std::vector<uint8_t> stream;
    AppendAcmHeader(&stream, {static_cast<uint32_t>(rows), 1, 22050, 0, rows});
    AcmBitWriter bits(&stream);
    // A block starts with p, v and the code of its column. A p of 15 leaves room for every index,
    // and a v of 1 makes the samples equal to the indexes.
    bits.Put(15, 4);
    bits.Put(1, 16);
    bits.Put(static_cast<uint32_t>(c.code), 5);
    for (const Bits& field : c.bits) {
      bits.Put(field.value, field.width);
    }
    bits.Finish();
    EXPECT_EQ(Decode(stream), c.expected) << "code " << c.code;
  }
}

TEST(AcmDecoder, InvalidPackedValuesDecodeAsAllDigitsZero) {
  struct Case {
    std::string what;
    int code;
    int width;
    uint32_t value;
    std::vector<int16_t> expected;
  };
  // Three digits of base 3 fill the values 0 to 26, three of base 5 fill 0 to 124, and two of base
  // 11 fill 0 to 120, so 27, 125 and 121 are the first ones past the end. For 31, plain division
  // would give the digits 1, 1, 0; the expected result is digit 0 throughout, which is the lowest
  // value of the code.
  const std::vector<Case> cases = {
      {"t15 31", 19, 5, 31, {-1, -1, -1}},   {"t15 27", 19, 5, 27, {-1, -1, -1}},
      {"t27 125", 22, 7, 125, {-2, -2, -2}}, {"t37 127", 29, 7, 127, {-5, -5}},
      {"t37 121", 29, 7, 121, {-5, -5}},
  };
  for (const Case& c : cases) {
    const int rows = static_cast<int>(c.expected.size());
    std::vector<uint8_t> stream;
    AppendAcmHeader(&stream, {static_cast<uint32_t>(rows), 1, 22050, 0, rows});
    AcmBitWriter bits(&stream);
    bits.Put(15, 4);
    bits.Put(1, 16);
    bits.Put(static_cast<uint32_t>(c.code), 5);
    bits.Put(c.value, c.width);
    bits.Finish();
    EXPECT_EQ(Decode(stream), c.expected) << c.what;
  }
}

TEST(AcmDecoder, AmplitudeStepsWrapAtSixteenBits) {
  const std::vector<uint8_t> stream =
      BuildStream({4, 1, 22050, 0, 4}, {{2, 0x4000, {4}, {0, 1, 2, 3}}});
  // The third step is 2 x 0x4000 = 0x8000, which as a signed 16-bit value is -0x8000, and the
  // fourth, 0xC000, is -0x4000. Below zero, -4 x 0x4000 is a multiple of 65536 and becomes 0.
  EXPECT_EQ(Decode(stream), (std::vector<int16_t>{0, 0x4000, -0x8000, -0x4000}));
  const std::vector<uint8_t> negative =
      BuildStream({4, 1, 22050, 0, 4}, {{2, 0x4000, {4}, {-1, -2, -3, -4}}});
  EXPECT_EQ(Decode(negative), (std::vector<int16_t>{-0x4000, -0x8000, 0x4000, 0}));
}

TEST(AcmDecoder, EveryInvalidBandCodeEndsTheReadWithWhatCameBefore) {
  for (int code : {1, 2, 25, 28, 30, 31}) {
    // Block 1 decodes; block 2's second column has the bad code.
    const std::vector<uint8_t> stream =
        BuildStream({8, 1, 22050, 0, 2},
                    {{15, 1, {16}, {7, 8}}, {15, 1, {16}, {9, 10}}, {15, 1, {code}, {0, 0}}});
    // With levels 0 and two rows a block is two samples, so the four from the first two blocks
    // must arrive before the bad code stops the decoder. Reads of one sample each show that they
    // are handed out one by one and not lost with the failed block.
    const AcmDecodeResult result = DecodeAcmBuffer(stream, 2);
    EXPECT_EQ(result.pcm, (std::vector<int16_t>{7, 8, 9, 10})) << code;
    EXPECT_TRUE(result.failedBlock) << code;
  }
}

TEST(AcmDecoder, RefusesDamagedHeaders) {
  struct Case {
    std::string what;
    AcmHeader header;
    size_t patchAt;
    uint8_t patch;
  };
  const AcmHeader good{100, 1, 22050, 2, 16};
  // A patch position of 99 lies behind the 14-byte header and means that nothing is patched. The
  // block case has 4095 rows of 2^9 columns, 2096640 words, which is over 2^20 = 1048576.
  const std::vector<Case> cases = {
      {"signature", good, 0, 0x98},
      {"version", good, 3, 2},
      {"no rows", {100, 1, 22050, 2, 0}, 99, 0},
      {"block over 2^20 words", {100, 1, 22050, 9, 4095}, 99, 0},
      {"samples over 2^26", {(1u << 26) + 1, 1, 22050, 0, 16}, 99, 0},
      {"no channels", {100, 0, 22050, 0, 16}, 99, 0},
      {"three channels", {100, 3, 22050, 0, 16}, 99, 0},
      {"rate below 1000", {100, 1, 999, 0, 16}, 99, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> stream;
    AppendAcmHeader(&stream, c.header);
    if (c.patchAt < stream.size()) {
      stream[c.patchAt] = c.patch;
    }
    // Zeros behind the header, so that a refusal comes from the field under test and not from a
    // stream that is too short.
    stream.resize(64, 0);
    const AcmDecodeResult result = DecodeAcmBuffer(stream);
    EXPECT_NE(result.error, nullptr) << c.what;
    EXPECT_EQ(result.channels, 0) << c.what;
    EXPECT_EQ(result.samples, 0) << c.what;
  }
  EXPECT_NE(DecodeAcmBuffer(std::vector<uint8_t>{}).error, nullptr) << "no bytes at all";

  std::vector<uint8_t> atTheLimits;
  // Each field is at the edge of what is accepted: 4095 rows of 2^8 columns are 1048320 words,
  // just under 2^20, and the rate is the lowest one allowed.
  AppendAcmHeader(&atTheLimits, {1u << 26, 2, 1000, 8, 4095});
  // Hands out the bytes once and then reports the end. It drops whatever did not fit into the
  // first request, which is enough here because the stream is a bare header.
  auto reader = [](void* user, void* buffer, size_t size) -> size_t {
    auto* bytes = static_cast<std::vector<uint8_t>*>(user);
    const size_t n = std::min(size, bytes->size());
    std::memcpy(buffer, bytes->data(), n);
    bytes->clear();
    return n;
  };
  int32_t count = 0;
  AcmDecoder* decoder = Open(reader, &atTheLimits, &count);
  ASSERT_NE(decoder, nullptr) << "the largest block and count are taken";
  EXPECT_EQ(count, 1 << 26);
  AcmDecoderClose(decoder);
}

// The transform as written out plainly: stages by number, carries as their own arrays, 64-bit
// values cut to 32 bits at every store (the same ring as wrapping 32-bit arithmetic).
class PlainTransform {
 public:
  // All carries start at zero. They are kept from one Run to the next, so an object serves one
  // stream and must be given its blocks in order.
  explicit PlainTransform(int levels) : levels_(levels), columns_(1 << levels), carries_(levels) {
    for (int stage = 0; stage < levels; ++stage) {
      carries_[stage].assign(columns_ >> stage, 0);  // columns / 2^(stage+1) pairs
    }
  }

  // Turns one block of coefficients (rows x columns) into its samples.
  std::vector<int16_t> Run(std::vector<int32_t> block, int rows) {
    // The rows are done in slices: 1022 at a time for two columns, 14 for 128, and a single row
    // from 1024 columns on. The carries link one slice to the next.
    const int step = 2048 / columns_ < 3 ? 1 : 2048 / columns_ - 2;
    for (int top = 0; top < rows; top += step) {
      const int n = std::min(step, rows - top);
      const size_t o = static_cast<size_t>(top) * columns_;
      for (int stage = 0; stage < levels_; ++stage) {
        // Each stage halves the length and doubles the count, so length x count stays at the
        // slice's n x columns words. With 4 columns and one row, stage 0 has 2 by 2 and stage 1
        // has 1 by 4.
        const int length = columns_ >> (stage + 1);
        const int count = n << (stage + 1);
        for (int i = 0; i < length; ++i) {
          int64_t r0 = carries_[stage][2 * i];
          int64_t r1 = carries_[stage][2 * i + 1];
          for (int j = 0; j < count; j += 2) {
            int32_t& a = block[o + static_cast<size_t>(j) * length + i];
            int32_t& b = block[o + static_cast<size_t>(j + 1) * length + i];
            // The inputs are saved before a and b are overwritten, since both formulas use x and
            // the next pair needs the inputs, not the results, as its carries.
            const int64_t x = a;
            const int64_t y = b;
            a = static_cast<int32_t>(r0 + 2 * r1 + x);
            b = static_cast<int32_t>(2 * x - r1 - y);
            r0 = x;
            r1 = y;
          }
          // The first stage keeps its carries in 16 bits. It reads the coefficients, which the
          // test has already cut to 16 bits, so nothing is lost; later stages read larger sums and
          // keep 32 bits.
          if (stage == 0) {
            r0 = static_cast<int16_t>(r0);
            r1 = static_cast<int16_t>(r1);
          }
          carries_[stage][2 * i] = static_cast<int32_t>(r0);
          carries_[stage][2 * i + 1] = static_cast<int32_t>(r1);
        }
        // The 1 goes onto the first word of every group of `length`, once, after the first stage,
        // so the later stages spread it further. With levels 0 no stage runs and nothing is added.
        if (stage == 0) {
          for (int k = 0; k < count; ++k) {
            int32_t& word = block[o + static_cast<size_t>(k) * length];
            word = static_cast<int32_t>(int64_t{word} + 1);
          }
        }
      }
    }
    std::vector<int16_t> samples;
    for (int32_t word : block) {
      // The shift takes back the growth of one bit per level and rounds towards minus infinity;
      // the cast then keeps the low 16 bits.
      samples.push_back(static_cast<int16_t>(word >> levels_));
    }
    return samples;
  }

 private:
  int levels_;
  int columns_;
  std::vector<std::vector<int32_t>> carries_;
};

// A code for a column and the table size it needs for all of its indexes.
struct CodeChoice {
  int code;
  int minBits;
  int low;
  int high;
};

CodeChoice RandomCode(std::mt19937& random) {
  // Both ends of a range are included, and every range contains 0, which the test uses as its
  // fallback index. The codes that the decoder rejects as invalid must stay out of this table.
  static const CodeChoice kChoices[] = {
      {0, 0, 0, 0},   {3, 2, -4, 3},  {8, 7, -128, 127}, {16, 15, -32768, 32767},
      {17, 0, -1, 1}, {18, 0, -1, 1}, {19, 0, -1, 1},    {20, 1, -2, 2},
      {21, 1, -2, 2}, {22, 1, -2, 2}, {23, 2, -3, 3},    {24, 2, -3, 3},
      {26, 2, -4, 4}, {27, 2, -4, 4}, {29, 3, -5, 5},    {11, 10, -1024, 1023},
  };
  return kChoices[random() % std::size(kChoices)];
}

TEST(AcmDecoder, TransformMatchesAPlainTranscriptionAtEveryLevel) {
  std::mt19937 random(2024);
  for (int levels = 1; levels <= 11; ++levels) {
    const int columns = 1 << levels;
    // Fewer rows at the higher levels keep the blocks small: at level 11 a single row already has
    // 2048 words.
    const int rows =
        levels <= 7 ? 1 + static_cast<int>(random() % 40) : 1 + static_cast<int>(random() % 3);
    const int blockCount = 3;
    // Half a row and one sample short of the three blocks, so the decoder has to stop inside a
    // row.
    const uint32_t samples = static_cast<uint32_t>(blockCount * rows * columns - columns / 2 - 1);
    std::vector<BlockSpec> blocks;
    PlainTransform plain(levels);
    std::vector<int16_t> expected;
    for (int b = 0; b < blockCount; ++b) {
      BlockSpec block;
      std::vector<CodeChoice> choices;
      int needBits = 0;
      for (int c = 0; c < columns; ++c) {
        choices.push_back(RandomCode(random));
        block.codes.push_back(choices.back().code);
        needBits = std::max(needBits, choices.back().minBits);
      }
      // All columns share one p, so it must satisfy the most demanding code and may then be
      // anything up to 15. With needBits 15 the remainder is taken of 1 and p is 15.
      block.p = needBits + static_cast<int>(random() % (16 - needBits));
      block.v = static_cast<uint16_t>(random());
      block.indexes.resize(static_cast<size_t>(rows) * columns);
      std::vector<int32_t> coefficients(block.indexes.size());
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          const CodeChoice& choice = choices[c];
          int32_t index =
              choice.low + static_cast<int32_t>(random() % (choice.high - choice.low + 1));
          if (random() % 3 == 0) {
            index = 0;  // runs of zeros bring out the zero pairs
          }
          // An index the code cannot express would make the block unwritable, so it becomes 0.
          if (!AcmCodeHolds(choice.code, index)) {
            index = 0;
          }
          const size_t at = static_cast<size_t>(r) * columns + c;
          block.indexes[at] = index;
          // The same wrap to 16 bits that the decoder applies to index x v; v covers its whole
          // range here, so it happens often.
          coefficients[at] = static_cast<int16_t>(int64_t{index} * block.v);
        }
      }
      const std::vector<int16_t> out = plain.Run(coefficients, rows);
      expected.insert(expected.end(), out.begin(), out.end());
      blocks.push_back(std::move(block));
    }
    // Cuts the reference to the count in the header, as the plain transform returns whole blocks.
    expected.resize(samples);
    const std::vector<uint8_t> stream = BuildStream({samples, 1, 22050, levels, rows}, blocks);
    // A read of 1000 bytes is 500 samples, so a block of 2048 columns is spread over several
    // reads.
    const AcmDecodeResult result = DecodeAcmBuffer(stream, 1000);
    ASSERT_EQ(result.error, nullptr) << levels;
    EXPECT_FALSE(result.failedBlock) << levels;
    EXPECT_FALSE(result.inputShort) << levels;
    EXPECT_EQ(result.pcm, expected) << "levels " << levels << ", rows " << rows;
  }
}

TEST(AcmDecoder, TwoDecodersInterleavedDecodeAsEachAlone) {
  std::vector<int16_t> a(5000);
  std::vector<int16_t> b(7000);
  for (size_t i = 0; i < a.size(); ++i) {
    a[i] = static_cast<int16_t>(i * 37);
  }
  for (size_t i = 0; i < b.size(); ++i) {
    // For multiples of 5 the unsigned difference wraps, and the cast turns it into -2, so the
    // values run from -2 to 2.
    b[i] = static_cast<int16_t>(i % 5 - 2);  // small values: other codes and table sizes than a
  }
  const std::vector<uint8_t> streamA = EncodeAcmLossless(a, 1, 22050);
  const std::vector<uint8_t> streamB = EncodeAcmLossless(b, 2, 22050);
  struct Source {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
    static size_t Read(void* user, void* buffer, size_t size) {
      auto* s = static_cast<Source*>(user);
      const size_t n = std::min(size, s->bytes->size() - s->at);
      std::memcpy(buffer, s->bytes->data() + s->at, n);
      s->at += n;
      return n;
    }
  };
  Source sourceA{&streamA};
  Source sourceB{&streamB};
  AcmDecoder* decoderA = Open(Source::Read, &sourceA);
  AcmDecoder* decoderB = Open(Source::Read, &sourceB);
  ASSERT_NE(decoderA, nullptr);
  ASSERT_NE(decoderB, nullptr);
  std::vector<int16_t> outA(a.size());
  std::vector<int16_t> outB(b.size());
  size_t atA = 0;
  size_t atB = 0;
  // One block's worth from each in turn, so every block of one is decoded between two of the other.
  while (atA < a.size() || atB < b.size()) {
    // The request is in bytes and the position in samples, hence the factor of 2 both ways. Near
    // the end it shrinks to what is left, and a decoder that has finished is asked for 0 bytes
    // while the other goes on.
    atA +=
        AcmDecoderRead(decoderA, outA.data() + atA, std::min<size_t>(1024, a.size() - atA) * 2) / 2;
    atB +=
        AcmDecoderRead(decoderB, outB.data() + atB, std::min<size_t>(1024, b.size() - atB) * 2) / 2;
  }
  // The decoders are closed one at a time, as each must be able to go without the other.
  AcmDecoderClose(decoderA);
  EXPECT_EQ(outA, a);
  EXPECT_EQ(outB, b);
  AcmDecoderClose(decoderB);
}

}  // namespace
}  // namespace sound

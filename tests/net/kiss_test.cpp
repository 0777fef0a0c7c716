// Line frames: the CRC, the frames of known payloads byte for byte, the encoder's capacity
// checks, the decoder on damaged and split streams, and random payloads with and without damage.
#include "net/kiss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "net/net_error.h"

namespace net {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Encode(const Bytes& payload, int capacity = tKISS::kGatherCapacity) {
  tKISS kiss;
  Bytes out(static_cast<size_t>(capacity));
  int position = 0;
  kiss.mEncode(payload.data(), static_cast<int>(payload.size()), out.data(), capacity, position);
  out.resize(static_cast<size_t>(position));
  return out;
}

// Feeds the stream to a decoder; every payload delivered, and what else happened.
struct Decoded {
  std::vector<Bytes> payloads;
  std::vector<size_t> deliveredAt;  // index of the byte that delivered each payload
  int crcErrors = 0;
  int badFrames = 0;
  int tooLong = 0;
};

void Feed(tKISS& kiss, const Bytes& stream, Decoded& decoded, size_t offset = 0) {
  uint8_t out[512];
  for (size_t i = 0; i < stream.size(); ++i) {
    int length = -1;
    tKISS::Event event = kiss.mAddCharacter(stream[i], out, sizeof out, length);
    if (event == tKISS::Event::kFrame) {
      decoded.payloads.emplace_back(out, out + length);
      decoded.deliveredAt.push_back(offset + i);
    } else {
      EXPECT_EQ(length, 0);
    }
    decoded.crcErrors += event == tKISS::Event::kCrcError ? 1 : 0;
    decoded.badFrames += event == tKISS::Event::kBadFrame ? 1 : 0;
    decoded.tooLong += event == tKISS::Event::kTooLong ? 1 : 0;
  }
}

Decoded Decode(const Bytes& stream) {
  tKISS kiss;
  Decoded decoded;
  Feed(kiss, stream, decoded);
  return decoded;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

TEST(Crc16, IsXmodemOverASixteenBitLength) {
  const std::string check = "123456789";
  EXPECT_EQ(Crc16(reinterpret_cast<const uint8_t*>(check.data()), 9), 0x31C3);
  EXPECT_EQ(Crc16(nullptr, 0), 0);
  const Bytes abc = {0x61, 0x62, 0x63};
  EXPECT_EQ(Crc16(abc.data(), 3), 0x9DD6);
  // Only the low 16 bits of the length count: 0x10003 reads three bytes.
  EXPECT_EQ(Crc16(abc.data(), 0x10003), 0x9DD6);
  const Bytes marks(500, 0xFF);
  EXPECT_EQ(Crc16(marks.data(), 500), 0x6C78);
}

TEST(KissFrame, KnownPayloadsEncodeByteForByteAndDecodeAtTheirLastByte) {
  struct Case {
    const char* name;
    Bytes payload;
    Bytes frame;  // empty: checked by size and CRC below
    size_t size;
  };
  const Bytes ffs(500, 0xFF);
  const Bytes zeros(500, 0x00);
  const Case cases[] = {
      {"abc", {0x61, 0x62, 0x63}, {0xFF, 0x61, 0x62, 0x63, 0x9D, 0xD6, 0xFF}, 7},
      {"both escapes", {0xFF, 0xFE}, {0xFF, 0xFE, 0xFC, 0xFE, 0xFD, 0x0D, 0x2E, 0xFF}, 8},
      {"one byte", {0x14}, {0xFF, 0x14, 0x52, 0xB5, 0xFF}, 5},
      {"500 marks", ffs, {}, 1004},
      {"500 zeros", zeros, {}, 504},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes frame = Encode(c.payload);
    ASSERT_EQ(frame.size(), c.size);
    if (!c.frame.empty()) {
      EXPECT_EQ(frame, c.frame);
    }
    EXPECT_EQ(frame.front(), 0xFF);
    EXPECT_EQ(frame.back(), 0xFF);
    // The CRC sits just before the end mark, high byte first, here never escaped.
    uint16_t crc = Crc16(c.payload.data(), static_cast<int>(c.payload.size()));
    EXPECT_EQ(frame[frame.size() - 3], crc >> 8);
    EXPECT_EQ(frame[frame.size() - 2], crc & 0xFF);
    Decoded decoded = Decode(frame);
    ASSERT_EQ(decoded.payloads.size(), 1u);
    EXPECT_EQ(decoded.payloads[0], c.payload);
    EXPECT_EQ(decoded.deliveredAt[0], frame.size() - 1);
  }
  EXPECT_EQ(Crc16(zeros.data(), 500), 0);
}

TEST(KissFrame, TheEncoderRefusesToWritePastItsCapacity) {
  std::vector<std::string> lines;
  tNetLog log;
  log.SetSink([&](const char* line) { lines.emplace_back(line); });
  tKISS kiss(&log);
  uint8_t out[16];
  const Bytes abc = {0x61, 0x62, 0x63};
  const Bytes escapes = {0x61, 0x62, 0xFE};  // FF 61 62 FE FD crc crc FF: 8 bytes
  struct Case {
    const Bytes* payload;
    int capacity;
    bool fits;
  };
  const Case cases[] = {
      {&abc, 7, true},      {&abc, 6, false},  // the end mark is the byte too many
      {&abc, 0, false},     {&abc, -1, false},
      {&escapes, 8, true},  {&escapes, 4, false},  // the escape pair would straddle the end
      {&escapes, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    lines.clear();
    int position = -5;
    if (c.fits) {
      kiss.mEncode(c.payload->data(), 3, out, c.capacity, position);
      EXPECT_EQ(position, c.capacity);
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_THROW(kiss.mEncode(c.payload->data(), 3, out, c.capacity, position), NetError);
      EXPECT_LE(position, std::max(c.capacity, 0));
      EXPECT_EQ(lines, std::vector<std::string>{
                           "tKISS::mAddCharacter: Error adding character to packet!\n"});
    }
  }
}

TEST(KissDecoder, FindsEveryGoodFrameInDamagedStreams) {
  const Bytes abc = {0x61, 0x62, 0x63};
  const Bytes one = {0x14};
  const Bytes two = {0xFF, 0xFE};
  const Bytes frameAbc = Encode(abc);
  const Bytes frameOne = Encode(one);
  const Bytes frameTwo = Encode(two);
  Bytes changed = frameAbc;
  changed[2] ^= 0x01;
  Bytes damagedEnd = frameAbc;
  damagedEnd.back() = 0x7F;  // the first frame's end mark is lost to a bit flip
  Bytes longGarbage(1100, 0x41);
  longGarbage.insert(longGarbage.begin(), 0xFF);
  struct Case {
    const char* name;
    Bytes stream;
    std::vector<Bytes> delivered;
    int crcErrors, badFrames, tooLong;
  };
  const Case cases[] = {
      {"two marks before a frame", Join({{0xFF, 0xFF}, frameAbc}), {abc}, 0, 0, 0},
      {"a changed payload byte", changed, {}, 1, 0, 0},
      {"a changed byte, then a good frame", Join({changed, frameOne}), {one}, 1, 0, 0},
      {"FE 00 inside a frame", {0xFF, 0x61, 0xFE, 0x00, 0x62, 0x63, 0xFF}, {}, 0, 1, 0},
      {"an escape left open at the end mark", {0xFF, 0x61, 0x62, 0x63, 0xFE, 0xFF}, {}, 0, 1, 0},
      {"garbage over 1006 bytes, then a frame", Join({longGarbage, frameOne}), {one}, 0, 0, 1},
      {"bytes outside any frame", Join({{0x01, 0x02, 0xFE}, frameOne, {0x03}}), {one}, 0, 0, 0},
      {"frames sharing no marks", Join({frameAbc, frameOne, frameTwo}), {abc, one, two}, 0, 0, 0},
      // The damaged first frame swallows the second's start mark and fails its CRC; the second
      // and third frames still come through.
      {"three frames, the first end mark damaged",
       Join({damagedEnd, frameOne, frameTwo}),
       {one, two},
       1,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Decoded decoded = Decode(c.stream);
    EXPECT_EQ(decoded.payloads, c.delivered);
    EXPECT_EQ(decoded.crcErrors, c.crcErrors);
    EXPECT_EQ(decoded.badFrames, c.badFrames);
    EXPECT_EQ(decoded.tooLong, c.tooLong);
  }
}

TEST(KissDecoder, AFrameSplitOverTwoFeedsArrivesAtItsEndMark) {
  tKISS kiss;
  Decoded decoded;
  Feed(kiss, {0xFF, 0x61, 0x62}, decoded);
  EXPECT_TRUE(decoded.payloads.empty());
  Feed(kiss, {0x63, 0x9D, 0xD6, 0xFF}, decoded, 3);
  ASSERT_EQ(decoded.payloads.size(), 1u);
  EXPECT_EQ(decoded.payloads[0], (Bytes{0x61, 0x62, 0x63}));
  EXPECT_EQ(decoded.deliveredAt[0], 6u);
}

TEST(KissDecoder, APayloadLargerThanTheOutBufferIsDroppedWhole) {
  const Bytes payload(500, 0x41);
  Bytes frame = Encode(payload);
  tKISS kiss;
  uint8_t out[502];
  int length = 0;
  tKISS::Event last = tKISS::Event::kNothing;
  for (uint8_t byte : frame) {
    last = kiss.mAddCharacter(byte, out, 501, length);  // payload and CRC need 502
  }
  EXPECT_EQ(last, tKISS::Event::kTooLong);
  EXPECT_EQ(length, 0);
  for (uint8_t byte : frame) {
    last = kiss.mAddCharacter(byte, out, 502, length);
  }
  EXPECT_EQ(last, tKISS::Event::kFrame);
  EXPECT_EQ(length, 500);
}

TEST(KissProperty, RandomPayloadsRoundTripAndDamageNeverDeliversWhatWasNotSent) {
  std::mt19937 random(20240);
  std::set<Bytes> sent;
  Bytes clean, damaged;
  for (int n = 0; n < 600; ++n) {
    Bytes payload(static_cast<size_t>(std::uniform_int_distribution<>(1, 500)(random)));
    // Half the payloads are rich in marks and escapes.
    bool marks = n % 2 == 0;
    for (uint8_t& byte : payload) {
      byte = static_cast<uint8_t>(marks ? 0xFC + std::uniform_int_distribution<>(0, 3)(random)
                                        : std::uniform_int_distribution<>(0, 255)(random));
    }
    Bytes frame = Encode(payload);
    ASSERT_LE(frame.size(), 2 * payload.size() + 6);
    Decoded alone = Decode(frame);
    ASSERT_EQ(alone.payloads, std::vector<Bytes>{payload}) << n;
    sent.insert(payload);
    clean.insert(clean.end(), frame.begin(), frame.end());
  }
  Decoded all = Decode(clean);
  EXPECT_EQ(all.payloads.size(), 600u);

  // Flip bits, drop bytes and insert marks at random over the whole stream.
  for (uint8_t byte : clean) {
    int roll = std::uniform_int_distribution<>(0, 999)(random);
    if (roll < 3) {
      continue;
    }
    if (roll < 5) {
      damaged.push_back(0xFF);
    }
    damaged.push_back(roll < 8 ? static_cast<uint8_t>(byte ^ (1 << (roll % 8))) : byte);
  }
  Decoded survived = Decode(damaged);
  EXPECT_GT(survived.payloads.size(), 100u);
  EXPECT_LT(survived.payloads.size(), 600u);
  EXPECT_GT(survived.crcErrors + survived.badFrames, 0);
  for (const Bytes& payload : survived.payloads) {
    EXPECT_EQ(sent.count(payload), 1u);
  }
}

TEST(KissProperty, AnEmptyPayloadEncodesButDeliversNothing) {
  // FF 00 00 FF gathers two bytes, too few for a frame: a line never carries an empty datagram.
  Bytes frame = Encode({});
  EXPECT_EQ(frame, (Bytes{0xFF, 0x00, 0x00, 0xFF}));
  Decoded decoded = Decode(frame);
  EXPECT_TRUE(decoded.payloads.empty());
  EXPECT_EQ(decoded.crcErrors + decoded.badFrames + decoded.tooLong, 0);
}

}  // namespace
}  // namespace net

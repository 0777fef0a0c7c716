// Line frames: encoding, the decoder of the received byte stream, and the CRC.
#include "net/kiss.h"

#include "net/net_error.h"

namespace net {
namespace {

// Frames payloads for a byte stream as a mark, the escaped payload and CRC, and a closing mark.
// mEncode builds a whole frame and throws when the buffer is too small. mAddCharacter gathers
// received bytes, still escaped, until the next mark, then has Decode strip the escapes and check
// the CRC, so a frame is reported only on its closing mark. The table built here at compile time
// holds the CRC step for each byte value.
constexpr std::array<uint16_t, 256> MakeCrcTable() {
  std::array<uint16_t, 256> table{};
  for (int i = 0; i < 256; ++i) {
    uint16_t crc = static_cast<uint16_t>(i << 8);
    for (int bit = 0; bit < 8; ++bit) {
      crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    table[static_cast<size_t>(i)] = crc;
  }
  return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();
// Entry 1 starts as 0x0100; seven shifts make it 0x8000, and the eighth drops that bit and leaves
// the polynomial 0x1021.
static_assert(kCrcTable[1] == 0x1021 && kCrcTable[2] == 0x2042 && kCrcTable[3] == 0x3063);

}  // namespace

uint16_t Crc16(const uint8_t* bytes, int length) {
  uint16_t crc = 0;
  for (int i = 0; i < (length & 0xFFFF); ++i) {
    crc = static_cast<uint16_t>(kCrcTable[((crc >> 8) ^ bytes[i]) & 0xFF] ^ (crc << 8));
  }
  return crc;
}

// Never returns, and the callers rely on that to stop before they write past the buffer.
void tKISS::EncodingError() {
  if (log_ != nullptr) {
    log_->Log("tKISS::mAddCharacter: Error adding character to packet!\n");
  }
  throw NetError("frame does not fit its buffer");
}

void tKISS::mPutEscaped(uint8_t* buffer, int capacity, int& position, uint8_t byte) {
  bool escaped = byte == kMark || byte == kEscape;
  // Room for both bytes of an escape pair is checked first, so a pair is never half written.
  if (position < 0 || position + (escaped ? 2 : 1) > capacity) {
    EncodingError();
  }
  if (escaped) {
    buffer[position++] = kEscape;
    buffer[position++] = byte == kMark ? kEscapedMark : kEscapedEscape;
  } else {
    buffer[position++] = byte;
  }
}

void tKISS::mEncode(const uint8_t* payload, int length, uint8_t* out, int capacity, int& position) {
  position = 0;
  if (capacity <= 0 || length < 0) {
    EncodingError();
  }
  out[position++] = kMark;
  for (int i = 0; i < length; ++i) {
    mPutEscaped(out, capacity, position, payload[i]);
  }
  // The CRC covers the unescaped payload, but its own two bytes are escaped too, since either may
  // equal a mark.
  uint16_t crc = Crc16(payload, length);
  mPutEscaped(out, capacity, position, static_cast<uint8_t>(crc >> 8));
  mPutEscaped(out, capacity, position, static_cast<uint8_t>(crc));
  if (position >= capacity) {
    EncodingError();
  }
  out[position++] = kMark;
}

tKISS::Event tKISS::mAddCharacter(uint8_t byte, uint8_t* out, int capacity, int& outLength) {
  outLength = 0;
  if (byte == kMark) {
    // Three bytes are the least a frame can hold: one of payload and two of CRC. Shorter runs,
    // such as two marks in a row, pass silently. The same mark then opens the next frame.
    Event event = frameOpen_ && count_ >= 3 ? Decode(out, capacity, outLength) : Event::kNothing;
    frameOpen_ = true;
    count_ = 0;
    return event;
  }
  if (!frameOpen_) {
    return Event::kNothing;
  }
  if (count_ == kGatherCapacity) {
    frameOpen_ = false;  // the rest of it goes unread up to the next mark
    return Event::kTooLong;
  }
  gathered_[static_cast<size_t>(count_++)] = byte;
  return Event::kNothing;
}

tKISS::Event tKISS::Decode(uint8_t* out, int capacity, int& outLength) const {
  int given = 0;
  bool escape = false;
  for (int i = 0; i < count_; ++i) {
    uint8_t byte = gathered_[static_cast<size_t>(i)];
    if (escape) {
      if (byte != kEscapedMark && byte != kEscapedEscape) {
        return Event::kBadFrame;
      }
      byte = byte == kEscapedMark ? kMark : kEscape;
      escape = false;
    } else if (byte == kEscape) {
      escape = true;
      continue;
    }
    // The CRC passes through the output buffer as well, so a 10-byte payload needs a capacity of
    // 12.
    if (given == capacity) {
      return Event::kTooLong;
    }
    out[given++] = byte;
  }
  // An escape with nothing after it, or too few bytes for a CRC, makes the frame bad.
  if (escape || given < 2) {
    return Event::kBadFrame;
  }
  uint16_t sent = static_cast<uint16_t>(out[given - 2] << 8 | out[given - 1]);
  // On a mismatch the buffer has already been written, but outLength stays 0.
  if (sent != Crc16(out, given - 2)) {
    return Event::kCrcError;
  }
  outLength = given - 2;
  return Event::kFrame;
}

}  // namespace net

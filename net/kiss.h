// Line framing for the serial and modem transports: each datagram travels on the byte stream as
// one frame, and the received stream is cut back into datagrams, damaged frames dropped.
//
// Frame: FF, the payload escaped, the CRC's high byte escaped, its low byte escaped, FF.
// Escapes: FF is sent as FE FC and FE as FE FD; every other byte as itself, so FF occurs on the
// line only as a mark. n payload bytes take at most 2n + 6 bytes (1006 for 500).
// CRC: CRC-16/XMODEM of the payload (polynomial 0x1021, initial 0, not reflected, no final
// exclusive-or); "123456789" gives 0x31C3.
#pragma once

#include <array>
#include <cstdint>

#include "net/net_log.h"

namespace net {

// The CRC of the first `length` bytes, the length taken as a 16-bit number.
uint16_t Crc16(const uint8_t* bytes, int length);

class tKISS {
 public:
  static constexpr uint8_t kMark = 0xFF;
  static constexpr uint8_t kEscape = 0xFE;
  static constexpr uint8_t kEscapedMark = 0xFC;
  static constexpr uint8_t kEscapedEscape = 0xFD;
  // The longest frame the decoder gathers, marks excluded; anything longer is dropped.
  static constexpr int kGatherCapacity = 1006;

  // What one received byte did.
  enum class Event {
    kNothing,
    kFrame,     // a good frame ended: its payload is in the out buffer
    kCrcError,  // a frame ended whose CRC does not match
    kBadFrame,  // a frame ended with a bad escape, or too short to hold a CRC
    kTooLong,   // a frame outgrew the gathering buffer or the out buffer
  };

  // The log takes the encoder's error line; the decoder never logs, so that it may run on a
  // thread that must not touch the log.
  explicit tKISS(tNetLog* log = nullptr) : log_(log) {}

  // Takes one received byte. Every mark ends the open frame, which is decoded when it gathered at
  // least 3 bytes, and opens the next; bytes outside a frame are dropped. One lost or damaged
  // mark so costs at most the frames beside it, and the decoder never falls out of step with
  // the marks. A frame that grows too long is dropped up to the next mark. `outLength` is the
  // payload's length for kFrame, otherwise 0.
  Event mAddCharacter(uint8_t byte, uint8_t* out, int capacity, int& outLength);
  // Writes one byte escaped at `position` and moves it on by one or two. Throws NetError, after
  // the log line, when that would pass `capacity`.
  void mPutEscaped(uint8_t* buffer, int capacity, int& position, uint8_t byte);
  // Writes the whole frame from 0; `position` ends as its length. Throws NetError, after the log
  // line, for a capacity of 0 or less or a frame that does not fit.
  void mEncode(const uint8_t* payload, int length, uint8_t* out, int capacity, int& position);

 private:
  Event Decode(uint8_t* out, int capacity, int& outLength) const;
  [[noreturn]] void EncodingError();

  tNetLog* log_;
  bool frameOpen_ = false;
  int count_ = 0;
  std::array<uint8_t, kGatherCapacity> gathered_{};  // still escaped, marks excluded
};

}  // namespace net

// Byte streams of the network library: every packet is written and read in one, big-endian, as a
// chain of operations. A `tNetStream` also carries where its packet goes and how it is delivered.
//
// Reads stop at the data end, writes at the capacity; anything past them throws `NetError`, so a
// short packet can never be decoded from the bytes an earlier packet left in the buffer.
#pragma once

#include <cstdint>
#include <memory>

#include "net/istring.h"
#include "net/net_address.h"

namespace net {

class tStream {
 public:
  explicit tStream(int32_t capacity);
  virtual ~tStream() = default;
  tStream(const tStream&) = delete;
  tStream& operator=(const tStream&) = delete;

  uint8_t* mGetBuffer() { return buffer_.get(); }
  const uint8_t* mGetBuffer() const { return buffer_.get(); }
  // The next byte to read or write; for a stream being written, the packet's length.
  int32_t mGetPosition() const { return position_; }
  int32_t mGetCapacity() const { return capacity_; }
  // Position 0, data end = capacity.
  void mReset();
  // Bytes left to read.
  int32_t mRemaining() const { return dataEnd_ - position_; }
  // Copies n bytes in as the stream's data: data end n, position 0. Throws when n exceeds the
  // capacity or is negative.
  void mSetData(const uint8_t* data, int32_t n);
  // Throws outside 0..capacity.
  void mSetPosition(int32_t position);

  // Length as u16, then the bytes without a terminator; an empty string is 00 00.
  tStream& mWriteString(const iString& text);
  tStream& mWrite64(uint64_t value) { return mWriteValue(value, 8); }
  tStream& mWrite32(uint32_t value) { return mWriteValue(value, 4); }
  tStream& mWrite32(int32_t value) { return mWriteValue(static_cast<uint32_t>(value), 4); }
  tStream& mWrite16(uint16_t value) { return mWriteValue(value, 2); }
  tStream& mWrite16(int16_t value) { return mWriteValue(static_cast<uint16_t>(value), 2); }
  tStream& mWrite8(uint8_t value) { return mWriteValue(value, 1); }
  tStream& mWrite8(int8_t value) { return mWriteValue(static_cast<uint8_t>(value), 1); }

  tStream& mReadString(iString& text);
  tStream& mRead64(uint64_t& value);
  tStream& mRead32(uint32_t& value);
  tStream& mRead32(int32_t& value);
  tStream& mRead16(uint16_t& value);
  tStream& mRead16(int16_t& value);
  tStream& mRead8(uint8_t& value);
  tStream& mRead8(int8_t& value);
  tStream& mReadBytes(uint8_t* out, int32_t n);
  // The 34-byte address block: kind, length, 32 bytes. A length above 32 is a decoding error.
  tStream& mWriteAddress(const tNetAddress& address);
  tStream& mReadAddress(tNetAddress& address);
  // Widths 1, 2, 4 and 8 only; most significant byte first.
  tStream& mReadValue(uint64_t& value, int width);
  tStream& mWriteBytes(const uint8_t* bytes, int32_t n);
  tStream& mWriteValue(uint64_t value, int width);

 private:
  // Throws unless n more bytes lie between the position and `limit`.
  void Require(int64_t n, int32_t limit) const;

  std::unique_ptr<uint8_t[]> buffer_;
  int32_t dataEnd_;
  int32_t position_ = 0;
  int32_t capacity_;
};

// Every library packet fits in one stream, opcode included.
constexpr int32_t kNetStreamCapacity = 500;

// Where a received or sent piece of application data belongs.
struct tRoutingRecord {
  uint32_t dataKind = 0;  // 0 to 3, set on delivery
  uint32_t senderId = 0;
  uint32_t localSessionId = 0;
  uint32_t receiverId = 0;
  uint32_t guaranteedId = 0;
};

// Queues a stream can wait in for an acknowledgement.
enum tQueueKind : uint32_t { kQueueNone = 0, kQueueGuaranteed = 1, kQueueSequenced = 2 };

class tNetStream : public tStream {
 public:
  tNetStream() : tStream(kNetStreamCapacity) {}

  // Empty, with no destination and no delivery state left from its last packet.
  void Recycle();

  tNetAddress destination;  // for a held sequenced packet: the address it came from
  tRoutingRecord routing;
  uint16_t seq = 0;       // only the low byte is used
  uint32_t nextSend = 0;  // tick at or after which a queued packet is sent again
  int32_t sendsLeft = 0;
  uint32_t queueKind = kQueueNone;
};

}  // namespace net

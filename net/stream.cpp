// Byte streams: bounded big-endian reads and writes.
#include "net/stream.h"

#include <cstring>

#include "net/net_error.h"

namespace net {

// Keeps a fixed buffer with one position shared by reading and writing, and a data end that bounds
// the reads. The integer calls funnel into mReadValue and mWriteValue, and Require checks the room
// before bytes are touched or the position moves. To decode a packet, call mSetData first, as it
// sets the data end; a new or reset stream counts its whole capacity as data.
tStream::tStream(int32_t capacity)
    : buffer_(new uint8_t[static_cast<size_t>(capacity)]()),
      dataEnd_(capacity),
      capacity_(capacity) {}

// The bytes stay in the buffer; only the two marks go back.
void tStream::mReset() {
  position_ = 0;
  dataEnd_ = capacity_;
}

void tStream::mSetData(const uint8_t* data, int32_t n) {
  // Checked before the copy, so a refused packet leaves the old data and position as they were.
  if (n < 0 || n > capacity_) {
    throw NetError("stream: data longer than the stream");
  }
  if (n > 0) {
    std::memcpy(buffer_.get(), data, static_cast<size_t>(n));
  }
  dataEnd_ = n;
  position_ = 0;
}

void tStream::mSetPosition(int32_t position) {
  // The capacity itself is allowed, as the position of a full stream. The bound is not the data
  // end: a position beyond that is accepted, and the next read of a value throws.
  if (position < 0 || position > capacity_) {
    throw NetError("stream: position outside the stream");
  }
  position_ = position;
}

void tStream::Require(int64_t n, int32_t limit) const {
  // The sum is made in 64 bits, so a large n cannot wrap round and pass. With position 498 and
  // limit 500, 2 more bytes fit and 4 throw.
  if (n < 0 || position_ + n > limit) {
    throw NetError("stream: past the end");
  }
}

tStream& tStream::mWriteValue(uint64_t value, int width) {
  if (width != 1 && width != 2 && width != 4 && width != 8) {
    throw NetError("stream: value width");
  }
  Require(width, capacity_);
  for (int i = 0; i < width; ++i) {
    // For width 2 and value 0x1234 the shifts are 8 and 0, which writes 12 and then 34. Bits above
    // the width are dropped.
    buffer_[position_ + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
  }
  position_ += width;
  return *this;
}

tStream& tStream::mReadValue(uint64_t& value, int width) {
  if (width != 1 && width != 2 && width != 4 && width != 8) {
    throw NetError("stream: value width");
  }
  Require(width, dataEnd_);
  uint64_t read = 0;
  for (int i = 0; i < width; ++i) {
    // Bytes 12 34 give 0x12 and then 0x1234.
    read = read << 8 | buffer_[position_ + i];
  }
  position_ += width;
  value = read;
  return *this;
}

tStream& tStream::mWriteBytes(const uint8_t* bytes, int32_t n) {
  Require(n, capacity_);
  if (n > 0) {
    std::memcpy(buffer_.get() + position_, bytes, static_cast<size_t>(n));
  }
  position_ += n;
  return *this;
}

tStream& tStream::mReadBytes(uint8_t* out, int32_t n) {
  Require(n, dataEnd_);
  if (n > 0) {
    std::memcpy(out, buffer_.get() + position_, static_cast<size_t>(n));
  }
  position_ += n;
  return *this;
}

tStream& tStream::mWriteAddress(const tNetAddress& address) {
  Require(kNetAddressWireSize, capacity_);
  mWrite8(address.kind).mWrite8(address.len);
  return mWriteBytes(address.bytes.data(), static_cast<int32_t>(address.bytes.size()));
}

tStream& tStream::mReadAddress(tNetAddress& address) {
  Require(kNetAddressWireSize, dataEnd_);
  // Read into a local first, so a bad length leaves the caller's address untouched, although the
  // position has already passed the block.
  tNetAddress read;
  mRead8(read.kind).mRead8(read.len);
  mReadBytes(read.bytes.data(), static_cast<int32_t>(read.bytes.size()));
  if (read.len > read.bytes.size()) {
    throw NetError("stream: address length beyond its block");
  }
  address = read;
  return *this;
}

tStream& tStream::mWriteString(const iString& text) {
  // 0xFFFF is the most the 16-bit length in front can tell.
  if (text.Length() > 0xFFFF) {
    throw NetError("stream: string too long");
  }
  // Check the whole run first, so a string that does not fit leaves no half-written length.
  Require(2 + int64_t{text.Length()}, capacity_);
  mWrite16(static_cast<uint16_t>(text.Length()));
  return mWriteBytes(reinterpret_cast<const uint8_t*>(text.Text().data()), text.Length());
}

// When the bytes fall short of the length, text keeps its value but the position stays behind the
// two length bytes.
tStream& tStream::mReadString(iString& text) {
  uint16_t length = 0;
  mRead16(length);
  // The length is checked against the data before anything is allocated.
  Require(length, dataEnd_);
  text = iString(reinterpret_cast<const char*>(buffer_.get() + position_), length);
  position_ += length;
  return *this;
}

void tNetStream::Recycle() {
  mReset();
  destination = tNetAddress();
  routing = tRoutingRecord();
  seq = 0;
  nextSend = 0;
  sendsLeft = 0;
  queueKind = kQueueNone;
}

tStream& tStream::mRead64(uint64_t& value) { return mReadValue(value, 8); }

tStream& tStream::mRead32(uint32_t& value) {
  uint64_t read = 0;
  mReadValue(read, 4);
  value = static_cast<uint32_t>(read);
  return *this;
}

// Reads the unsigned pattern and reinterprets it: FF FF FF FF becomes -1. The narrower signed
// reads work the same way.
tStream& tStream::mRead32(int32_t& value) {
  uint32_t read = 0;
  mRead32(read);
  value = static_cast<int32_t>(read);
  return *this;
}

tStream& tStream::mRead16(uint16_t& value) {
  uint64_t read = 0;
  mReadValue(read, 2);
  value = static_cast<uint16_t>(read);
  return *this;
}

tStream& tStream::mRead16(int16_t& value) {
  uint16_t read = 0;
  mRead16(read);
  value = static_cast<int16_t>(read);
  return *this;
}

tStream& tStream::mRead8(uint8_t& value) {
  uint64_t read = 0;
  mReadValue(read, 1);
  value = static_cast<uint8_t>(read);
  return *this;
}

tStream& tStream::mRead8(int8_t& value) {
  uint8_t read = 0;
  mRead8(read);
  value = static_cast<int8_t>(read);
  return *this;
}

}  // namespace net

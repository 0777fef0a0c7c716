// The LZSS decoder: a fast path for whole groups while input and output room are plentiful, and
// a careful path that checks every item near the ends.
#include "platform/lzss.h"

#include <algorithm>
#include <cstring>

#include "os/file.h"
#include "platform/file_database_records.h"

namespace platform {
namespace {

constexpr uint32_t kRingSize = 4096;
constexpr uint32_t kRingMask = kRingSize - 1;
constexpr uint32_t kRingStart = kRingSize - 18;
constexpr size_t kInputPiece = 1024;
constexpr size_t kGroupInput = 17;    // a flag byte and eight references
constexpr size_t kGroupOutput = 144;  // eight references of 18 bytes

// The ring outlives each stream: its last 18 bytes carry over to the next one.
uint8_t ring[kRingSize];

class MemorySink {
 public:
  MemorySink(uint8_t* output, size_t limit) : out_(output), limit_(limit) {}
  bool Room(size_t n) const { return limit_ - written_ >= n; }
  void Put(uint8_t c) { out_[written_++] = c; }
  bool Finish() { return true; }
  size_t written() const { return written_; }

 private:
  uint8_t* out_;
  size_t limit_;
  size_t written_ = 0;
};

class StreamSink {
 public:
  explicit StreamSink(os::File& output) : output_(output) {}
  bool Room(size_t) const { return true; }
  void Put(uint8_t c) {
    piece_[used_++] = c;
    if (used_ == sizeof piece_) {
      Flush();
    }
  }
  bool Finish() {
    Flush();
    return ok_;
  }
  size_t written() const { return written_ + used_; }

 private:
  void Flush() {
    if (used_ > 0 && output_.Write(piece_, 1, used_) != used_) {
      ok_ = false;
    }
    written_ += used_;
    used_ = 0;
  }
  os::File& output_;
  uint8_t piece_[4096];
  size_t used_ = 0;
  size_t written_ = 0;
  bool ok_ = true;
};

template <typename Sink>
int64_t Decode(const LzssReader& read, Sink& sink, uint32_t packedLength) {
  std::memset(ring, ' ', kRingStart);
  uint32_t r = kRingStart;
  uint8_t in[kInputPiece];
  size_t pos = 0;
  size_t end = 0;
  uint32_t unread = packedLength;

  auto emit = [&](uint8_t c) {
    sink.Put(c);
    ring[r] = c;
    r = (r + 1) & kRingMask;
  };
  auto copy = [&](uint8_t b0, uint8_t b1) {
    uint32_t from = b0 | (static_cast<uint32_t>(b1 & 0xF0) << 4);
    uint32_t length = (b1 & 0x0F) + 3u;
    for (uint32_t k = 0; k < length; ++k) {
      emit(ring[(from + k) & kRingMask]);  // byte by byte: a reference may overlap its output
    }
  };

  while (true) {
    if (end - pos < kGroupInput && unread > 0) {
      std::memmove(in, in + pos, end - pos);
      end -= pos;
      pos = 0;
      size_t want = std::min<size_t>(sizeof in - end, unread);
      size_t got = read(in + end, want);
      if (got != want) {
        return -1;  // the stream ended early: what is left in the buffer is not to be trusted
      }
      end += got;
      unread -= static_cast<uint32_t>(got);
    }
    if (pos == end) {
      break;
    }
    unsigned flags = in[pos++];
    if (end - pos >= kGroupInput - 1 && sink.Room(kGroupOutput)) {
      for (int item = 0; item < 8; ++item, flags >>= 1) {
        if (flags & 1) {
          emit(in[pos++]);
        } else {
          copy(in[pos], in[pos + 1]);
          pos += 2;
        }
      }
      continue;
    }
    // Near the end of the input (everything left is buffered) or of the output room.
    for (int item = 0; item < 8 && pos < end; ++item, flags >>= 1) {
      if (flags & 1) {
        if (!sink.Room(1)) {
          return -1;
        }
        emit(in[pos++]);
      } else if (end - pos < 2) {
        pos = end;  // half a reference at the very end: the stream is over
      } else {
        if (!sink.Room((in[pos + 1] & 0x0F) + 3u)) {
          return -1;
        }
        copy(in[pos], in[pos + 1]);
        pos += 2;
      }
    }
  }
  if (!sink.Finish()) {
    return -1;
  }
  return static_cast<int64_t>(sink.written());
}

LzssReader FileReader(os::File& stream) {
  return [&stream](uint8_t* into, size_t count) { return stream.Read(into, 1, count); };
}

}  // namespace

int64_t LzssDecode(const LzssReader& read, uint8_t* output, size_t outputLimit,
                   uint32_t packedLength) {
  MemorySink sink(output, outputLimit);
  return Decode(read, sink, packedLength);
}

int64_t LzssDecode(os::File& stream, uint8_t* output, size_t outputLimit, uint32_t packedLength) {
  return LzssDecode(FileReader(stream), output, outputLimit, packedLength);
}

int64_t LzssDecodeToStream(os::File& input, os::File& output, uint32_t packedLength) {
  StreamSink sink(output);
  return Decode(FileReader(input), sink, packedLength);
}

int64_t LzssDecodeBlock(os::File& stream, uint8_t* output, size_t expected) {
  int high = stream.Getc();
  int low = stream.Getc();
  if (high < 0 || low < 0) {
    return -1;
  }
  uint32_t header = static_cast<uint32_t>(high) << 8 | static_cast<uint32_t>(low);
  if (header & 0x8000) {
    // A stored block may claim up to 32767 bytes; more than the block holds is damage.
    size_t length = header & 0x7FFF;
    if (length != expected || stream.Read(output, 1, length) != length) {
      return -1;
    }
    return static_cast<int64_t>(length);
  }
  int64_t got = LzssDecode(stream, output, expected, header);
  return got == static_cast<int64_t>(expected) ? got : -1;
}

int DbRefillBlock(DbFile* file) {
  if (file == nullptr || !file->inUse || (file->flags & kDbKindMask) != kDbKindBlocks) {
    return -1;
  }
  if (file->remaining == 0) {
    return 0;
  }
  if (file->readPointer != file->buffer + kDbBlockSize) {
    return 1;
  }
  os::File& data = file->owner->dataFile;
  uint32_t offset = file->size - file->remaining;
  size_t expected = std::min<size_t>(kDbBlockSize, file->remaining);
  file->blockOffset = -1;
  if (data.Seek(file->position, os::SeekFrom::Start) != 0 ||
      LzssDecodeBlock(data, file->buffer, expected) < 0) {
    return -1;
  }
  file->readPointer = file->buffer;
  file->position = static_cast<uint32_t>(data.Tell());
  file->blockOffset = offset;
  return 1;
}

}  // namespace platform

// LZSS decoding for packed entries of data files, and the refill of a block-packed entry's
// buffer. The coding is the classic one with a 4096-byte ring: a flag byte, read from its lowest
// bit up, says for each of the next eight items whether it is a literal byte (1) or a two-byte
// reference (0): 12 bits of ring position (b0 | (b1 & 0xF0) << 4) and a length of (b1 & 0x0F) + 3.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace os {
class File;
}

namespace platform {

struct DbFile;

// The bytes of the file that one block of a block-packed entry holds (the last block the rest).
constexpr size_t kDbBlockSize = 16384;

// Supplies packed input: copies up to `count` bytes into `into`, answers how many it gave.
using LzssReader = std::function<size_t(uint8_t* into, size_t count)>;

// Decodes one stream of `packedLength` input bytes into `output`. Before each stream ring bytes
// 0 to 4077 become spaces and writing starts at 4078; bytes 4078 to 4095 keep what the previous
// stream left there, which stored files may rely on. Decoding stops after exactly packedLength
// input bytes, also inside a group. Answers the bytes written, or -1 when the input ends early
// or the stream would write more than `outputLimit` bytes (nothing is written past the limit).
// One decoding at a time: the ring is shared.
int64_t LzssDecode(const LzssReader& read, uint8_t* output, size_t outputLimit,
                   uint32_t packedLength);
int64_t LzssDecode(os::File& stream, uint8_t* output, size_t outputLimit, uint32_t packedLength);
// The same with each byte going to `output`; -1 also when a write fails.
int64_t LzssDecodeToStream(os::File& input, os::File& output, uint32_t packedLength);

// Decodes the block at the stream's position into `output`: a big-endian 16-bit header, then with
// bit 15 set (header & 0x7FFF) stored bytes, else an LZSS stream of `header` bytes with a fresh
// ring. Answers `expected`, or -1 when the block does not yield exactly that many bytes or the
// stream ends.
int64_t LzssDecodeBlock(os::File& stream, uint8_t* output, size_t expected);

// For an open block-packed entry whose buffer is used up: decodes the next block into it.
// Answers 0 when the file has no bytes left, 1 when the block was decoded or nothing needed
// doing, -1 when the block is missing or damaged (the buffer then counts as holding nothing).
int DbRefillBlock(DbFile* file);

}  // namespace platform

// The decoder of the compressed sound format in which every effect, voice, music track and music
// tag is stored. It knows nothing of files: a reader callback supplies the compressed bytes.
//
// A stream, multi-byte fields little-endian, bits taken least significant first:
//    0  3  signature 0x032897 (bytes 97 28 03)
//    3  1  version 1
//    4  4  sample count, all channels together
//    8  2  channels (samples of the channels interleaved)
//   10  2  rate in Hz
//   12  2  levels in bits 0-3, rows in bits 4-15
//   14     the blocks, one bit stream with no alignment between blocks
// A block of rows x 2^levels words: a 4-bit table size p and a 16-bit amplitude step v, then per
// column a 5-bit band code and that column's packed values, turned into samples by an integer
// inverse transform over the levels.
#pragma once

#include <cstddef>
#include <cstdint>

namespace sound {

constexpr uint32_t kAcmSignature = 0x032897;
constexpr int kAcmVersion = 1;
constexpr size_t kAcmHeaderBytes = 14;

// Limits beyond the format's own, so that a damaged header cannot ask for a huge block or an
// endless stream: at most 2^20 words a block and 2^26 samples (about 25 minutes of stereo).
constexpr uint32_t kAcmMaxBlockWords = 1u << 20;
constexpr uint32_t kAcmMaxSamples = 1u << 26;
constexpr int kAcmMinRate = 1000;
constexpr int kAcmMaxRate = 96000;

// Answers the bytes delivered into `buffer`, at most `size`; 0 at the end of the data.
using AcmReadCallback = size_t (*)(void* user, void* buffer, size_t size);

struct AcmDecoder;

// Reads and checks the header. Null, with the three outputs 0 and *error (when given) saying
// why, for a wrong signature or version, no rows, a block or sample count over the limits,
// channels other than 1 or 2, or a rate outside 1,000 to 96,000 Hz.
AcmDecoder* AcmDecoderOpen(AcmReadCallback reader, void* user, int32_t* channels, int32_t* rate,
                           int32_t* samples, const char** error = nullptr);

// Writes whole 16-bit samples (host byte order) into `buffer`, at most bytes / 2 of them, and
// answers the bytes written. It stops at the header's sample count; input that ends early reads
// as zero bytes, which decode as silence. A block with an invalid band code ends the read with
// what was written before it, and every later read answers 0.
size_t AcmDecoderRead(AcmDecoder* decoder, void* buffer, size_t bytes);

// True once a block failed to decode.
bool AcmDecoderFailed(const AcmDecoder* decoder);

void AcmDecoderClose(AcmDecoder* decoder);

}  // namespace sound

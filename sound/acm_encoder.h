// Writing the compressed sound format (layout in acm_decoder.h): the bit writer, the header, a
// block written from its amplitude-table indexes with a chosen band code per column, and the
// lossless encoder the data builder uses, which stores every sample exactly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "sound/acm_band_codes.h"

namespace sound {

// Bits go in least significant first, bytes in order; Finish pads the last byte with zeros.
class AcmBitWriter {
 public:
  explicit AcmBitWriter(std::vector<uint8_t>* out) : out_(out) {}

  // The low `width` bits of `value`, width 0 to 24.
  void Put(uint32_t value, int width);
  void Finish();

 private:
  std::vector<uint8_t>* out_;
  uint32_t bits_ = 0;
  int count_ = 0;
};

struct AcmHeader {
  uint32_t samples = 0;  // all channels together
  int channels = 1;
  int rate = 22050;
  int levels = 0;  // 0 to 15
  int rows = 1;    // 1 to 4095
};

// The 14 header bytes.
void AppendAcmHeader(std::vector<uint8_t>* out, const AcmHeader& header);

// True when `index` can be written with `code`.
bool AcmCodeHolds(int code, int32_t index);

// One block: the table size p (0 to 15), the amplitude step v, then for each column its code
// and the indexes of its rows, taken from `indexes` (rows x columns, word r x columns + c).
// Zero pairs are used wherever two zeros meet (or a zero ends the column); packed codes fill
// their values past the last row with zeros. A code that makes the block fail is written alone.
// False, with nothing defined written, when an index does not fit its column's code.
bool WriteAcmBlock(AcmBitWriter* bits, int p, uint16_t v, std::span<const int> codes, int rows,
                   std::span<const int32_t> indexes);

// The whole stream with 0 levels (one column, no transform): each block takes the narrowest
// linear code that holds its samples, with step 1, or the zero code when silent. Samples are
// interleaved when there are two channels.
constexpr int kAcmLosslessRows = 1024;
std::vector<uint8_t> EncodeAcmLossless(std::span<const int16_t> samples, int channels, int rate);

}  // namespace sound

// Writing compressed sound streams: bits, header, blocks and the lossless encoder.
#include "sound/acm_encoder.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "sound/acm_decoder.h"

namespace sound {
namespace {

// Where a value sits in the small value sets of the escape codes, or -1.
int PositionIn(std::span<const int> values, int32_t index) {
  const auto found = std::find(values.begin(), values.end(), index);
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

bool IsLinear(int code) { return code >= kAcmCodeLinearFirst && code <= kAcmCodeLinearLast; }

// Null means the code isn't packed, so callers use the result both as the test and as the
// parameters.
const AcmPacking* PackingOf(int code) {
  switch (code) {
    case kAcmCodeT15:
      return &kAcmT15;
    case kAcmCodeT27:
      return &kAcmT27;
    case kAcmCodeT37:
      return &kAcmT37;
    default:
      return nullptr;
  }
}

// These codes spend a single 0 bit on two zeros in a row; their partners K12, K23, K34 and K44
// spend one 0 bit on each zero.
bool HasZeroPair(int code) {
  return code == kAcmCodeK13 || code == kAcmCodeK24 || code == kAcmCodeK35 || code == kAcmCodeK45;
}

// The bits of a non-zero value under an escape code, after its leading "1" (and, for the codes
// with zero pairs, the second "1").
void PutEscapedValue(AcmBitWriter* bits, int code, int32_t index) {
  // What goes out is the value's position in its table, not the value, so the index must be one
  // the code holds. WriteAcmBlock checks that with AcmCodeHolds before any bit is written.
  switch (code) {
    case kAcmCodeK13:
    case kAcmCodeK12:
      bits->Put(static_cast<uint32_t>(PositionIn(kAcmPlusMinusOne, index)), 1);
      break;
    case kAcmCodeK24:
    case kAcmCodeK23:
      bits->Put(static_cast<uint32_t>(PositionIn(kAcmTwoStep, index)), 2);
      break;
    case kAcmCodeK35:
    case kAcmCodeK34: {
      const int small = PositionIn(kAcmPlusMinusOne, index);
      // A selector bit comes first: 0 means one more bit picks from kAcmPlusMinusOne, 1 means two
      // more bits pick from kAcmThreeStep.
      bits->Put(small >= 0 ? 0 : 1, 1);
      if (small >= 0) {
        bits->Put(static_cast<uint32_t>(small), 1);
      } else {
        bits->Put(static_cast<uint32_t>(PositionIn(kAcmThreeStep, index)), 2);
      }
      break;
    }
    default:  // k45, k44
      bits->Put(static_cast<uint32_t>(PositionIn(kAcmFourStep, index)), 3);
      break;
  }
}

void WriteColumn(AcmBitWriter* bits, int code, int rows, int columns, const int32_t* column) {
  // `column` points at the column's word in row 0, and the words of a row lie side by side, so the
  // next row is `columns` words on. Rows past the end read as 0, which completes the last packed
  // group.
  auto at = [&](int row) { return row < rows ? column[static_cast<size_t>(row) * columns] : 0; };
  if (IsLinear(code)) {
    for (int row = 0; row < rows; ++row) {
      // The code is also the bit width. Adding half the range makes the value unsigned: for code
      // 8, -128 to 127 becomes 0 to 255.
      bits->Put(static_cast<uint32_t>(at(row) + (1 << (code - 1))), code);
    }
    return;
  }
  if (const AcmPacking* packing = PackingOf(code)) {
    // Each group of rows becomes one number in the packing's base, the first row as the lowest
    // digit. With base 3, offset 1 and three digits, rows -1, 0, 1 give 0 + 1 x 3 + 2 x 9 = 21.
    for (int row = 0; row < rows; row += packing->digits) {
      int value = 0;
      int scale = 1;
      for (int i = 0; i < packing->digits; ++i) {
        value += (at(row + i) + packing->offset) * scale;
        scale *= packing->base;
      }
      bits->Put(static_cast<uint32_t>(value), packing->width);
    }
    return;
  }
  // The 5-bit band code already says that all rows are zero, so no value bits follow.
  if (code == kAcmCodeZero) {
    return;
  }
  for (int row = 0; row < rows;) {
    const int32_t index = at(row);
    if (HasZeroPair(code)) {
      // A zero in the last row also takes the pair bit; the row then steps past the end and the
      // loop stops. A zero followed by a non-zero value can't pair and is written as 1, then 0.
      if (index == 0 && (row + 1 == rows || at(row + 1) == 0)) {
        bits->Put(0, 1);
        row += 2;
        continue;
      }
      bits->Put(1, 1);
    }
    if (index == 0) {
      bits->Put(0, 1);
    } else {
      bits->Put(1, 1);
      PutEscapedValue(bits, code, index);
    }
    ++row;
  }
}

}  // namespace

void AcmBitWriter::Put(uint32_t value, int width) {
  // Fewer than 8 bits are pending between calls, so a width of 24 reaches at most 31 bits and fits
  // the 32-bit store. The mask keeps higher bits of `value` from spoiling later fields. Put(5, 3)
  // then Put(2, 2) leaves 5 + 2 x 8 = 21 pending.
  bits_ |= (value & ((1u << width) - 1)) << count_;
  count_ += width;
  while (count_ >= 8) {
    out_->push_back(static_cast<uint8_t>(bits_));
    bits_ >>= 8;
    count_ -= 8;
  }
}

void AcmBitWriter::Finish() {
  // Without this call the last 1 to 7 bits would stay in the writer. The unused high bits of the
  // byte are already zero.
  if (count_ > 0) {
    out_->push_back(static_cast<uint8_t>(bits_));
  }
  bits_ = 0;
  count_ = 0;
}

void AppendAcmHeader(std::vector<uint8_t>* out, const AcmHeader& header) {
  out->push_back(static_cast<uint8_t>(kAcmSignature));
  out->push_back(static_cast<uint8_t>(kAcmSignature >> 8));
  out->push_back(static_cast<uint8_t>(kAcmSignature >> 16));
  out->push_back(static_cast<uint8_t>(kAcmVersion));
  platform::AppendLe32(out, header.samples);
  platform::AppendLe16(out, static_cast<uint16_t>(header.channels));
  platform::AppendLe16(out, static_cast<uint16_t>(header.rate));
  // Levels fill the low 4 bits and rows the 12 above, so 0 levels and 1024 rows give 0x4000. The
  // cast would cut off rows above 4095.
  platform::AppendLe16(out, static_cast<uint16_t>(header.levels | header.rows << 4));
}

// These ranges must stay in step with what WriteColumn and PutEscapedValue can express, since they
// write without checking.
bool AcmCodeHolds(int code, int32_t index) {
  if (IsLinear(code)) {
    return index >= -(1 << (code - 1)) && index < (1 << (code - 1));
  }
  if (const AcmPacking* packing = PackingOf(code)) {
    // Adding the offset must give a digit from 0 to base - 1; base 5 with offset 2 holds -2 to 2.
    return index >= -packing->offset && index < packing->base - packing->offset;
  }
  switch (code) {
    case kAcmCodeZero:
      return index == 0;
    case kAcmCodeK13:
    case kAcmCodeK12:
      // Zero is tested apart from the table because WriteColumn gives it a bit of its own and
      // never looks up its position.
      return index == 0 || PositionIn(kAcmPlusMinusOne, index) >= 0;
    case kAcmCodeK24:
    case kAcmCodeK23:
      return index == 0 || PositionIn(kAcmTwoStep, index) >= 0;
    case kAcmCodeK35:
    case kAcmCodeK34:
      return index >= -3 && index <= 3;
    case kAcmCodeK45:
    case kAcmCodeK44:
      return index >= -4 && index <= 4;
    default:
      return true;  // an invalid code carries no values
  }
}

bool WriteAcmBlock(AcmBitWriter* bits, int p, uint16_t v, std::span<const int> codes, int rows,
                   std::span<const int32_t> indexes) {
  const int columns = static_cast<int>(codes.size());
  if (indexes.size() != static_cast<size_t>(rows) * columns) {
    return false;
  }
  // Every index is checked before the first Put, so a refused block leaves the writer and its
  // output as they were.
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (!AcmCodeHolds(codes[column], indexes[static_cast<size_t>(row) * columns + column])) {
        return false;
      }
    }
  }
  bits->Put(static_cast<uint32_t>(p), 4);
  bits->Put(v, 16);
  for (int column = 0; column < columns; ++column) {
    bits->Put(static_cast<uint32_t>(codes[column]), 5);
    WriteColumn(bits, codes[column], rows, columns, indexes.data() + column);
  }
  return true;
}

std::vector<uint8_t> EncodeAcmLossless(std::span<const int16_t> samples, int channels, int rate) {
  std::vector<uint8_t> out;
  AppendAcmHeader(&out,
                  {static_cast<uint32_t>(samples.size()), channels, rate, 0, kAcmLosslessRows});
  AcmBitWriter bits(&out);
  std::vector<int32_t> block(kAcmLosslessRows);
  // The samples form a single column whatever the channel count. 1500 samples make two blocks, the
  // second with 476 samples and 548 zeros; the header's sample count keeps the padding out of the
  // decoded sound.
  for (size_t first = 0; first < samples.size(); first += kAcmLosslessRows) {
    const size_t count = std::min<size_t>(kAcmLosslessRows, samples.size() - first);
    std::fill(block.begin(), block.end(), 0);
    std::copy_n(samples.begin() + static_cast<ptrdiff_t>(first), count, block.begin());
    const auto [low, high] = std::minmax_element(block.begin(), block.end());
    int code = kAcmCodeZero;
    if (*low != 0 || *high != 0) {
      code = kAcmCodeLinearFirst;
      // Linear ranges have no gaps, so testing the lowest and highest sample covers the whole
      // block. For -100 to 200, code 8 (-128 to 127) fails and code 9 (-256 to 255) fits, which
      // makes p 8.
      while (!AcmCodeHolds(code, *low) || !AcmCodeHolds(code, *high)) {
        ++code;
      }
    }
    // With step 1 and a table of 2^(code-1) entries each side, entry k is k itself.
    const int p = code == kAcmCodeZero ? 0 : code - 1;
    const int codes[1] = {code};
    // The result can be ignored: the block has exactly kAcmLosslessRows words for its one column,
    // and the code was chosen to hold them all.
    WriteAcmBlock(&bits, p, code == kAcmCodeZero ? 0 : 1, codes, kAcmLosslessRows, block);
  }
  // One writer serves all blocks because they follow each other without alignment; padding between
  // them would shift every later field.
  bits.Finish();
  return out;
}

}  // namespace sound

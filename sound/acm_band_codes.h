// The band codes of the compressed sound format: how a block's column packs its amplitude-table
// indexes. Shared by the decoder and the encoder.
//   0        every row 0, no bits
//   3-16     linear: that many bits u a row, index u - 2^(code-1)
//   17 k13   "0" zero pair; "10" 0; "11" + 1 bit: -1, +1
//   18 k12   "0" 0; "1" + 1 bit: -1, +1
//   19 t15   5 bits: three base-3 digits, each digit - 1
//   20 k24   "0" zero pair; "10" 0; "11" + 2 bits: -2, -1, +1, +2
//   21 k23   "0" 0; "1" + 2 bits as k24
//   22 t27   7 bits: three base-5 digits, each digit - 2
//   23 k35   "0" zero pair; "10" 0; "110" + 1 bit: -1, +1; "111" + 2 bits: -3, -2, +2, +3
//   24 k34   "0" 0; "10" + 1 bit: -1, +1; "11" + 2 bits: -3, -2, +2, +3
//   26 k45   "0" zero pair; "10" 0; "11" + 3 bits: -4 .. -1, +1 .. +4
//   27 k44   "0" 0; "1" + 3 bits as k45
//   29 t37   7 bits: two base-11 digits, each digit - 5
//   1, 2, 25, 28, 30, 31: the block fails.
// Bits are read one by one in stream order, a multi-bit value as one unit, lowest bit first. A
// zero pair sets this row and the next (only this row when it is the last); packed values go to
// consecutive rows, those past the last row dropped. Packed values past the valid ones (27-31,
// 125-127, 121-127) decode as all digits 0.
#pragma once

#include <cstdint>

namespace sound {

constexpr int kAcmCodeZero = 0;
constexpr int kAcmCodeLinearFirst = 3;
constexpr int kAcmCodeLinearLast = 16;
constexpr int kAcmCodeK13 = 17;
constexpr int kAcmCodeK12 = 18;
constexpr int kAcmCodeT15 = 19;
constexpr int kAcmCodeK24 = 20;
constexpr int kAcmCodeK23 = 21;
constexpr int kAcmCodeT27 = 22;
constexpr int kAcmCodeK35 = 23;
constexpr int kAcmCodeK34 = 24;
constexpr int kAcmCodeK45 = 26;
constexpr int kAcmCodeK44 = 27;
constexpr int kAcmCodeT37 = 29;

// The values behind an escape's bits, in the order of those bits' value.
constexpr int kAcmPlusMinusOne[2] = {-1, 1};
constexpr int kAcmTwoStep[4] = {-2, -1, 1, 2};
constexpr int kAcmThreeStep[4] = {-3, -2, 2, 3};
constexpr int kAcmFourStep[8] = {-4, -3, -2, -1, 1, 2, 3, 4};

// A packed code: `digits` base-`base` digits in `width` bits, each digit the index + `offset`.
struct AcmPacking {
  int base;
  int digits;
  int width;
  int offset;
};
constexpr AcmPacking kAcmT15{3, 3, 5, 1};
constexpr AcmPacking kAcmT27{5, 3, 7, 2};
constexpr AcmPacking kAcmT37{11, 2, 7, 5};

}  // namespace sound

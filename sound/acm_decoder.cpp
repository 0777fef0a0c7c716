// The compressed sound decoder: bit reading, the band-code fill routines and the inverse transform.
#include "sound/acm_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "sound/acm_band_codes.h"

namespace sound {

// Turns a compressed sound stream, fetched through a read callback, into 16-bit samples.
// AcmDecoderOpen reads the header and sizes the buffers; AcmDecoderRead then decodes a block
// whenever the last one is used up and copies its samples out. Within a block, the bit reader
// feeds one fill routine per column, which looks up amplitudes and writes them into a grid of
// words, and InverseTransform works on that grid in place. All reads share one bit position and
// the carries pass from block to block, so blocks must be decoded in order from the start.
struct AcmDecoder {
  AcmReadCallback reader = nullptr;
  void* user = nullptr;

  std::array<uint8_t, 512> input{};
  size_t inputAt = 0;
  size_t inputLeft = 0;
  uint32_t bits = 0;  // new bytes enter above the bits held
  // Bits above this count are 0, which lets Take merge a new byte with a plain or.
  int bitCount = 0;

  int levels = 0;
  int columns = 1;
  int rows = 0;
  int blockLength = 0;
  int stepRows = 0;

  // The transform's carries, kept from block to block: the first stage's pairs are 16-bit, the
  // later stages' 32-bit, one pair per column of the stage.
  std::vector<int16_t> firstStageCarries;
  std::vector<int32_t> laterStageCarries;
  // Row after row, `columns` words each; holds amplitudes first and transformed words afterwards.
  std::vector<int32_t> block;

  // Entry k of the amplitude table is k x v in 16 bits, for k from -2^p to 2^p - 1. One table per
  // decoder, so decoders need no lock between them; it is refilled only when p or v changes,
  // which leaves the same entries as refilling it for every block.
  std::vector<int16_t> amplitudeStorage = std::vector<int16_t>(65536, 0);
  // Points at the middle of the storage, so indexes from -32768 to 32767 are valid.
  int16_t* amplitude = amplitudeStorage.data() + 32768;
  // No block has p = -1, so the first one always fills the table.
  int tableBits = -1;
  uint32_t tableStep = 0;

  uint32_t samplesLeft = 0;  // not yet decoded into a block
  size_t outputAt = 0;
  uint32_t blockSamplesLeft = 0;
  // Once set it stays set, and further reads return nothing.
  bool failed = false;
};

namespace {

uint8_t NextByte(AcmDecoder& d) {
  if (d.inputLeft == 0) {
    // The callback may deliver fewer bytes than asked for; only 0 counts as the end.
    size_t got = d.reader(d.user, d.input.data(), d.input.size());
    got = std::min(got, d.input.size());
    if (got == 0) {
      // The data ended before the sample count: what follows decodes as silence.
      d.input.fill(0);
      // Zero bits give p = 0, v = 0 and band code 0, so a block read wholly from this filler
      // cannot fail.
      got = d.input.size();
    }
    d.inputAt = 0;
    d.inputLeft = got;
  }
  --d.inputLeft;
  return d.input[d.inputAt++];
}

// n at most 24, so the bits held never pass 31.
uint32_t Take(AcmDecoder& d, int n) {
  while (d.bitCount < n) {
    d.bits |= static_cast<uint32_t>(NextByte(d)) << d.bitCount;
    d.bitCount += 8;
  }
  // With the byte 0xA7 held, taking 4 bits gives 7 and leaves 0xA for the next call.
  const uint32_t value = d.bits & ((1u << n) - 1);
  d.bits >>= n;
  d.bitCount -= n;
  return value;
}

void FillAmplitudeTable(AcmDecoder& d, int p, uint32_t v) {
  if (p == d.tableBits && v == d.tableStep) {
    return;
  }
  d.tableBits = p;
  d.tableStep = v;
  const int32_t count = 1 << p;
  for (int32_t k = 0; k < count; ++k) {
    // Products wrap to 16 bits: k = 1 with v = 40000 is stored as -25536.
    d.amplitude[k] = static_cast<int16_t>(static_cast<uint32_t>(k) * v);
  }
  // Runs one further than the loop above, since the lowest index is -2^p; with p = 0 the entries
  // are 0 and -1.
  for (int32_t k = 1; k <= count; ++k) {
    d.amplitude[-k] = static_cast<int16_t>(0u - static_cast<uint32_t>(k) * v);
  }
}

// The packed codes' digits, each entry the digits from the lowest, 4 bits apiece; codes past the
// valid ones stay 0, all digits 0.
struct PackedTable {
  std::array<uint16_t, 128> entries{};
};

constexpr PackedTable MakePackedTable(const AcmPacking& packing) {
  PackedTable table;
  int valid = 1;
  for (int i = 0; i < packing.digits; ++i) {
    valid *= packing.base;
  }
  for (int code = 0; code < valid; ++code) {
    int rest = code;
    uint16_t entry = 0;
    for (int i = 0; i < packing.digits; ++i) {
      // For base 3, code 14 has the digits 2, 1, 1 from the lowest, so its entry is 0x112. Four
      // bits are enough, as the largest digit is 10.
      entry = static_cast<uint16_t>(entry | (rest % packing.base) << (4 * i));
      rest /= packing.base;
    }
    table.entries[code] = entry;
  }
  return table;
}

constexpr PackedTable kTernary5 = MakePackedTable(kAcmT15);
constexpr PackedTable kQuinary7 = MakePackedTable(kAcmT27);
constexpr PackedTable kUndecimal7 = MakePackedTable(kAcmT37);

// Writes one column from top to bottom, stepping a whole row of words each time.
class ColumnWriter {
 public:
  ColumnWriter(AcmDecoder& d, int column) : d_(d), at_(d.block.data() + column) {}
  bool Done() const { return row_ >= d_.rows; }
  void Put(int index) {
    if (row_ < d_.rows) {
      at_[static_cast<size_t>(row_) * d_.columns] = d_.amplitude[index];
    }
    // Counts even when nothing was stored, so packed values past the last row are dropped after
    // their bits have been read.
    ++row_;
  }
  // A zero pair: this row and the next, or only this row when it is the last.
  void PutZeroPair() {
    Put(0);
    if (row_ < d_.rows) {
      Put(0);
    }
  }

 private:
  AcmDecoder& d_;
  int32_t* at_;
  int row_ = 0;
};

using FillRoutine = bool (*)(AcmDecoder&, int column);

// Makes DecodeBlock give up the block, and with it the whole stream.
bool FillInvalid(AcmDecoder&, int) { return false; }

bool FillZero(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    // The zeros have to be written, because the grid still holds the previous block's words.
    out.Put(0);
  }
  return true;
}

template <int kBits>
bool FillLinear(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    // With 3 bits, u = 5 becomes index 1 and u = 0 becomes -4. With 16 bits the indexes reach
    // exactly both ends of the table's storage.
    out.Put(static_cast<int>(Take(d, kBits)) - (1 << (kBits - 1)));
  }
  return true;
}

template <const PackedTable& kTable, const AcmPacking& kPacking>
bool FillPacked(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    const uint16_t entry = kTable.entries[Take(d, kPacking.width)];
    for (int i = 0; i < kPacking.digits; ++i) {
      // An entry of 0 is not silence: for t15 its three digits each give index -1.
      out.Put(((entry >> (4 * i)) & 0xF) - kPacking.offset);
    }
  }
  return true;
}

// "0" a zero pair, "10" a 0, "11" and kBits bits: a value of kValues.
template <const int* kValues, int kBits>
bool FillPairOrEscape(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    // For k13, the bits 0, 10, 111 fill four rows: a zero pair, a 0 and +1.
    if (Take(d, 1) == 0) {
      out.PutZeroPair();
    } else if (Take(d, 1) == 0) {
      out.Put(0);
    } else {
      out.Put(kValues[Take(d, kBits)]);
    }
  }
  return true;
}

// "0" a 0, "1" and kBits bits: a value of kValues.
template <const int* kValues, int kBits>
bool FillZeroOrEscape(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    out.Put(Take(d, 1) == 0 ? 0 : kValues[Take(d, kBits)]);
  }
  return true;
}

// Has a routine of its own because it has two escapes, a short one for -1 and +1 and a longer one
// for the larger values.
bool FillK35(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    if (Take(d, 1) == 0) {
      out.PutZeroPair();
    } else if (Take(d, 1) == 0) {
      out.Put(0);
    } else if (Take(d, 1) == 0) {
      out.Put(kAcmPlusMinusOne[Take(d, 1)]);
    } else {
      out.Put(kAcmThreeStep[Take(d, 2)]);
    }
  }
  return true;
}

// The codes of FillK35 without the zero pair, so each code fills exactly one row.
bool FillK34(AcmDecoder& d, int column) {
  for (ColumnWriter out(d, column); !out.Done();) {
    if (Take(d, 1) == 0) {
      out.Put(0);
    } else if (Take(d, 1) == 0) {
      out.Put(kAcmPlusMinusOne[Take(d, 1)]);
    } else {
      out.Put(kAcmThreeStep[Take(d, 2)]);
    }
  }
  return true;
}

// Indexed by the band code.
constexpr FillRoutine kFillRoutines[32] = {
    FillZero,
    FillInvalid,
    FillInvalid,
    FillLinear<3>,
    FillLinear<4>,
    FillLinear<5>,
    FillLinear<6>,
    FillLinear<7>,
    FillLinear<8>,
    FillLinear<9>,
    FillLinear<10>,
    FillLinear<11>,
    FillLinear<12>,
    FillLinear<13>,
    FillLinear<14>,
    FillLinear<15>,
    FillLinear<16>,
    FillPairOrEscape<kAcmPlusMinusOne, 1>,  // 17 k13
    FillZeroOrEscape<kAcmPlusMinusOne, 1>,  // 18 k12
    FillPacked<kTernary5, kAcmT15>,         // 19 t15
    FillPairOrEscape<kAcmTwoStep, 2>,       // 20 k24
    FillZeroOrEscape<kAcmTwoStep, 2>,       // 21 k23
    FillPacked<kQuinary7, kAcmT27>,         // 22 t27
    FillK35,                                // 23
    FillK34,                                // 24
    FillInvalid,
    FillPairOrEscape<kAcmFourStep, 3>,  // 26 k45
    FillZeroOrEscape<kAcmFourStep, 3>,  // 27 k44
    FillInvalid,
    FillPacked<kUndecimal7, kAcmT37>,  // 29 t37
    FillInvalid,
    FillInvalid,
};

// One stage over `count` rows of `length` words from `words`, column by column, with that
// column's carry pair. All arithmetic wraps at 32 bits.
template <typename Carry>
void Butterfly(int32_t* words, int length, int count, Carry* carries) {
  for (int i = 0; i < length; ++i) {
    uint32_t r0 = static_cast<uint32_t>(carries[2 * i]);
    uint32_t r1 = static_cast<uint32_t>(carries[2 * i + 1]);
    int32_t* w = words + i;
    // Takes rows in pairs, so `count` must be even. From carries 0, 0 the inputs 10, 3 give 10, 17
    // and leave carries 10, 3; the inputs 1, 0 after them give 17, -1.
    for (int j = 0; j < count; j += 2) {
      // Saved before the word is overwritten, since the second output and the next carry both need
      // the input.
      const uint32_t x = static_cast<uint32_t>(w[0]);
      w[0] = static_cast<int32_t>(r0 + 2 * r1 + x);
      const uint32_t y = static_cast<uint32_t>(w[length]);
      w[length] = static_cast<int32_t>(2 * x - r1 - y);
      r0 = x;
      r1 = y;
      w += 2 * length;
    }
    carries[2 * i] = static_cast<Carry>(r0);
    carries[2 * i + 1] = static_cast<Carry>(r1);
  }
}

void InverseTransform(AcmDecoder& d) {
  // A single column has no pairs to combine, and no carries were allocated for it.
  if (d.levels == 0) {
    return;
  }
  // The carries join one group of rows to the next, so the groups must run from top to bottom.
  for (int row = 0; row < d.rows; row += d.stepRows) {
    const int n = std::min(d.stepRows, d.rows - row);
    int32_t* words = d.block.data() + static_cast<size_t>(row) * d.columns;
    int length = d.columns / 2;
    int count = 2 * n;
    // The inputs here are still table amplitudes, which fit 16 bits, so the short carries lose
    // nothing.
    Butterfly(words, length, count, d.firstStageCarries.data());
    for (int k = 0; k < count; ++k) {
      // Adds 1 to the first and the middle word of each row, before the later stages spread it
      // further.
      words[k * length] = static_cast<int32_t>(static_cast<uint32_t>(words[k * length]) + 1);
    }
    int32_t* carries = d.laterStageCarries.data();
    // Length halves as count doubles, so each stage covers the same words: 8 columns and n rows go
    // through 4 x 2n, 2 x 4n and 1 x 8n.
    for (length /= 2, count *= 2; length >= 1; length /= 2, count *= 2) {
      Butterfly(words, length, count, carries);
      carries += 2 * length;
    }
  }
}

bool DecodeBlock(AcmDecoder& d) {
  const int p = static_cast<int>(Take(d, 4));
  const uint32_t v = Take(d, 16);
  FillAmplitudeTable(d, p, v);
  for (int column = 0; column < d.columns; ++column) {
    // Five bits cannot exceed the table's 32 entries. Each column's code comes directly before its
    // data, so a column must be read completely before the next.
    if (!kFillRoutines[Take(d, 5)](d, column)) {
      return false;
    }
  }
  InverseTransform(d);
  // The last block is cut to the samples that remain: 1000 samples in blocks of 512 give 512, then
  // 488.
  d.blockSamplesLeft = std::min(static_cast<uint32_t>(d.blockLength), d.samplesLeft);
  d.samplesLeft -= d.blockSamplesLeft;
  d.outputAt = 0;
  return true;
}

const char* CheckHeader(uint32_t signature, uint32_t version, uint32_t samples, uint32_t channels,
                        uint32_t rate, int levels, int rows) {
  if (signature != kAcmSignature) {
    return "no compressed sound signature";
  }
  if (version != static_cast<uint32_t>(kAcmVersion)) {
    return "unknown version";
  }
  // Blocks without samples would leave AcmDecoderRead looping without progress.
  if (rows == 0) {
    return "no rows in a block";
  }
  // At most 4095 << 15, so the shift cannot overflow 32 bits.
  if ((static_cast<uint32_t>(rows) << levels) > kAcmMaxBlockWords) {
    return "blocks too large";
  }
  if (samples > kAcmMaxSamples) {
    return "too many samples";
  }
  if (channels != 1 && channels != 2) {
    return "channels not 1 or 2";
  }
  if (rate < static_cast<uint32_t>(kAcmMinRate) || rate > static_cast<uint32_t>(kAcmMaxRate)) {
    return "rate outside 1000 to 96000 Hz";
  }
  return nullptr;
}

}  // namespace

// Already calls the reader, for the header. On failure it returns null with the three outputs at
// 0; on success the caller owns the decoder and ends it with AcmDecoderClose.
AcmDecoder* AcmDecoderOpen(AcmReadCallback reader, void* user, int32_t* channels, int32_t* rate,
                           int32_t* samples, const char** error) {
  *channels = 0;
  *rate = 0;
  *samples = 0;
  std::unique_ptr<AcmDecoder> d;
  try {
    d = std::make_unique<AcmDecoder>();
  } catch (const std::bad_alloc&) {
    if (error != nullptr) {
      *error = "out of memory";
    }
    return nullptr;
  }
  d->reader = reader;
  d->user = user;
  const uint32_t signature = Take(*d, 24);
  const uint32_t version = Take(*d, 8);
  // Read in two halves because Take is limited to 24 bits, and in two statements because the
  // operands of | have no fixed order of evaluation.
  const uint32_t countLow = Take(*d, 16);
  const uint32_t count = countLow | Take(*d, 16) << 16;
  const uint32_t channelCount = Take(*d, 16);
  const uint32_t sampleRate = Take(*d, 16);
  const int levels = static_cast<int>(Take(*d, 4));
  const int rows = static_cast<int>(Take(*d, 12));
  const char* problem =
      CheckHeader(signature, version, count, channelCount, sampleRate, levels, rows);
  if (problem == nullptr) {
    d->levels = levels;
    d->columns = 1 << levels;
    d->rows = rows;
    d->blockLength = rows << levels;
    // 32 columns give 64 - 2 = 62 rows a step; 1024 columns give 2, which is below 3, so 1.
    d->stepRows = 2048 / d->columns >= 3 ? 2048 / d->columns - 2 : 1;
    d->samplesLeft = count;
    try {
      d->block.resize(static_cast<size_t>(d->blockLength));
      if (levels > 0) {
        d->firstStageCarries.resize(static_cast<size_t>(d->columns));
        // The later stages need 2 x (columns / 4 + ... + 1) carries: for 8 columns, 4 + 2 = 6.
        d->laterStageCarries.resize(static_cast<size_t>(d->columns - 2));
      }
    } catch (const std::bad_alloc&) {
      problem = "out of memory";
    }
  }
  if (problem != nullptr) {
    if (error != nullptr) {
      *error = problem;
    }
    return nullptr;
  }
  *channels = static_cast<int32_t>(channelCount);
  *rate = static_cast<int32_t>(sampleRate);
  *samples = static_cast<int32_t>(count);
  return d.release();
}

// Returns the bytes written, fewer than asked for at the end or after a failure. An odd last byte
// is left alone: 7 bytes hold 3 samples.
size_t AcmDecoderRead(AcmDecoder* d, void* buffer, size_t bytes) {
  auto* out = static_cast<uint8_t*>(buffer);
  const size_t wanted = bytes / 2;
  size_t written = 0;
  while (written < wanted && !d->failed) {
    if (d->blockSamplesLeft == 0) {
      if (d->samplesLeft == 0) {
        break;
      }
      if (!DecodeBlock(*d)) {
        d->failed = true;
        break;
      }
    }
    const size_t n = std::min<size_t>(wanted - written, d->blockSamplesLeft);
    const int32_t* words = d->block.data() + d->outputAt;
    for (size_t i = 0; i < n; ++i) {
      // Scales the word down by 2^levels: with 5 levels, 3200 becomes 100.
      const auto sample = static_cast<int16_t>(words[i] >> d->levels);
      // Copied as bytes, so the caller's buffer needs no alignment.
      std::memcpy(out + 2 * (written + i), &sample, 2);
    }
    written += n;
    d->outputAt += n;
    d->blockSamplesLeft -= static_cast<uint32_t>(n);
  }
  return written * 2;
}

// Tells a broken block from the normal end, as both show up as a short read.
bool AcmDecoderFailed(const AcmDecoder* decoder) { return decoder->failed; }

void AcmDecoderClose(AcmDecoder* decoder) { delete decoder; }

}  // namespace sound

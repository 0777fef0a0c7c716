// The colour tables derived from a 256-colour palette: the inverse table from RGB555 colours to
// palette indexes, and the intensity, mix, multiply and blend tables. The palette module keeps one
// set; the data builder computes the same set to store it in the palette file.
#pragma once

#include <cstdint>

namespace platform {

struct ColorTableSet {
  uint8_t palette[768];          // red, green, blue per entry, 6 bits each
  uint8_t used[256];             // 1 for an entry the tables may pick
  uint8_t inverse[32768];        // red << 10 | green << 5 | blue, 5 bits each -> index
  uint8_t intensity[256 * 256];  // [colour][level]
  uint8_t mix[256 * 256];        // [a][b]
  uint8_t multiply[256 * 256];   // [a][b]
};

// A blend table: 16 rows of 256 entries.
constexpr int kColorBlendTableSize = 16 * 256;

// Makes the palette (8-bit components in, kept as component >> 2), the used mask and the inverse
// table from `palette8` (768 bytes). An entry whose byte in `exclude` (256 bytes, may be null) is
// not 0 is left out: not in use, and its colour in `tables` is left as it was. Each of the 32 x 32 x 32 cells of 8 x 8 x 8 values takes
// the entry nearest its centre; an earlier entry keeps a tie. Answers false, changing nothing,
// when the work buffer cannot be had.
bool ColorComputeInverseTable(ColorTableSet* tables, const uint8_t* palette8,
                              const uint8_t* exclude);

// The intensity, mix and multiply tables from the palette, used mask and inverse table.
void ColorComputeDerivedTables(ColorTableSet* tables);

// The blend table of `colour` (kColorBlendTableSize bytes): row 0 the identity, row k (1 to 7)
// entry i the colour k/7 of the way from i to `colour`, rows 8 to 15 each all one value: the
// colour at intensity levels 127, 146, 164, 182, 201, 219, 237 and 255.
void ColorComputeBlendTable(const ColorTableSet& tables, int colour, uint8_t* rows);

// The RGB555 value of an entry: each 6-bit component shifted right by one.
inline int ColorTableRgb555(const ColorTableSet& tables, int index) {
  const uint8_t* c = tables.palette + 3 * index;
  return (c[0] >> 1) << 10 | (c[1] >> 1) << 5 | (c[2] >> 1);
}

}  // namespace platform

// Computing the colour tables.
#include "platform/color_palette_tables.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace platform {
namespace {

constexpr int kCells = 32;

// Distance of an entry to a cell of the inverse table. Values are 8-bit; a cell holds 8 values
// of each channel and its centre is 8 x cell + 4. The distance is the squared distance to the
// centre, except that in the entry's own cell it is db^2 + dg^2 / 36 + dr^2 / 9 (integer
// divisions) for the entry's offsets d from that centre, and every cell of a channel keeps the
// same difference to the plain squared distance as the own cell. Being a sum over the three
// channels, it is kept as three per-channel tables.
class EntryDistance {
 public:
  EntryDistance(int red, int green, int blue) {
    const int value[3] = {red, green, blue};
    const int weight[3] = {9, 36, 1};  // divisors of the own cell's squared offsets
    for (int ch = 0; ch < 3; ++ch) {
      const int own = 8 * (value[ch] >> 3) + 4;
      const int offset = value[ch] - own;
      for (int c = 0; c < kCells; ++c) {
        const int d = 8 * c + 4 - value[ch];
        // Never negative: no cell centre is nearer to a value than its own cell's.
        part_[ch][c] = static_cast<uint32_t>(d * d - offset * offset + offset * offset / weight[ch]);
      }
    }
  }
  // The distance's share from one channel's cell.
  uint32_t Part(int ch, int cell) const { return part_[ch][cell]; }
  // The smallest share a channel can give.
  uint32_t LeastPart(int ch) const { return *std::min_element(part_[ch], part_[ch] + kCells); }

 private:
  uint32_t part_[3][kCells];
};

// Identical 8-bit colours are at the same distance from every cell, so of such entries only the
// first can ever take a cell.
bool RepeatsAnEarlierEntry(const uint8_t* palette8, const uint8_t* exclude, int index) {
  const uint8_t* c = palette8 + 3 * index;
  for (int i = 0; i < index; ++i) {
    if ((exclude == nullptr || exclude[i] == 0) && std::memcmp(palette8 + 3 * i, c, 3) == 0) {
      return true;
    }
  }
  return false;
}

int Channel(const ColorTableSet& t, int index, int ch) { return t.palette[3 * index + ch] >> 1; }

int Inverse(const ColorTableSet& t, int red, int green, int blue) {
  return t.inverse[red << 10 | green << 5 | blue];
}

}  // namespace

bool ColorComputeInverseTable(ColorTableSet* tables, const uint8_t* palette8,
                              const uint8_t* exclude) {
  // The distance of every cell to the entry that holds it, and the largest of these along each
  // line of 32 cells of one red and green.
  std::unique_ptr<uint32_t[]> distances(new (std::nothrow) uint32_t[32768 + kCells * kCells]);
  if (distances == nullptr) {
    return false;
  }
  uint32_t* const lineWorst = distances.get() + 32768;
  std::fill_n(distances.get(), 32768 + kCells * kCells, 0xFFFFFFFFu);
  std::memset(tables->inverse, 0, sizeof tables->inverse);
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = palette8 + 3 * i;
    uint8_t* entry = tables->palette + 3 * i;
    if (exclude != nullptr && exclude[i] != 0) {
      tables->used[i] = 0;  // its colour stays as it was: it is only never picked
      continue;
    }
    tables->used[i] = 1;
    for (int ch = 0; ch < 3; ++ch) {
      entry[ch] = static_cast<uint8_t>(c[ch] >> 2);
    }
    if (RepeatsAnEarlierEntry(palette8, exclude, i)) {
      continue;
    }
    // Every cell the entry is nearer to than its holder is taken, whatever the shape of the
    // region: stopping a scan where the entry stops winning would miss cells wherever that region
    // is thinner than a cell. A line is passed over only when the entry's nearest possible
    // distance on it is no better than the line's worst; a tie keeps the earlier entry.
    const EntryDistance distance(c[0], c[1], c[2]);
    const uint32_t leastBlue = distance.LeastPart(2);
    for (int red = 0; red < kCells; ++red) {
      for (int green = 0; green < kCells; ++green) {
        const int line = red * kCells + green;
        const uint32_t base = distance.Part(0, red) + distance.Part(1, green);
        if (base + leastBlue >= lineWorst[line]) {
          continue;
        }
        uint32_t* held = distances.get() + line * kCells;
        uint8_t* holder = tables->inverse + line * kCells;
        uint32_t worst = 0;
        for (int blue = 0; blue < kCells; ++blue) {
          const uint32_t d = base + distance.Part(2, blue);
          if (d < held[blue]) {
            held[blue] = d;
            holder[blue] = static_cast<uint8_t>(i);
          }
          worst = std::max(worst, held[blue]);
        }
        lineWorst[line] = worst;
      }
    }
  }
  return true;
}

void ColorComputeDerivedTables(ColorTableSet* t) {
  for (int c = 0; c < 256; ++c) {
    uint8_t* row = t->intensity + 256 * c;
    if (t->used[c] == 0) {
      std::memset(row, 0, 256);
      continue;
    }
    int ch[3];
    for (int k = 0; k < 3; ++k) {
      ch[k] = Channel(*t, c, k);
    }
    for (int level = 0; level < 256; ++level) {
      int out[3];
      for (int k = 0; k < 3; ++k) {
        out[k] = level < 128 ? ch[k] * level / 128 : ch[k] + (31 - ch[k]) * (level - 128) / 128;
      }
      row[level] = static_cast<uint8_t>(Inverse(*t, out[0], out[1], out[2]));
    }
  }
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const int at = 256 * a + b;
      if (t->used[a] == 0 || t->used[b] == 0) {
        const auto either = static_cast<uint8_t>(t->used[a] == 0 && t->used[b] != 0 ? b : a);
        t->mix[at] = either;
        t->multiply[at] = either;
        continue;
      }
      int sum[3];
      int product[3];
      for (int k = 0; k < 3; ++k) {
        sum[k] = Channel(*t, a, k) + Channel(*t, b, k);
        product[k] = Channel(*t, a, k) * Channel(*t, b, k) / 32;
      }
      t->multiply[at] = static_cast<uint8_t>(Inverse(*t, product[0], product[1], product[2]));
      const int most = std::max({sum[0], sum[1], sum[2]});
      if (most <= 31) {
        t->mix[at] = static_cast<uint8_t>(Inverse(*t, sum[0], sum[1], sum[2]));
        continue;
      }
      // What overflows comes back as a brightening toward white.
      const int over = most - 31;
      const int lowered = Inverse(*t, std::max(sum[0] - over, 0), std::max(sum[1] - over, 0),
                                  std::max(sum[2] - over, 0));
      t->mix[at] = t->intensity[256 * lowered + 128 + over];
    }
  }
}

void ColorComputeBlendTable(const ColorTableSet& t, int colour, uint8_t* rows) {
  for (int i = 0; i < 256; ++i) {
    rows[i] = static_cast<uint8_t>(i);
  }
  for (int k = 1; k <= 7; ++k) {
    for (int i = 0; i < 256; ++i) {
      int out[3];
      for (int ch = 0; ch < 3; ++ch) {
        out[ch] = (k * Channel(t, colour, ch) + (7 - k) * Channel(t, i, ch)) / 7;
      }
      rows[256 * k + i] = static_cast<uint8_t>(Inverse(t, out[0], out[1], out[2]));
    }
  }
  for (int k = 0; k <= 7; ++k) {
    const int level = ((k * 65536) / 7 + 65535) >> 9;
    std::memset(rows + 256 * (8 + k), t.intensity[256 * colour + level], 256);
  }
}

}  // namespace platform

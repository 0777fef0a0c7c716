// Reachable squares of a cost map.
#include "game/paths/path_fill.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "game/paths/path_cost_map.h"

namespace game {

PathFill::PathFill(world::ByteGrid& costs)
    : QORFloodFill(0, 0, costs.Width(), costs.Height(), true), costs_(costs) {}

namespace {

// Passable (a cost) and not reached yet.
bool Fillable(uint8_t cell) { return (cell & kPathCostBits) != 0 && (cell & kPathReached) == 0; }

// Eight cells at once: bit 7 of each byte of the answer is set when that cell is fillable. A
// cost (at most 15) plus 0x7F reaches bit 7 exactly when it is not 0, carrying into no other
// byte; shifted left by 2, each byte's reached bit lands on its own bit 7.
constexpr uint64_t kLowBits = 0x0F0F0F0F0F0F0F0Full;
constexpr uint64_t kHighBits = 0x8080808080808080ull;
static_assert(kPathCostBits == 0x0F && kPathReached == 0x20);

uint64_t FillableBits(const uint8_t* cells) {
  uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  return ((word & kLowBits) + (kHighBits - 0x0101010101010101ull)) & ~(word << 2) & kHighBits;
}

// The first y' in [y, limit) whose cell is fillable (or, with `fillable` false, is not); limit
// when there is none. A reach of open ground or of filled squares is passed eight cells a step.
int ScanColumn(const uint8_t* column, int y, int limit, bool fillable) {
  if constexpr (std::endian::native == std::endian::little) {
    for (; y + 8 <= limit; y += 8) {
      const uint64_t bits = FillableBits(column + y) ^ (fillable ? 0 : kHighBits);
      if (bits != 0) {
        return y + std::countr_zero(bits) / 8;
      }
    }
  }
  while (y < limit && Fillable(column[y]) != fillable) ++y;
  return y;
}

}  // namespace

// The fill keeps within the map, so each column is read directly.
uint8_t* PathFill::Column(int x) {
  return costs_.Data() + static_cast<size_t>(x) * costs_.Height();
}

int PathFill::SpanStart(int x, int y, int limit) {
  const uint8_t* column = Column(x);
  while (y > limit && Fillable(column[y - 1])) --y;
  return y;
}

int PathFill::SpanEnd(int x, int y, int limit) { return ScanColumn(Column(x), y, limit, false); }

int PathFill::SkipBlocked(int x, int y, int limit) { return ScanColumn(Column(x), y, limit, true); }

void PathFill::MarkSpan(int x, int y0, int y1) {
  uint8_t* column = Column(x);
  for (int y = y0; y < y1; ++y) {
    column[y] |= kPathReached;
  }
}

}  // namespace game

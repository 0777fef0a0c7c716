// The ring search.
#include "world/ring_search.h"

#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/move_cost.h"
#include "world/unit.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace world {
namespace {

// A side's step, in the order the sides are walked: east, south, west, north.
constexpr int kSideStepX[4] = {1, 0, -1, 0};
constexpr int kSideStepY[4] = {0, 1, 0, -1};

struct RingSearch {
  int type;
  UNITINFO* unit;
  int team;  // whose knowledge judges an enterable square
  int mode;

  bool Passes(int x, int y) const {
    if (mode == kRingSearchEnterable) {
      return GetSquareMoveCost(type, team, x, y, kMoveEveryTeamBlocks) != 0;
    }
    const UnitValues* values = unit != nullptr ? unit->BaseValues() : nullptr;
    return values != nullptr && FindAttackTargetAtSquare(unit, x, y, false) != nullptr &&
           IsSquareInRange(unit, x, y, values->range);
  }
};

// Tests the `length` squares of one side from (x, y) on; true on the first that passes, (x, y)
// then on it. Otherwise (x, y) ends one step past the side.
bool SearchRingSide(const RingSearch& search, int side, int length, int16_t& x, int16_t& y) {
  for (int step = 0; step < length; ++step) {
    if (IsMapSquare(x, y) && search.Passes(x, y)) {
      return true;
    }
    x = static_cast<int16_t>(x + kSideStepX[side]);
    y = static_cast<int16_t>(y + kSideStepY[side]);
  }
  return false;
}

int SearchRings(const RingSearch& search, int16_t& x, int16_t& y, int rings, int size) {
  int length = size + 2;
  for (int ring = 1; ring <= rings; ++ring) {
    --x;
    --y;
    for (int side = 0; side < 4; ++side) {
      if (SearchRingSide(search, side, length, x, y)) {
        return 1;
      }
    }
    length += 2;
  }
  return 0;
}

}  // namespace

int SearchRingsAroundSquare(int type, UNITINFO* unit, int16_t& x, int16_t& y, int rings, int size,
                            int mode) {
  return SearchRings({type, unit, unit != nullptr ? unit->team : kNeutralTeam, mode}, x, y, rings,
                     size);
}

int SearchRingsForTeam(int type, int team, int16_t& x, int16_t& y, int rings, int size) {
  return SearchRings({type, nullptr, team, kRingSearchEnterable}, x, y, rings, size);
}

std::vector<Point> RingSquaresFromWest(int x, int y, int size, int ring) {
  const int left = x - ring;
  const int top = y - ring;
  const int right = x + size - 1 + ring;
  const int bottom = y + size - 1 + ring;
  std::vector<Point> squares;
  squares.reserve(static_cast<size_t>(4 * (right - left)));
  const auto add = [&squares](int sx, int sy) { squares.push_back({static_cast<int16_t>(sx), static_cast<int16_t>(sy)}); };
  for (int sy = bottom - 1; sy >= top; --sy) {
    add(left, sy);
  }
  for (int sx = left + 1; sx <= right; ++sx) {
    add(sx, top);
  }
  for (int sy = top + 1; sy <= bottom; ++sy) {
    add(right, sy);
  }
  for (int sx = right - 1; sx >= left; --sx) {
    add(sx, bottom);
  }
  return squares;
}

}  // namespace world

// Rect::Intersect.
#include "screen/rect.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace screen {

namespace {

[[maybe_unused]] bool FitsSixteenBits(const Rect& r) {
  constexpr int32_t low = std::numeric_limits<int16_t>::min();
  constexpr int32_t high = std::numeric_limits<int16_t>::max();
  return r.left >= low && r.top >= low && r.right <= high && r.bottom <= high;
}

}  // namespace

bool Rect::Intersect(const Rect& a, const Rect& b) {
  // The results are kept as 16-bit values, as the game's drawing always held them (map pixels
  // stay below 7,168); a rectangle beyond that range is a caller's fault.
  assert(FitsSixteenBits(a) && FitsSixteenBits(b));
  const auto l = static_cast<int16_t>(std::max(a.left, b.left));
  const auto t = static_cast<int16_t>(std::max(a.top, b.top));
  const auto r = static_cast<int16_t>(std::min(a.right, b.right));
  const auto bottomEdge = static_cast<int16_t>(std::min(a.bottom, b.bottom));
  if (l >= r || t >= bottomEdge) {
    return false;
  }
  *this = {l, t, r, bottomEdge};
  return true;
}

}  // namespace screen

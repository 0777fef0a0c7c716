// Rect::Intersect.
#include "screen/rect.h"

#include <algorithm>

namespace screen {

bool Rect::Intersect(const Rect& a, const Rect& b) {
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

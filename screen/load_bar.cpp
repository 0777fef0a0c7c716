// The loading bar's column rule.
#include "core/loading_bar.h"

#include <algorithm>

namespace core {

int LoadBarColumns(int percent) {
  constexpr int kFullAtPercent = 75;
  const int clamped = std::clamp(percent, 0, 100);
  return std::min(clamped * kLoadBarMinimapSize / kFullAtPercent, kLoadBarMinimapSize);
}

}  // namespace core

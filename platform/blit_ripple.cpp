// The ripple kernels.
#include "platform/blit_ripple.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// Starting values for the running minimums in RippleStep: the first moved pixel replaces them. If
// none moves, left 32767 stays beyond right 0, so later loops over the rectangle run zero times.
constexpr int32_t kEmptyLeft = 32767;
constexpr int32_t kEmptyTop = 32767;

bool Usable(const RippleArea& area) {
  return area.active != nullptr && area.selector != nullptr && area.heights != nullptr &&
         area.dampingShift != nullptr && area.width > 0 && area.height > 0 &&
         area.stride >= area.width + 2;
}

// The rectangle kept inside the area's pixels; empty when it lies outside.
Rect Inside(const RippleArea& area, Rect r) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  // Right and bottom are inclusive, so the last pixel is width - 1. Staying inside keeps the zero
  // border unwritten while neighbour reads may still reach it.
  r.right = std::min(r.right, area.width - 1);
  r.bottom = std::min(r.bottom, area.height - 1);
  return r;
}

int16_t* NewHeights(const RippleArea& area) {
  return area.heights + static_cast<size_t>(*area.selector != 0 ? area.distance : 0);
}

}  // namespace

void RippleStep(const RippleArea& area) {
  if (!Usable(area)) {
    return;
  }
  Rect& active = *area.active;
  // A height depends on its eight neighbours, so motion spreads at most one pixel per step. This
  // must be taken before the reset below.
  const Rect work =
      Inside(area, {active.left - 1, active.top - 1, active.right + 1, active.bottom + 1});
  active = {kEmptyLeft, kEmptyTop, 0, 0};

  int16_t* next = NewHeights(area);
  const int16_t* current =
      area.heights + static_cast<size_t>(*area.selector != 0 ? 0 : area.distance);
  // Shifting a 32-bit int by 32 or more is undefined.
  const int shift = std::min<int>(*area.dampingShift, 31);
  const ptrdiff_t stride = area.stride;
  for (int y = work.top; y <= work.bottom; ++y) {
    for (int x = work.left; x <= work.right; ++x) {
      if (area.mask != nullptr && area.mask[static_cast<size_t>(y) * area.width + x] == 0) {
        continue;
      }
      const ptrdiff_t i = (y + 1) * stride + x + 1;
      const int sum = current[i - stride - 1] + current[i - stride] + current[i - stride + 1] +
                      current[i - 1] + current[i + 1] + current[i + stride - 1] +
                      current[i + stride] + current[i + stride + 1];
      // Until overwritten, next holds the heights from two steps back. With sum 400, next 20 and
      // shift 3, 100 - 20 = 80, then damping takes 10 and leaves 70.
      int result = (sum >> 2) - next[i];
      result -= result >> shift;
      // A pixel that has just come to rest still counts as moved, so it is redrawn without its old
      // displacement.
      if (current[i] != 0 || next[i] != 0 || result != 0) {
        next[i] = static_cast<int16_t>(result);
        active.left = std::min(active.left, x);
        active.right = std::max(active.right, x);
        active.top = std::min(active.top, y);
        active.bottom = y;
      }
    }
  }
}

void RippleRender(const RippleArea& area) {
  if (!Usable(area) || area.output1 == nullptr || area.source1 == nullptr ||
      (area.output2 != nullptr && area.source2 == nullptr) || area.pixelCount == 0) {
    return;
  }
  // Reads the buffer RippleStep wrote, provided the selector has not changed since.
  const Rect r = Inside(area, *area.active);
  const int16_t* heights = NewHeights(area);
  const ptrdiff_t stride = area.stride;
  const int64_t lastIndex = static_cast<int64_t>(area.pixelCount) - 1;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      const size_t pixel = static_cast<size_t>(y) * area.width + x;
      if (area.mask != nullptr && area.mask[pixel] == 0) {
        continue;
      }
      const ptrdiff_t i = (y + 1) * stride + x + 1;
      const int h = heights[i];
      // With h 40, right neighbour 16, lower neighbour 24 and width 100, this is 3 + 2 x 100 = 203
      // pixels ahead.
      const int64_t displacement =
          ((h - heights[i + 1]) >> 3) +
          static_cast<int64_t>((h - heights[i + stride]) >> 3) * area.width;
      // Only the linear index is held in range, so a sideways shift may run into an adjacent row.
      const auto source = static_cast<size_t>(
          std::clamp(static_cast<int64_t>(pixel) + displacement, int64_t{0}, lastIndex));
      const size_t out = static_cast<size_t>(y) * area.outputPitch + x;
      area.output1[out] = area.source1[source];
      if (area.output2 != nullptr) {
        area.output2[out] = area.source2[source];
      }
    }
  }
}

}  // namespace platform

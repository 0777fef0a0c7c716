// WritableSize.
#include "screen/window_rect.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/window_manager.h"

namespace screen {

// Finds how many columns and rows a drawing routine may write by locating the target's pixel
// pointer in its window's buffer, or from the rectangle alone.
TargetSize WritableSize(const WindowRect& target) {
  if (target.pixels == nullptr) {
    return {0, 0};
  }
  const uint16_t* buffer = platform::WindowGetBuffer(target.window);
  const int width = platform::WindowGetWidth(target.window);
  const int height = platform::WindowGetHeight(target.window);
  if (buffer != nullptr && width > 0 && height > 0 && target.pitch == width) {
    // Compared as addresses: the pixels need not lie in this buffer at all.
    const auto at = reinterpret_cast<uintptr_t>(target.pixels);
    const auto start = reinterpret_cast<uintptr_t>(buffer);
    const size_t pixels = static_cast<size_t>(width) * height;
    // The order test comes first because the unsigned difference would wrap for a lower address.
    if (at >= start && (at - start) / sizeof(uint16_t) < pixels) {
      // In a 640 x 480 buffer, offset 1290 is column 10 of row 2, leaving 630 columns and 478
      // rows.
      const size_t offset = (at - start) / sizeof(uint16_t);
      return {width - static_cast<int>(offset % width), height - static_cast<int>(offset / width)};
    }
  }
  return {std::max(target.right - target.left + 1, 0), std::max(target.bottom - target.top + 1, 0)};
}

}  // namespace screen

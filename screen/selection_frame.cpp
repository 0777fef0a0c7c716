// DrawSelectionFrame.
#include "screen/selection_frame.h"

#include <algorithm>
#include <cstddef>

namespace screen {

// Plots the box's edges pixel by pixel, testing each against the writable size, so a box partly
// off the target loses just the pixels outside it.
void DrawSelectionFrame(const WindowRect& target, const Rect& box, uint16_t colour) {
  const TargetSize size = WritableSize(target);
  auto plot = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < size.width && y < size.height) {
      target.pixels[static_cast<ptrdiff_t>(y) * target.pitch + x] = colour;
    }
  };
  // Both ends are inclusive: left 2 and right 5 give four columns.
  for (int x = box.left; x <= box.right; ++x) {
    plot(x, box.top);
    plot(x, box.bottom);
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    plot(box.left, y);
    plot(box.right, y);
  }
}

}  // namespace screen

// The block progress bar.
#include "uninstaller/ui/progress_bar.h"

#include <algorithm>

namespace uninstaller::ui {

// Draws a position from 0 to 100 as a row of blocks in a sunken frame, invalidating only when the
// clamped value changes.
ProgressBar::ProgressBar(Control* parent, const Rect& bounds) : Control(parent) { SetBounds(bounds); }

void ProgressBar::SetPosition(int position) {
  position = std::clamp(position, 0, 100);
  if (position != position_) {
    position_ = position;
    Invalidate();
  }
}

void ProgressBar::Paint(Canvas& canvas) {
  const Rect& b = bounds();
  canvas.Fill({0, 0, b.width, b.height}, kColorFace);
  canvas.HorizontalLine(0, 0, b.width, kColorShadow);
  canvas.VerticalLine(0, 0, b.height, kColorShadow);
  canvas.HorizontalLine(0, b.height - 1, b.width, kColorLight);
  canvas.VerticalLine(b.width - 1, 0, b.height, kColorLight);
  int inner = b.width - 4;
  int filled = inner * position_ / 100;
  int block = std::max(2, (b.height - 4) * 2 / 3);
  // A block that starts below filled is drawn whole unless the inner edge cuts it: at height 20
  // and filled 50, blocks 10 wide start every 12 pixels, the last running from 48 to 58.
  for (int x = 0; x < filled; x += block + 2) {
    canvas.Fill({2 + x, 2, std::min(block, inner - x), b.height - 4}, kColorSelection);
  }
}

}  // namespace uninstaller::ui

// A plain rectangle of 16-bit pixels with its place in a drawing target, grabbed from the target
// and drawn back to it (the background under a widget, kept to be restored).
#pragma once

#include <cstdint>
#include <vector>

#include "screen/window_rect.h"

namespace screen {

class ImageBuffer {
 public:
  ImageBuffer(int x, int y, int width, int height);

  // Copies the image's rectangle out of the target, and back into it. Both keep to the target's
  // pixels: the part of the rectangle outside the target is left alone.
  void Grab(const WindowRect& target);
  void Draw(const WindowRect& target) const;

 private:
  template <typename Copy>
  void ForEachRow(const WindowRect& target, Copy copy) const;

  int x_;
  int y_;
  int width_;
  int height_;
  std::vector<uint16_t> pixels_;
};

}  // namespace screen

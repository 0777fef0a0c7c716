// ImageBuffer.
#include "screen/image_buffer.h"

#include <algorithm>
#include <cstddef>

namespace screen {

ImageBuffer::ImageBuffer(int x, int y, int width, int height)
    : x_(x),
      y_(y),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_) {}

// Calls copy(image row, target row, pixel count) for each row of the image inside the target.
template <typename Copy>
void ImageBuffer::ForEachRow(const WindowRect& target, Copy copy) const {
  if (target.pixels == nullptr) {
    return;
  }
  const int left = std::max(x_, 0);
  const int right = std::min(x_ + width_, target.Width());
  const int top = std::max(y_, 0);
  const int bottom = std::min(y_ + height_, target.Height());
  if (left >= right) {
    return;
  }
  for (int y = top; y < bottom; ++y) {
    const size_t image = static_cast<size_t>(y - y_) * width_ + static_cast<size_t>(left - x_);
    copy(image, target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + left, right - left);
  }
}

void ImageBuffer::Grab(const WindowRect& target) {
  ForEachRow(target, [this](size_t image, const uint16_t* at, int count) {
    std::copy_n(at, count, pixels_.begin() + static_cast<ptrdiff_t>(image));
  });
}

void ImageBuffer::Draw(const WindowRect& target) const {
  ForEachRow(target, [this](size_t image, uint16_t* at, int count) {
    std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(image), count, at);
  });
}

}  // namespace screen

// ImageBuffer.
#include "screen/image_buffer.h"

#include <algorithm>
#include <cstddef>

#include "core/resources.h"
#include "platform/screen.h"
#include "screen/indexed_pixels.h"
#include "screen/rle_image.h"

namespace screen {

// Moves rectangles of 16-bit pixels between a row-packed buffer and a drawing target. Grab and the
// draw calls all pass through ForEachRow, which cuts the rectangle to the image and the target and
// hands over row spans, so the copy callbacks need no bounds checks. The two factories size an
// image first and then fill it, one through a colour table and one by run-length decoding;
// CopyFrom works between two images without a target.
ImageBuffer::ImageBuffer(int x, int y, int width, int height)
    : x_(x),
      y_(y),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_) {}

std::unique_ptr<ImageBuffer> ImageBuffer::FromSprite(int id, int x, int y) {
  const core::ResourcePicture* sprite = core::GetResourcePicture(id);
  if (sprite == nullptr) {
    return nullptr;
  }
  // Each axis is tested by itself, so one coordinate can be given while the other comes from the
  // hot spot.
  auto image = std::make_unique<ImageBuffer>((x & kUseHotSpot) != 0 ? sprite->hotX : x,
                                             (y & kUseHotSpot) != 0 ? sprite->hotY : y,
                                             sprite->width, sprite->height);
  ConvertIndexedPixels(sprite->pixels.data(), image->pixels(), sprite->colors, image->pixels_.size());
  return image;
}

std::unique_ptr<ImageBuffer> ImageBuffer::FromRleImage(const uint8_t* picture, size_t size, int x,
                                                      int y, int width, int height) {
  auto image = std::make_unique<ImageBuffer>(x, y, width, height);
  core::PixelMasks masks;
  platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
  // The clamped sizes are passed, not the arguments, so the decoder gets the size the buffer
  // really has.
  if (!DecodeRleRect(picture, size, masks, image->pixels(), x, y, image->width_, image->height_)) {
    return nullptr;
  }
  return image;
}

void ImageBuffer::Clear() { std::fill(pixels_.begin(), pixels_.end(), 0); }

template <typename Copy>
void ImageBuffer::ForEachRow(const WindowRect& target, int x, int y, const Rect& part,
                             Copy copy) const {
  const TargetSize size = WritableSize(target);
  const int partLeft = std::max(part.left, 0);
  const int partTop = std::max(part.top, 0);
  const int partRight = std::min(part.right, width_);
  const int partBottom = std::min(part.bottom, height_);
  // Example: an image 10 wide at x = -3 on a target 8 wide gives left 0 and right 7, so 7 pixels
  // are copied, starting at image column 0 - (-3) = 3.
  const int left = std::max(x + partLeft, 0);
  const int right = std::min(x + partRight, size.width);
  const int top = std::max(y + partTop, 0);
  const int bottom = std::min(y + partBottom, size.height);
  // Without this test a negative count would reach copy; an empty row range just runs the loop
  // zero times.
  if (left >= right) {
    return;
  }
  for (int row = top; row < bottom; ++row) {
    const size_t image = static_cast<size_t>(row - y) * width_ + static_cast<size_t>(left - x);
    copy(image, target.pixels + static_cast<ptrdiff_t>(row) * target.pitch + left, right - left);
  }
}

void ImageBuffer::Grab(const WindowRect& target) {
  ForEachRow(target, x_, y_, {0, 0, width_, height_}, [this](size_t image, const uint16_t* at, int count) {
    std::copy_n(at, count, pixels_.begin() + static_cast<ptrdiff_t>(image));
  });
}

void ImageBuffer::Draw(const WindowRect& target) const { DrawAt(target, x_, y_); }

void ImageBuffer::DrawAt(const WindowRect& target, int x, int y) const {
  DrawPart(target, x, y, {0, 0, width_, height_});
}

void ImageBuffer::DrawPart(const WindowRect& target, const Rect& part) const {
  DrawPart(target, x_, y_, part);
}

void ImageBuffer::DrawPart(const WindowRect& target, int x, int y, const Rect& part) const {
  ForEachRow(target, x, y, part, [this](size_t image, uint16_t* at, int count) {
    std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(image), count, at);
  });
}

void ImageBuffer::CopyFrom(const ImageBuffer& other, bool keyed) {
  if (other.pixels_.empty()) {
    return;
  }
  const int width = std::min(width_, other.width_);
  const int height = std::min(height_, other.height_);
  // This reads the first pixel even when not keyed, hence the early return for an empty image.
  const uint16_t key = other.pixels_[0];
  for (int row = 0; row < height; ++row) {
    // Each side steps by its own width, since the images may differ in size.
    const uint16_t* from = other.pixels() + static_cast<ptrdiff_t>(row) * other.width_;
    uint16_t* to = pixels() + static_cast<ptrdiff_t>(row) * width_;
    for (int column = 0; column < width; ++column) {
      if (!keyed || from[column] != key) {
        to[column] = from[column];
      }
    }
  }
}

}  // namespace screen

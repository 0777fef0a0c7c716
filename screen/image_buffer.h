// A plain rectangle of 16-bit pixels with its place in a drawing target: grabbed from the target
// and drawn back to it (the background under a widget), made from a sprite or a part of a
// run-length picture (a button's faces), copied and laid over other images.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "screen/rect.h"
#include "screen/window_rect.h"

namespace screen {

// A position with this bit set stands for the sprite's own hot-spot coordinate.
constexpr int kUseHotSpot = 0x8000;

class ImageBuffer {
 public:
  // width x height pixels (a size below 0 counts as 0), all 0, at (x, y).
  ImageBuffer(int x, int y, int width, int height);

  // Sprite resource `id` through its colour table, the sprite's size, at (x, y); an x or y with
  // kUseHotSpot takes the sprite's hot-spot x or y. Null when the sprite is missing.
  static std::unique_ptr<ImageBuffer> FromSprite(int id, int x, int y);
  // Columns x to x + width - 1 of rows y to y + height - 1 of a run-length picture (the whole
  // block as read), placed at (x, y); pixels outside the picture stay 0. Null when the block is
  // too short for its header.
  static std::unique_ptr<ImageBuffer> FromRleImage(const uint8_t* picture, size_t size, int x, int y,
                                                   int width, int height);

  void Clear();

  // Copies the image's rectangle out of the target at (x, y) relative to its pixels, and back
  // into it. Every copy keeps to the target's writable size (WritableSize): the part of the
  // rectangle outside it is left alone.
  void Grab(const WindowRect& target);
  void Draw(const WindowRect& target) const;
  void DrawAt(const WindowRect& target, int x, int y) const;
  // Draws the image's part from (part.left, part.top) to (part.right - 1, part.bottom - 1) at
  // (x + part.left, y + part.top).
  void DrawPart(const WindowRect& target, const Rect& part) const;

  // Copies the top-left min(width) x min(height) pixels of `other`; with `keyed`, pixels equal
  // to `other`'s first pixel are left out (the image shows through).
  void CopyFrom(const ImageBuffer& other, bool keyed);

  void MoveTo(int x, int y) {
    x_ = x;
    y_ = y;
  }

  uint16_t* pixels() { return pixels_.data(); }
  const uint16_t* pixels() const { return pixels_.data(); }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void DrawPart(const WindowRect& target, int x, int y, const Rect& part) const;
  // Calls copy(image index, target pixel, count) for each row of the image's part (left, top) to
  // (right - 1, bottom - 1) placed at (x + left, y + top), cut to the target.
  template <typename Copy>
  void ForEachRow(const WindowRect& target, int x, int y, const Rect& part, Copy copy) const;

  int x_;
  int y_;
  int width_;
  int height_;
  std::vector<uint16_t> pixels_;
};

}  // namespace screen

// Points and rectangles of the uninstaller's windows, in pixels.
#pragma once

#include <algorithm>

namespace uninstaller::ui {

// Value types for the sums behind layout and hit testing. Rectangles are half open: right() and
// bottom() lie just outside, so rectangles side by side share no pixel and an empty one contains
// no point.
struct Point {
  int x = 0;
  int y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend bool operator==(Point a, Point b) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }    // one past the last column
  int bottom() const { return y + height; }  // one past the last row
  bool empty() const { return width <= 0 || height <= 0; }
  bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
  Rect Moved(Point by) const { return {x + by.x, y + by.y, width, height}; }
  Rect Intersect(const Rect& other) const {
    int left = std::max(x, other.x);
    int top = std::max(y, other.y);
    // Rectangles that do not meet give a size of 0, not a negative one: columns 0 to 9 against 20
    // to 29 give max(0, 10 - 20), so the result is empty.
    return {left, top, std::max(0, std::min(right(), other.right()) - left),
            std::max(0, std::min(bottom(), other.bottom()) - top)};
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

}  // namespace uninstaller::ui

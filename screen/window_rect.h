// A drawing target: a rectangle of 16-bit pixels inside a library window's buffer.
//
// Two conventions meet here. Screen layout entries keep right and bottom inclusive (but element
// 0, stored as 0, 0, 640, 480); window contexts keep them one past the last column and row. Each
// drawing routine applies the size rule it is specified with, and every one of them also keeps
// to WritableSize, so that neither convention can lead a write past the buffer.
#pragma once

#include <cstdint>

namespace screen {

struct WindowRect {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
  int16_t pitch;     // pixels per row of the buffer
  int32_t window;    // the library window that holds the pixels
  uint16_t* pixels;  // the pixel at (left, top)
};

struct TargetSize {
  int width;
  int height;
};

// How many columns and rows may be written from the target's pixel pointer on. When the pixels
// lie in their window's buffer (pitch the window's width), the rest of that buffer to the right
// and below; otherwise the rectangle with its right and bottom taken as inside, as the screen
// layout keeps them. 0 x 0 without pixels.
TargetSize WritableSize(const WindowRect& target);

}  // namespace screen

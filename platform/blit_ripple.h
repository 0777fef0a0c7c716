// The two kernels of the animated water ripple: one simulation step of the height field and its
// rendering as displaced background pixels.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

// The ripple area as the kernels use it; the game screen owns the buffers behind the pointers.
// Each of the two height buffers holds (height + 2) rows of `stride` elements: the pixel (x, y)
// is element (y + 1) x stride + x + 1, with a border of one element all round that stays 0.
struct RippleArea {
  Rect* active = nullptr;  // pixels that moved; empty is left 32767, top 32767, right 0, bottom 0
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t pixelCount = 0;      // width x height
  uint8_t* selector = nullptr;  // 0 or 1: the height buffer written by the next step
  uint32_t distance = 0;        // from the first height buffer to the second, in elements
  int16_t* heights = nullptr;
  uint16_t stride = 0;  // at least width + 2
  uint16_t* output1 = nullptr;
  uint16_t* output2 = nullptr;  // may be null
  uint16_t outputPitch = 0;
  const uint16_t* source1 = nullptr;  // width x height background pixels for each output
  const uint16_t* source2 = nullptr;
  const uint8_t* mask = nullptr;  // width x height bytes, 0 excludes a pixel; null for none
  const uint8_t* dampingShift = nullptr;
};

// Recomputes the selected buffer from the other over the active rectangle grown by one pixel,
// and makes the active rectangle the pixels that moved.
void RippleStep(const RippleArea& area);

// Draws the active rectangle: each pixel shows the source pixel displaced by the slope of the
// selected buffer there.
void RippleRender(const RippleArea& area);

}  // namespace platform

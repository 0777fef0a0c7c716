// The rectangle copy loops behind the buffer copies: opaque, and transparent where the source
// pixel is 0.
#pragma once

#include <cstdint>

namespace platform {

// Copies width x height 16-bit pixels; pitches are in pixels. Nothing when width or height is 0
// or less.
void BlitCopy(uint16_t* destination, int destinationPitch, const uint16_t* source, int sourcePitch,
              int width, int height);

// The same, leaving the destination pixel where the source pixel is 0.
void BlitCopyTransparent(uint16_t* destination, int destinationPitch, const uint16_t* source,
                         int sourcePitch, int width, int height);

}  // namespace platform

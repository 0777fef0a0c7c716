// The 16-bit drawing target of the terrain and sprite blitters. The game screen points it at the
// map view, or at a picture while a picture frame is drawn.
#pragma once

#include <cstdint>

namespace platform {

struct DrawTarget {
  uint16_t* pixels = nullptr;  // first pixel
  uint16_t pitch = 0;          // in pixels
};

// The one target, shared by all callers on the main thread.
DrawTarget& MapDrawTarget();

}  // namespace platform

// The screen layout table.
#include "screen/screen_layout.h"

namespace screen {
namespace {

// The whole screen keeps 640 and 480 as its right and bottom, one past the last pixel, as the
// stored layouts always had it; windows centred in it come out centred on the screen.
const WindowRect kWholeScreen{0, 0, 640, 480, 640, 0, nullptr};

}  // namespace

const WindowRect* GetLayoutRect(int element) {
  return element == kWholeScreenElement ? &kWholeScreen : nullptr;
}

}  // namespace screen

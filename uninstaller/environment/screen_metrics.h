// What the uninstaller measures of its surroundings at start-up: the folder its program file lies
// in, the screen, and the font scale by which form fonts drawn for 96 dots per inch are sized.
#pragma once

#include <string>
#include <string_view>

#include "os/backend.h"

namespace uninstaller {

struct ScreenMetrics {
  std::string programFolder;
  double fontScale = 1.0;
  int width = 0;
  int height = 0;
  int colourDepth = 0;  // bits per pixel
};

// Dots per inch over 96; 0.1 for a display that reports 0, so that nothing divides by it.
double FontScale(int dotsPerInch);

// Measures the program folder from `programPath`, the font scale from the backend's density, and
// the screen from the display the forms are drawn on.
ScreenMetrics InitScreenMetrics(os::Backend& backend, std::string_view programPath, int width, int height,
                                int bitsPerPixel);

// The metrics taken at start-up; the defaults until InitScreenMetrics is stored here.
ScreenMetrics& CurrentScreenMetrics();

}  // namespace uninstaller

/*
 * Collects the program's folder, the font scale and the caller's screen size and depth in one
 * value; the shared instance starts with default values and InitScreenMetrics does not fill it.
 */
#include "uninstaller/environment/screen_metrics.h"

#include <filesystem>

namespace uninstaller {

double FontScale(int dotsPerInch) {
  const double scale = dotsPerInch / 96.0;
  // 144 dots give 1.5; zero dots give 0.1, so the scale is never zero.
  return scale == 0 ? 0.1 : scale;
}

ScreenMetrics InitScreenMetrics(os::Backend& backend, std::string_view programPath, int width, int height,
                                int bitsPerPixel) {
  ScreenMetrics metrics;
  metrics.programFolder = std::filesystem::path(programPath).parent_path().string();
  metrics.fontScale = FontScale(backend.DotsPerInch());
  metrics.width = width;
  metrics.height = height;
  metrics.colourDepth = bitsPerPixel;
  return metrics;
}

ScreenMetrics& CurrentScreenMetrics() {
  static ScreenMetrics metrics;
  return metrics;
}

}  // namespace uninstaller

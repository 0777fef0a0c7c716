// DrawMenuBanner.
#include "menus/menu_banner.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/text.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

// Writes the version line near the bottom of a window without disturbing the picture around it.
// The pixels under the line are copied to a strip, the text is drawn there, and only the rows that
// belong to the box are copied back.
constexpr const char* kBannerText = "Q.O.R. 2 version 0.1";
constexpr int kBannerFont = 5;
constexpr int kBannerLeft = 10;
constexpr int kBannerTop = 469;
constexpr int kBannerWidth = 620;
constexpr int kBannerHeight = 10;

}  // namespace

void DrawMenuBanner(const screen::WindowRect& rect) {
  platform::TextSetFont(kBannerFont);
  const screen::TargetSize size = screen::WritableSize(rect);
  // The box is clipped to the target: 480 rows leave 11 below row 469, so the full 10 are used,
  // while a target of 469 rows or fewer gets no banner.
  const int width = std::min(kBannerWidth, size.width - kBannerLeft);
  const int height = std::min(kBannerHeight, size.height - kBannerTop);
  if (rect.pixels == nullptr || width <= 0 || height <= 0) {
    return;
  }
  // The line is drawn into a strip at least one line tall, of which the middle `height` rows are
  // the box; only those go back to the target.
  const int stripHeight = std::max(height, platform::TextGetHeight());
  // With a font 14 rows tall and a box of 10, the strip has 14 rows and the box starts at its row
  // 2.
  const int boxRow = (stripHeight - height) / 2;
  std::vector<uint16_t> strip(static_cast<size_t>(width) * stripHeight, 0);
  auto boxLine = [&rect](int row) {
    return rect.pixels + static_cast<ptrdiff_t>(kBannerTop + row) * rect.pitch + kBannerLeft;
  };
  auto stripLine = [&strip, width, boxRow](int row) {
    return strip.data() + static_cast<ptrdiff_t>(boxRow + row) * width;
  };
  for (int row = 0; row < height; ++row) {
    std::copy_n(boxLine(row), width, stripLine(row));
  }
  screen::DrawWrappedText(strip.data(), width, kBannerText, 0, 0, width, stripHeight,
                          screen::ScreenColor(255, 255, 255), true, true);
  for (int row = 0; row < height; ++row) {
    std::copy_n(stripLine(row), width, boxLine(row));
  }
}

}  // namespace menus

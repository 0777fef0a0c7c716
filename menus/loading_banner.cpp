// DrawLoadingBanner.
#include "menus/loading_banner.h"

#include <algorithm>
#include <cstdint>

#include "menus/menu_banner.h"
#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "screen/window_rect.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

// Draws the menu banner and a loading line straight into a library window's pixels, then shows the
// window and hides the mouse.
constexpr int kLoadingFont = 1;
constexpr int kLoadingTop = 440;
constexpr int kLoadingHeight = 20;

}  // namespace

void DrawLoadingBanner(int window) {
  uint16_t* pixels = platform::WindowGetBuffer(window);
  if (pixels == nullptr) {
    return;
  }
  const int width = platform::WindowGetWidth(window);
  const int height = platform::WindowGetHeight(window);
  // The edges are inclusive, hence width - 1 and height - 1, while the pitch is the full width.
  const screen::WindowRect whole{0,      0,     width - 1, height - 1, static_cast<int16_t>(width),
                                 window, pixels};
  DrawMenuBanner(whole);
  platform::TextSetFont(kLoadingFont);
  screen::DrawWrappedText(pixels, width, "Loading...", 0, kLoadingTop, width,
                          std::min(kLoadingHeight, height - kLoadingTop),
                          screen::ScreenColor(255, 255, 255), true, true);
  platform::WindowDraw(window);
  platform::MouseHide();
}

}  // namespace menus

// The menus' full-screen background and its copy.
#include "menus/menu_background.h"

#include "screen/rle_image.h"
#include "screen/screen_layout.h"

namespace menus {

// Draws a picture over the game window and copies the window for later repair. DrawMenuBackground
// goes first: only when it returns true does area hold pixels for GrabMenuBackground to copy.
bool DrawMenuBackground(int picture, screen::WindowRect* area) {
  const screen::WindowRect* window = screen::GetLayoutRect(0);
  if (window == nullptr || window->pixels == nullptr) {
    return false;
  }
  *area = *window;
  screen::DrawResourceImage(picture, *area, false, 0, 0);
  return true;
}

std::unique_ptr<screen::ImageBuffer> GrabMenuBackground(const screen::WindowRect& area) {
  auto background = std::make_unique<screen::ImageBuffer>(0, 0, 640, 480);
  background->Grab(area);
  return background;
}

}  // namespace menus

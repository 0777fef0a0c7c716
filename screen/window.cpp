// Window.
#include "screen/window.h"

#include "core/resource_archive.h"
#include "core/resources.h"
#include "platform/byte_order.h"
#include "platform/window_manager.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"

namespace screen {
// Element 0 is the whole screen in every layout.
Window::Window(int background) : Window(background, kWholeScreenElement) {}

// An element that is missing from the layout, or empty there, falls back to the whole screen.
Window::Window(int background, int layoutElement) {
  const WindowRect* area = GetLayoutRect(layoutElement);
  const bool placed = area != nullptr && !IsEmptyLayoutRect(*area);
  Place(background, placed ? *area : *GetLayoutRect(kWholeScreenElement));
}

void Window::Place(int background, const WindowRect& area) {
  background_ = background;
  uint8_t header[core::kWindowHeaderBytes];
  // If the header cannot be read, both sizes keep their initial 0 and the position becomes the
  // middle of the area.
  if (core::ReadWindowResourceHeader(background, header)) {
    width_ = static_cast<int16_t>(platform::LoadLe16(header + 4));
    height_ = static_cast<int16_t>(platform::LoadLe16(header + 6));
  }
  // A picture 200 wide in an area from 0 to 640 lands at (640 - 200) / 2 = 220; one 700 wide would
  // start at -30.
  x_ = static_cast<int16_t>((area.right - area.left - width_) / 2 + area.left);
  y_ = static_cast<int16_t>((area.bottom - area.top - height_) / 2 + area.top);
}

Window::~Window() {
  if (window_ != 0) {
    platform::WindowDelete(window_);
  }
}

bool Window::EventHandler(Event*) { return false; }

bool Window::Open(bool refresh) {
  const int id = platform::WindowCreate(x_, y_, width_, height_, 0, flags_);
  // window_ stays 0 here, so the destructor has nothing to delete.
  if (id <= 0) {
    return false;
  }
  // Must be set before GetContext, which looks up the pixels by this id.
  window_ = id;
  if (background_ != -1) {
    WindowRect context;
    GetContext(&context);
    DrawResourceImage(background_, context, false, -1, -1);
  }
  if (refresh) {
    platform::WindowDraw(window_);
  }
  return true;
}

void Window::GetContext(WindowRect* rect) const {
  *rect = WindowRect{0, 0, width_, height_, width_, window_, platform::WindowGetBuffer(window_)};
}

}  // namespace screen

// The base of every menu and screen window of the game: a library window of the size of its
// background picture, centred on the screen or in a screen element, with the picture drawn in.
#pragma once

#include <cstdint>

#include "screen/event.h"
#include "screen/window_rect.h"

namespace screen {

class Window {
 public:
  // Takes its size from the background picture's header and centres itself on the 640 x 480
  // screen; the library window is made by Open. A missing picture gives a window of size 0,
  // which Open cannot make.
  explicit Window(int background);
  // The same, centred in screen element `layoutElement` of the current layout (on the whole
  // screen when the element has no rectangle there).
  Window(int background, int layoutElement);
  virtual ~Window();  // deletes the library window, which redraws the screen area it covered

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The base handles nothing: false.
  virtual bool EventHandler(Event* event);

  // Makes the library window at the window's place and size and draws the background picture
  // into it at the picture's own position, shrunk to the window if need be; puts it on the
  // screen when `refresh` is set. False when the library makes no window.
  bool Open(bool refresh);

  // The window's drawing target: left 0, top 0, right w, bottom h (one past the last column and
  // row), pitch w, the library window and its pixels (null before Open).
  void GetContext(WindowRect* rect) const;

  int id() const { return window_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int background() const { return background_; }

 private:
  void Place(int background, const WindowRect& area);

  int32_t window_ = 0;  // 0 until Open
  int16_t x_ = 0;
  int16_t y_ = 0;
  int16_t width_ = 0;
  int16_t height_ = 0;
  int32_t flags_ = 0;  // handed to the library when the window is made
  int32_t background_ = -1;
};

}  // namespace screen

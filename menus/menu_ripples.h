// The water of the full-screen menus' backgrounds: rippling areas over parts of the background,
// each limited by its mask picture, stirred by the mouse.
#pragma once

#include <array>
#include <memory>

#include "screen/ripple_area.h"
#include "screen/window_rect.h"

namespace menus {

class MenuRipples {
 public:
  static constexpr int kMaxAreas = 6;

  // Frees the areas there were, then attaches the areas of background picture `background` to
  // the target: the two lower ones always, two more for the main menu (3330, and 3332) and the
  // New Game menu (3331).
  void Setup(const screen::WindowRect& target, int background);
  void Free();
  // Feeds every area the mouse and a key; redraws the part of the window each one changed.
  void HandleKey(int mouseX, int mouseY, int buttons, int key);

  int count() const { return count_; }

 private:
  int window_ = 0;
  int count_ = 0;
  std::array<std::unique_ptr<screen::RippleArea>, kMaxAreas> areas_;
};

}  // namespace menus

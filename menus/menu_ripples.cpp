// MenuRipples.
#include "menus/menu_ripples.h"

#include "platform/window_manager.h"

namespace menus {
namespace {

// Places rippling areas over a menu background and passes mouse and key input to them. Setup frees
// the old areas, attaches the two lower spots and then the pair that belongs to the background, if
// it has one. Areas that attach are packed from slot 0, so HandleKey can walk the first count_
// slots without null checks. An area that reports a change has its refresh rectangle redrawn in
// the window remembered by Setup.
struct RippleSpot {
  int mask;
  int x;
  int y;
  int width;
  int height;
};

constexpr RippleSpot kLower[] = {
    {3318, 27, 417, 133, 63},  // "LVD_LOW_MENU_MASK1"
    {3319, 480, 418, 133, 62},
};
constexpr RippleSpot kMainMenu[] = {
    {3310, 0, 219, 219, 140},  // "LVD_MAIN_MENU_MASK1"
    {3311, 422, 219, 218, 140},
};
constexpr RippleSpot kNewGameMenu[] = {
    {3312, 0, 219, 218, 132},  // "LVD_NEWGAME_MENU_MASK1"
    {3313, 422, 219, 218, 132},
};

}  // namespace

void MenuRipples::Setup(const screen::WindowRect& target, int background) {
  Free();
  window_ = target.window;
  auto attach = [&](const RippleSpot& spot) {
    auto area = std::make_unique<screen::RippleArea>();
    // A spot that fails to attach is dropped and takes no slot; at most four of the six slots are
    // filled.
    if (area->Attach(target, nullptr, spot.x, spot.y, spot.width, spot.height)) {
      area->SetMask(spot.mask);
      areas_[count_++] = std::move(area);
    }
  };
  for (const RippleSpot& spot : kLower) {
    attach(spot);
  }
  if (background == 3330 || background == 3332) {
    for (const RippleSpot& spot : kMainMenu) {
      attach(spot);
    }
  } else if (background == 3331) {
    for (const RippleSpot& spot : kNewGameMenu) {
      attach(spot);
    }
  }
}

void MenuRipples::Free() {
  for (std::unique_ptr<screen::RippleArea>& area : areas_) {
    if (area != nullptr) {
      area->Free();
      area.reset();
    }
  }
  count_ = 0;
}

void MenuRipples::HandleKey(int mouseX, int mouseY, int buttons, int key) {
  for (int i = 0; i < count_; ++i) {
    if (areas_[i]->HandleKey(mouseX, mouseY, buttons, key) != 0) {
      platform::WindowDrawRect(window_, areas_[i]->refreshRect());
    }
  }
}

}  // namespace menus

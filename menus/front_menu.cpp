// FrontMenu.
#include "menus/front_menu.h"

#include <cctype>

#include "menus/menu_banner.h"
#include "menus/menu_text.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "screen/mouse_cursors.h"
#include "screen/rle_image.h"
#include "screen/screen_layout.h"
#include "sound/sound_manager.h"
#include "world/game_flow_state.h"

namespace menus {

// Puts a button menu on the game window and feeds the menu's loop with input. Draw sets the scene;
// in the loop NextCode comes first, because Stir later uses the mouse position it stores, then
// TakePress filters out press codes and Stir gets what is left.
void FrontMenu::Draw() {
  world::GameFlow().GameState = world::kGameStateMenus;
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  if (area == nullptr || area->pixels == nullptr) {
    return;
  }
  platform::MouseHide();
  screen::DrawResourceImage(background_, *area, false, 0, 0);
  ripples_.Setup(*area, background_);
  DrawMenuTitle(*area, title_);
  DrawMenuBanner(*area);
  CreateMenuButtons(rows_, count_, -1);
  sound::GlobalSoundManager().PlayMusic(kMenuMusic, false);
  screen::SetMouseCursor(1);
  platform::MouseShow();
}

void FrontMenu::TakeDown() {
  DestroyMenuButtons();
  ripples_.Free();
}

int FrontMenu::NextCode(bool* moved) {
  int code = platform::GetInput();
  int x = 0;
  int y = 0;
  platform::MouseGetPosition(&x, &y);
  *moved = x != mouseX_ || y != mouseY_;
  mouseX_ = x;
  mouseY_ = y;
  // The range test keeps toupper to values it accepts; other codes pass unchanged.
  if (code > 0 && code < 256) {
    code = std::toupper(code);
  }
  return code;
}

bool FrontMenu::TakePress(int code) {
  // A press code the latch refuses still returns true, so the caller skips it without a second
  // click.
  if (!latch_.Take(code)) {
    return code >= kMenuPressCode;
  }
  if (const int row = code - kMenuPressCode; row < count_) {
    sound::GlobalSoundManager().PlayInterfaceSound(rows_[row].clickSound);
  }
  return true;
}

void FrontMenu::Stir(int code) {
  ripples_.HandleKey(mouseX_, mouseY_, platform::MouseGetButtons(), code);
}

}  // namespace menus

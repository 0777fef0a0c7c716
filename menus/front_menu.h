// What the main menu and the New Game menu share: drawing the menu (state "menus", background,
// water, title, banner, buttons, menu music and cursor), taking it down before anything else
// uses the screen, and the input that is not a choice (the press click, the water).
#pragma once

#include "menus/menu_buttons.h"
#include "menus/menu_items.h"
#include "menus/menu_ripples.h"

namespace menus {

constexpr int kMenuMusic = 3117;  // "MENU_MSC"

class FrontMenu {
 public:
  FrontMenu(int background, const char* title, const MenuButtonRow* rows, int count)
      : background_(background), title_(title), rows_(rows), count_(count) {}
  ~FrontMenu() { TakeDown(); }
  FrontMenu(const FrontMenu&) = delete;
  FrontMenu& operator=(const FrontMenu&) = delete;

  void Draw();
  // Destroys the buttons and the water.
  void TakeDown();
  // The next input code, upper-cased; kInputNothing when none. Whether the mouse moved since
  // the last call is in moved.
  int NextCode(bool* moved);
  // Every code goes here first: true for a press code, whose row's click plays once until a key
  // code comes.
  bool TakePress(int code);
  // Input that is no choice stirs the water.
  void Stir(int code);

 private:
  const int background_;
  const char* const title_;
  const MenuButtonRow* const rows_;
  const int count_;
  MenuRipples ripples_;
  PressLatch latch_;
  int mouseX_ = -1;
  int mouseY_ = -1;
};

}  // namespace menus

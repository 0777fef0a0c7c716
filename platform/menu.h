// Pull-down menus: a window may carry a menu bar; when the input poll meets the key of one of its
// titles, that menu drops down below the bar and is followed with the mouse and the arrow keys
// until an item is chosen or the menu is left. Only one menu is open at a time.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

struct WindowRecord;

constexpr int kMenuBarMaxMenus = 15;

struct MenuBarEntry {
  Rect title;  // on the screen, and the same rectangle in the bar window's buffer
  int32_t key;  // the key code that opens the menu
  int32_t itemCount;
  const char* const* items;  // an empty item is a separator that cannot be chosen
  int32_t textColour;
  int32_t backgroundColour;
};

// Owned by its window (WindowRecord::menuBar, taken from the library's memory) and freed with it.
struct MenuBar {
  int32_t window;  // the window that shows the bar
  Rect rect;       // on the screen
  int32_t menuCount;
  MenuBarEntry menus[kMenuBarMaxMenus];
  int32_t colourA;  // a title is shown selected by swapping these two pixel values in it
  int32_t colourB;
};

// MenuTrack's answers besides an item number.
constexpr int kMenuNoChoice = -1;
// -2 - j: the user moved to menu j of the bar.
constexpr int MenuSwitchTo(int menu) { return -2 - menu; }

// Runs menu `index` of the bar and whichever neighbour the user moves to. After a choice of item
// k the input ring holds k alone and the answer is the key of the menu it was chosen in; -1 when
// a menu is open already, a menu window cannot be made or no item is chosen.
int MenuBarRun(MenuBar* bar, int index);
// A stay-on-top modal window at (x, y) listing the items, framed; its id and screen rectangle, or
// -1.
int MenuOpen(const char* const* items, int count, int x, int y, int textColour,
             int backgroundColour, Rect* rect);
// Follows the open menu window until a choice: the item, kMenuNoChoice, or MenuSwitchTo(j). The
// window is deleted before it answers. `bar` may be null (a menu of its own).
int MenuTrack(int window, const Rect& rect, const char* const* items, int count, int textColour,
              int backgroundColour, MenuBar* bar, int index);

// The input poll's menu-key step: when the window's bar has a menu opened by `key`, runs it,
// stores its answer and answers true.
bool MenuBarKey(WindowRecord* window, int key, int* answer);
// Frees the window's menu bar (with the window).
void MenuBarFree(WindowRecord* window);

}  // namespace platform

// The button tables of the main menu and the New Game menu: one picture button per row, each
// answering its hot key's letter on release and 0x7000 + row on press. The table on the screen is
// held in one place, so that every way out of a menu destroys its buttons.
#pragma once

#include <cstdint>

namespace menus {

// The press code of a menu button row (it only plays the click) and of an item (menu_items.h).
constexpr int kMenuPressCode = 0x7000;

// The default picture pairs of a row without a picture of its own, by style.
constexpr int kLargeBlankPicture = 1659;  // "BLANK_UP", "BLANK_DN"
constexpr int kSmallBlankPicture = 1661;  // "SBLNK_UP", "SBLNK_DN"

struct MenuButtonRow {
  uint8_t style;  // 1 large, 0 small: which default pair a row without picture takes
  int16_t x;
  int16_t y;
  const char* label;   // null: the row is an invisible 300 x 240 area
  int32_t keyCode;     // the release code: the upper-case letter of the row's hot key
  int32_t clickSound;  // played on the press code
  int32_t picture;     // released picture, the pressed one next; -1 for the default pair
};

// Creates the buttons of `table` in the game window, from the last row to the first, registered
// and enabled; redraws the window and shows the mouse. The row `selected` (-1 for none) starts
// pressed and answers its key code already on press. Destroys the buttons of the table before.
void CreateMenuButtons(const MenuButtonRow* table, int count, int selected);
// Destroys the buttons of the table on the screen, if any.
void DestroyMenuButtons();

// The table on the screen and its row count (null and 0 when none).
const MenuButtonRow* CurrentMenuButtonTable();
int CurrentMenuButtonCount();

}  // namespace menus

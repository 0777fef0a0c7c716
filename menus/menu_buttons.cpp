// CreateMenuButtons and the table on the screen.
#include "menus/menu_buttons.h"

#include <memory>
#include <vector>

#include "platform/mouse_cursor.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/button.h"
#include "screen/screen_layout.h"

namespace menus {
namespace {

// Builds, owns and tears down the set of buttons a menu shows, one table at a time. Creation
// destroys the previous set, makes a button for each row, gives it codes and registers it in the
// window of layout rect 0, then redraws the window and shows the mouse. The static table behind
// OnScreen keeps the buttons together with the caller's row pointer and count, which the two
// accessors hand back.
constexpr int kCaptionFont = 1;
constexpr int kAreaWidth = 300;  // a row without label
constexpr int kAreaHeight = 240;

struct ButtonTable {
  // Borrowed, not copied: the caller's rows must outlive their time on the screen.
  const MenuButtonRow* rows = nullptr;
  int count = 0;
  std::vector<std::unique_ptr<screen::Button>> buttons;
};

ButtonTable& OnScreen() {
  static ButtonTable table;
  return table;
}

std::unique_ptr<screen::Button> MakeButton(const MenuButtonRow& row) {
  if (row.label == nullptr) {
    return std::make_unique<screen::Button>(row.x, row.y, kAreaWidth, kAreaHeight);
  }
  // With picture -1, style 1 gives 1659 released and 1660 pressed; style 0 gives 1661 and 1662.
  const int up =
      row.picture >= 0 ? row.picture : (row.style != 0 ? kLargeBlankPicture : kSmallBlankPicture);
  auto button = std::make_unique<screen::Button>(screen::SpriteFaces{up, up + 1}, row.x, row.y);
  platform::TextSetFont(kCaptionFont);
  button->SetCaption(row.label, 0, 0, screen::DefaultCaptionStyles());
  return button;
}

}  // namespace

void CreateMenuButtons(const MenuButtonRow* table, int count, int selected) {
  // Runs before the layout check, so a missing layout rect leaves no table: null rows and a count
  // of 0.
  DestroyMenuButtons();
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  if (area == nullptr) {
    return;
  }
  ButtonTable& onScreen = OnScreen();
  onScreen.rows = table;
  onScreen.count = count;
  onScreen.buttons.resize(count);
  for (int row = count - 1; row >= 0; --row) {
    std::unique_ptr<screen::Button> button = MakeButton(table[row]);
    if (row == selected) {
      button->SetCodes(table[row].keyCode, table[row].keyCode);
      button->SetToggle(true);
    } else {
      // Row 2 with key 'M' sends 0x7002 on press and 'M' on release.
      button->SetCodes(kMenuPressCode + row, table[row].keyCode);
    }
    button->Register(area->window);
    button->SetEnabled(true, false);
    onScreen.buttons[row] = std::move(button);
  }
  platform::WindowDraw(area->window);
  platform::MouseShow();
}

void DestroyMenuButtons() {
  ButtonTable& onScreen = OnScreen();
  onScreen.buttons.clear();
  onScreen.rows = nullptr;
  onScreen.count = 0;
}

const MenuButtonRow* CurrentMenuButtonTable() { return OnScreen().rows; }
int CurrentMenuButtonCount() { return OnScreen().count; }

}  // namespace menus

// RunNewGameMenu.
#include "menus/new_game_menu.h"

#include "menus/front_menu.h"
#include "menus/game_file_list.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/keyboard.h"

namespace menus {
namespace {

// Shows the New Game menu and turns its key codes into actions until a game was played or the
// player cancels. The outer loop draws the menu; the inner one takes codes until a submenu returns
// without a game, which calls for a fresh draw.
constexpr int kBackground = 3331;  // "SCRNMNUN"
constexpr uint32_t kIdleMs = 10;

constexpr MenuButtonRow kNewGameRows[] = {
    {1, 184, 258, "Stand Alone Missions", 'S', 3155, 802},
    {1, 22, 348, "Custom Game", 'U', 3155, 804},
    {1, 351, 348, "Custom Scenarios", 'M', 3155, 806},
    {1, 184, 206, "Campaign Game", 'A', 3155, 800},
    {0, 253, 416, "Cancel", 'C', 3162, 808},
};

}  // namespace

bool RunNewGameMenu() {
  FrontMenu menu(kBackground, "New Game Menu", kNewGameRows, std::size(kNewGameRows));
  for (;;) {
    menu.Draw();
    for (bool redraw = false; !redraw;) {
      bool moved = false;
      const int code = menu.NextCode(&moved);
      // Codes taken as presses stop here; the choice is made by the release code that follows.
      if (menu.TakePress(code)) {
        continue;
      }
      switch (code) {
        case platform::kKeyEscape:
        case 'C':
          return false;
        case 'S':
          // The menu is taken down before the file list runs, so coming back with 0 needs the
          // redraw.
          menu.TakeDown();
          if (RunGameFileList(kGameFileTypeMissions, false, false) != 0) {
            return true;
          }
          redraw = true;
          break;
        case 'M':
          menu.TakeDown();
          if (RunGameFileList(kGameFileTypeScenarios, true, true) != 0) {
            return true;
          }
          redraw = true;
          break;
        default:
          menu.Stir(code);
          // Sleeps just when there was no input, so waiting codes are handled without delay.
          if (code == platform::kInputNothing) {
            os::SleepMs(kIdleMs);
          }
          break;
      }
    }
  }
}

}  // namespace menus

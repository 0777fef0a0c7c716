// The main menu's place: the empty screen with the chosen game behind Enter, the load menu behind
// L and the quit behind Escape.
#include "menus/main_menu.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/fatal_exit.h"
#include "game/program_start.h"
#include "game/save_slots.h"
#include "game/session/play_game_session.h"
#include "menus/save_load_menu.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/window_manager.h"

namespace menus {
namespace {

constexpr uint32_t kIdleMs = 10;

// The empty screen, waiting for the player.
void ShowMenuScreen() {
  platform::WindowFill(game::GameWindow(), 0, 0, 640, 480, 0);
  platform::WindowDraw(game::GameWindow());
  os::Trace("main-menu");
}

// The load menu over the empty screen; the slot it answers becomes the game to play.
void RunLoadMenu() {
  core::GlobalSettings().SetSettingInt(core::SettingKey::game_file_type, game::kSaveCustom);
  if (const int slot = RunSaveLoadMenu(false, false); slot != 0) {
    core::GlobalSettings().SetSettingInt(core::SettingKey::game_file_number, slot);
  }
}

}  // namespace

void RunMainMenu() {
  ShowMenuScreen();
  for (;;) {
    const int code = platform::GetInput();
    if (code == platform::kKeyEnter) {
      game::PlayGameSession(game::kStartLoaded);
      ShowMenuScreen();
    } else if (code == 'L' || code == 'l') {
      RunLoadMenu();
      ShowMenuScreen();
    } else if (code == platform::kKeyEscape) {
      game::FatalExit(1);
    }
    os::SleepMs(kIdleMs);
  }
}

}  // namespace menus

// RunMainMenu: the start settings, the menu's loop and the idle demos.
#include "menus/main_menu.h"

#include <cstdlib>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "core/timer.h"
#include "game/save_slots.h"
#include "game/session/start_kind.h"
#include "menus/credits.h"
#include "menus/demo_game.h"
#include "menus/front_end_session.h"
#include "menus/front_menu.h"
#include "menus/new_game_menu.h"
#include "menus/option_dialog.h"
#include "menus/save_load_menu.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "world/random.h"

namespace menus {
namespace {

using core::SettingKey;

// Runs the main menu as two nested loops: the outer one draws the menu, the inner one reads input
// until something else has used the screen. Each choice takes the menu down, runs its screen or
// game to the end and falls back to the outer loop for a fresh drawing. A long enough idle spell
// plays a demo by the same route. The settings carry the choice of game to the session, so they
// are written before it starts.
constexpr int kBackground = 3330;  // "SCRNMNUM"
constexpr uint32_t kIdleMs = 10;

constexpr MenuButtonRow kMainMenuRows[] = {
    {1, 132, 207, "New Game", 'N', 3155, 786},
    {1, 327, 207, "Load Game", 'L', 3155, 788},
    {1, 184, 258, "Multiplayer Game", 'M', 3155, 790},
    {1, 136, 369, "Setup", 'S', 3155, 794},
    {1, 187, 315, "Scenario Editor", 'D', 3155, 792},
    {1, 374, 369, "Credits", 'C', 3155, 796},
    {0, 253, 418, "Exit", 'E', 3164, 798},
};

void SetStartSettings() {
  core::Settings& settings = core::GlobalSettings();
  settings.SetSettingInt(SettingKey::world, 0);
  settings.SetSettingInt(SettingKey::victory_type, 0);
  settings.SetSettingInt(SettingKey::start_gold, 150);
  settings.SetSettingInt(SettingKey::raw_resource, 1);
  settings.SetSettingInt(SettingKey::gold_resource, 1);
  settings.SetSettingInt(SettingKey::alien_life, 0);
  // The victory type is also held in this variable, which DescribeGameFile reads, so it is
  // refreshed once the setting has changed.
  core::CurrentVictoryType = static_cast<int16_t>(settings.GetSettingInt(SettingKey::victory_type));
}

// The load menu; the slot it answers is played.
void LoadAndPlay() {
  core::Settings& settings = core::GlobalSettings();
  // Set before the load menu opens, and it stays set if that menu answers 0, meaning no slot; the
  // main menu clears it on its next drawing.
  settings.SetSettingInt(SettingKey::game_file_type, game::kSaveCustom);
  if (const int slot = RunSaveLoadMenu(false, false); slot != 0) {
    settings.SetSettingInt(SettingKey::game_file_number, slot);
    Session().PlayGameSession(game::kStartLoaded);
  }
}

// Tries the demos from the next number on until one plays or all ten were tried.
void PlayNextDemo() {
  int& next = NextDemoNumber();
  for (int tried = 0; tried < kDemoCount; ++tried) {
    const int number = next;
    // The next number is stored before the demo is tried, so one that fails is not the first tried
    // next time. The numbers wrap: 9 gives 10, and 10 gives 1.
    next = number % kDemoCount + 1;
    if (PlayDemoGame(number)) {
      return;
    }
  }
}

}  // namespace

int& NextDemoNumber() {
  static int number = 1;
  return number;
}

void RunMainMenuUntilExit() {
  core::Settings& settings = core::GlobalSettings();
  // Both values are read before the loop, which sets the type to 0 on each drawing and lets other
  // menus change the number; kPlaySettingsGameCode needs them as they were.
  const int settingsGameType = settings.GetSettingInt(SettingKey::game_file_type);
  const int settingsGameNumber = settings.GetSettingInt(SettingKey::game_file_number);
  platform::MouseSetPosition(320, 240);
  // The tick counter, which a scripted run's virtual clock makes the same each run.
  world::GameRandom().Seed(core::TimerNow());
  SetStartSettings();
  FrontMenu menu(kBackground, "Main Menu", kMainMenuRows, std::size(kMainMenuRows));
  for (;;) {
    menu.Draw();
    os::Trace("main-menu");
    settings.SetSettingInt(SettingKey::game_file_type, 0);
    uint32_t idleStart = core::TimerNow();
    bool redraw = false;
    while (!redraw) {
      bool moved = false;
      const int code = menu.NextCode(&moved);
      if (code != platform::kInputNothing || moved) {
        idleStart = core::TimerNow();
      } else if (core::TimerElapsed(idleStart) > kIdleDemoMs) {
        menu.TakeDown();
        PlayNextDemo();
        // Leaves the inner loop with redraw still false; the outer loop then draws the menu and
        // restarts the idle clock.
        break;
      }
      if (menu.TakePress(code)) {
        // A press code only clicks. It skips the switch, so the menu stays up until the key code
        // arrives.
        continue;
      }
      // Each choice is taken to need a redraw; only the default case, where nothing was chosen,
      // takes that back.
      redraw = true;
      switch (code) {
        case 'C':
          menu.TakeDown();
          RunCredits();
          break;
        case 'E':
          menu.TakeDown();
          Session().FatalExit(1);
          return;
        case 'L':
          menu.TakeDown();
          LoadAndPlay();
          break;
        case 'N':
          menu.TakeDown();
          RunNewGameMenu();
          break;
        case 'S':
          menu.TakeDown();
          OpenSetupMenu();
          break;
        case kPlaySettingsGameCode:
          menu.TakeDown();
          settings.SetSettingInt(SettingKey::game_file_type, settingsGameType);
          settings.SetSettingInt(SettingKey::game_file_number, settingsGameNumber);
          Session().PlayGameSession(game::kStartLoaded);
          break;
        default:
          redraw = false;
          menu.Stir(code);
          // The loop sleeps only when there was no input, so waiting codes are handled without a
          // pause between them.
          if (code == platform::kInputNothing) {
            os::SleepMs(kIdleMs);
          }
          break;
      }
    }
  }
}

void RunMainMenu() {
  RunMainMenuUntilExit();
  std::abort();  // the real FatalExit never comes back
}

}  // namespace menus

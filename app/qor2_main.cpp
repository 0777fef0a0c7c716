// The game program: start-up, then the main menu, which the program leaves only by ending. The
// command line is handed on as one text, the way the game has always received it, and split by
// the platform library.
#include <cstdlib>
#include <string>

#include "ai/computer_turn.h"
#include "ai/world_ai_services.h"
#include "game/program_start.h"
#include "menus/game_menu_services.h"
#include "menus/main_menu.h"
#include "platform/program_entry.h"
#include "world/ai_services.h"

namespace {

void GameMain(int count, char** items) {
  menus::InstallGameMenuServices();
  ai::InstallComputerPlayerServices();
  game::StartProgram(count, items);
  menus::RunMainMenu();
}

}  // namespace

int main(int argc, char** argv) {
  // The computer player sits above game flow: its answers are installed here, before the game.
  static ai::WorldAiServices aiServices;
  world::InstallServices<world::AiServices>(&aiServices);
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      commandLine += ' ';
    }
    commandLine += argv[i];
  }
  // Both a refused second copy and a game that ran to its end are successes for the shell.
  return platform::PlatformMain(commandLine.c_str(), GameMain) < 0 ? EXIT_FAILURE : 0;
}

// The game program. The command line is handed on as one text, the way the game has always
// received it, and split by the platform library.
#include <cstdlib>
#include <string>

#include "game/game_main.h"
#include "platform/program_entry.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) {
      commandLine += ' ';
    }
    commandLine += argv[i];
  }
  // Both a refused second copy and a game that ran to its end are successes for the shell.
  return platform::PlatformMain(commandLine.c_str(), game::GameMain) < 0 ? EXIT_FAILURE : 0;
}

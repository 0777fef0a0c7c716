// FatalExit and its message table.
#include "game/fatal_exit.h"

#include "core/fatal_exit.h"
#include "game/program_start.h"
#include "game/shutdown.h"
#include "game/system_message.h"
#include "platform/program_entry.h"

namespace game {

// Ends the process for a numbered failure by one of two routes. Once the shut-down is registered,
// FatalExit only stores the index and exits, leaving the display to the shut-down. Before that it
// stops the screen and shows the text itself, and a null text means no box.
const char* FatalExitMessage(int index) {
  switch (index) {
    case 2:
      return "\nNo mouse driver found.\n\n";
    case 3:
      return "\nNot enough memory for buffers.\n\n";
    case 4:
      return "\nSound card not found.\n\n";
    case 5:
      return "\nScreen Init failed.\n\n";
    case 6:
      return "\nUnable to find game resource file.\n\n";
    case 7:
      return "\nError reading resource file.\n\n";
    case 8:
      return "\nInvalid resource file ID.\n\n";
    case 9:
      return "\nInvalid Directory name.\n\n";
    case 10:
      return "\nInvalid script file.\n\n";
    case 11:
      return "\nError reading script file.\n\n";
    case 12:
      return "\nQOR2.INI not found. \n\n";
    case 16:
      return "\nToo many files open or .WRL file not found.\n\n";
    default:
      return nullptr;
  }
}

void FatalExit(int index) {
  const int status = core::FatalExitStatus(index);
  if (ShutdownRegistered()) {
    // Stored before the exit call, because the shut-down runs inside that call and goes by this
    // index.
    ExitIndex() = index;
    platform::ExitProgram(status);  // the shut-down, a quit routine, shows what the index asks
  }
  if (index != 0 && index != 1) {
    // Codes without a text, such as 13, also stop the screen, then end silently.
    StopScreen();
    if (const char* message = index == 5 ? kScreenStartFailedMessage : FatalExitMessage(index)) {
      ShowSystemMessage(message);
    }
  }
  platform::ExitProgram(status);
}

}  // namespace game

// FatalExit and its message table.
#include "game/fatal_exit.h"


#include "game/background_thread.h"
#include "os/backend.h"
#include "platform/program_entry.h"
#include "platform/screen.h"
#include "platform/window_manager.h"

namespace game {

const char* FatalExitMessage(int index) {
  switch (index) {
    case 3:
      return "\nNot enough memory for buffers.\n\n";
    case 5:
      return "Unable to initialize screen.\nBe sure DirectX 5.0 or above has been properly installed.";
    case 6:
      return "\nUnable to find game resource file.\n\n";
    case 7:
      return "\nError reading resource file.\n\n";
    case 8:
      return "\nInvalid resource file ID.\n\n";
    case 12:
      return "\nQOR2.INI not found. \n\n";
    case 16:
      return "\nToo many files open or .WRL file not found.\n\n";
    default:
      return nullptr;
  }
}

void FatalExit(int index) {
  if (index == 0 || index == 1) {
    platform::ExitProgram(0);
  }
  StopBackgroundThread();
  platform::WindowSystemExit();
  platform::ScreenRelease();
  if (const char* message = FatalExitMessage(index)) {
    platform::ShowSystemCursor = 1;
    os::GetBackend().ShowMessageBox("Error", message, os::MessageIcon::Error, os::MessageButtons::Ok);
    platform::ShowSystemCursor = 0;
  }
  platform::ExitProgram(index);
}

}  // namespace game

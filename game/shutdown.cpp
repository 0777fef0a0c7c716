// The shut-down.
#include "game/shutdown.h"

#include "core/resources.h"
#include "game/fatal_exit.h"
#include "game/program_start.h"
#include "game/show_picture_screen.h"
#include "game/system_message.h"
#include "platform/mouse_cursor.h"
#include "platform/program_entry.h"
#include "sound/sound_manager.h"

namespace game {
namespace {

bool registered = false;

void ShowExitPictures() {
  platform::MouseHide();
  ShowPictureScreen(kFirstExitPicture, kExitPictureMs);
  ShowPictureScreen(kSecondExitPicture, kExitPictureMs);
}

}  // namespace

int& ExitIndex() {
  static int index = 0;
  return index;
}

bool ShutdownRegistered() { return registered; }

void RegisterShutdown() {
  registered = true;
  platform::AddQuitRoutine(ShutdownGame);
}

void ShutdownGame() {
  // A network game is never connected yet: the network front end that would leave it comes with
  // multiplayer play.
  sound::SoundManager& sound = sound::GlobalSoundManager();
  sound.StopAll();
  const int index = ExitIndex();
  if (index == 1) {
    ShowExitPictures();
  }
  sound.Shutdown();
  StopScreen();
  core::FreeResourceCache();
  if (index != 0 && index != 1) {
    if (const char* message = FatalExitMessage(index)) {
      ShowSystemMessage(message);
    }
  }
  platform::ReleaseDisplayLock();
}

}  // namespace game

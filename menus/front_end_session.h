// What the front end starts: a game session, and the program's end. Tests install a fake
// (world::InstallServices) that records what was started; without one the real ones run.
#pragma once

#include "world/services.h"

namespace menus {

class FrontEndSession {
 public:
  virtual ~FrontEndSession() = default;
  // Plays the game the settings game_file_type and game_file_number name (game::PlayGameSession).
  virtual void PlayGameSession(int startKind);
  // Ends the program with message `index` (game::FatalExit); the fake returns.
  virtual void FatalExit(int index);
};

inline FrontEndSession& Session() { return world::Services<FrontEndSession>(); }

}  // namespace menus

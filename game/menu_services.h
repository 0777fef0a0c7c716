// What game flow asks of the front-end menus above it, which it may not include: each menu it
// opens from inside a game and each picture of theirs it shows. The menus install their
// implementation (world::InstallServices) before start-up; the base class shows nothing, so game
// flow runs without them in tests and tools. It holds only the calls game flow makes so far.
#pragma once

#include <cstdint>

#include "world/services.h"

namespace game {

class MenuServices {
 public:
  virtual ~MenuServices() = default;

  // Draws the banner that start-up shows while the resources load into the library window
  // `window`.
  virtual void DrawLoadingBanner(int /*window*/) {}
  // The campaign's briefing after mission `mission` played for `seconds`, with result 1 success or
  // 2 failure: 1 to go on, 0 when the player quit.
  virtual int RunBriefingMenu(int /*mission*/, uint32_t /*seconds*/, int /*result*/) { return 0; }
  // The preferences dialog of team `team` (the game screen's Preferences).
  virtual void OpenPreferencesMenu(int /*team*/) {}
};

}  // namespace game

// PauseTeam.
#include "screen/team_pause.h"

#include <cstdio>

#include "net/net_state.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/screen_services.h"
#include "world/team_info.h"
#include "world/team_names.h"

namespace screen {
namespace {

// Marks a team and the game as paused, and sets the turn clock and the message to match. PauseTeam
// first turns away calls that may not pause, then sets the clock, then the team's flag, and last
// the game's flag. The message depends on whether the game was paused already, so GamePaused must
// stay unchanged until that has been tested.
constexpr char kGamePaused[] = "Game Paused.";
constexpr char kYouPaused[] =
    "Game paused.  Unless all players pause, pause will end when you run out of pause time.";
constexpr char kOtherPaused[] =
    "%s has paused the game.  Unless all players pause, pause will end when he runs out of pause "
    "time.";
constexpr char kAllPaused[] = "All teams have paused the game.";

// Every team played by a person, here or on another computer, has paused.
bool AllHumanTeamsPaused() {
  // One human team still playing settles the answer; with no human team it is true.
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const world::TeamInfo& record = world::teams[team];
    const bool human =
        record.kind == world::kTeamLocalHuman || record.kind == world::kTeamRemoteHuman;
    if (human && record.paused == 0) {
      return false;
    }
  }
  return true;
}

void Show(const char* text) { world::Services<world::ScreenServices>().ShowMessage(text); }

}  // namespace

bool& GamePaused() {
  static bool paused = false;
  return paused;
}

void PauseTeam(int team) {
  if (team < 0 || team >= world::kTeamCount || world::teams[team].paused != 0) {
    return;
  }
  world::GameTimer& clock = world::TheGameTimer();
  const bool realTime = world::GameFlow().PlayMode == world::kPlayModeRealTime;
  const bool current = team == world::GameFlow().CurrentTeam;
  // Only the pause that starts off needs time left; a team joining a paused game gets through even
  // at 0 seconds.
  if (realTime && !GamePaused() && clock.seconds() == 0) {
    return;  // no pause time left
  }
  if (!realTime) {
    clock.Start(false);
  } else if (current) {
    clock.Start(true);  // the pause time runs down
  }
  // Set before AllHumanTeamsPaused runs below, which has to count this team too.
  world::teams[team].paused = 1;
  if (GamePaused()) {
    if (realTime && AllHumanTeamsPaused()) {
      Show(kAllPaused);
      clock.Start(false);
    }
    return;
  }
  GamePaused() = true;
  // The longer messages warn that pause time runs out, so they are kept for a real-time network
  // game with a limited clock.
  if (!realTime || net::NetworkGameActive == 0 ||
      clock.seconds() >= world::GameTimer::kUnlimitedSeconds) {
    Show(kGamePaused);
  } else if (current) {
    Show(kYouPaused);
  } else {
    char text[160];
    std::snprintf(text, sizeof text, kOtherPaused, world::StandardTeamName(team));
    Show(text);
  }
  world::Services<world::ScreenServices>().InvalidateMapView();
}

}  // namespace screen

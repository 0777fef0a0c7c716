// The game screen's part in a running game: the step that the turn loop repeats while a turn goes
// on, and the frame update that the start of a game and the hot-seat hand-over ask for. The base
// class stands in until the game screen is built: Enter ends the current team's turn, Escape
// leaves the program, every pass counts the clocks on (drawing the turn clock when it changed),
// and a frame runs the unit loop once per 41 ms of the clock. The game screen
// installs its own (world::InstallServices); tests install theirs.
#pragma once

#include "world/services.h"

namespace game {

// The milliseconds from one game frame's start to the next.
constexpr unsigned kFrameMs = 41;

class GameScreenLoop {
 public:
  virtual ~GameScreenLoop() = default;

  // One pass of the game screen's input: at most one key or button code and one mouse event;
  // never waits.
  virtual void Dispatch();
  // A game frame when kFrameMs or more have passed since the last frame's start (the unit loop
  // runs, unless the game is still starting), or a full redraw at once with `redrawAll`; true
  // when a frame ran.
  virtual bool FrameUpdate(bool redrawAll);
};

// One game-screen step: Dispatch, then FrameUpdate without a full redraw, then the clock moves
// on a millisecond, so that no wait of the turn loop can spin without time passing.
void GameScreenStep();

// FrameUpdate of the installed game screen.
bool GameFrameUpdate(bool redrawAll);

}  // namespace game

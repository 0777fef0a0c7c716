// The game's timer: how long the game has been played, carried through saved games. (The turn
// countdown that the same timer runs comes with the turn loop.)
#pragma once

#include <cstdint>

namespace game {

class GameTimer {
 public:
  // The played time becomes `seconds` and counts on from now.
  void ResetElapsed(uint32_t seconds);
  // Whole seconds since the last reset, plus the seconds it was given.
  uint32_t SecondsPlayed() const;

 private:
  uint32_t baseSeconds_ = 0;
  uint32_t elapsedStartTick_ = 0;  // os::TickMs at the last reset
};

// The one timer of the running game.
GameTimer& TheGameTimer();

}  // namespace game

// The game's turn clock: the seconds left in a turn, counted down while it runs, and how long the
// game has been played, carried through saved games. (Counting the seconds down, drawing the clock
// and the pause-income timer come with the turn loop.)
#pragma once

#include <cstdint>

namespace world {

class GameTimer {
 public:
  // A clock of this many seconds or more is unlimited ("infinite") and never runs.
  static constexpr int16_t kUnlimitedSeconds = 10000;

  // With `run`, a clock with limited seconds starts unless it runs already (its start tick
  // becomes now); otherwise, or with unlimited seconds, it stops. The seconds are kept.
  void Start(bool run);
  // An unlimited number of seconds also stops the clock.
  void SetSeconds(int16_t seconds);
  bool running() const { return running_; }
  int16_t seconds() const { return seconds_; }

  // The played time becomes `seconds` and counts on from now.
  void ResetElapsed(uint32_t seconds);
  // Whole seconds since the last reset, plus the seconds it was given.
  uint32_t SecondsPlayed() const;

 private:
  bool running_ = false;
  uint32_t startTick_ = 0;  // os::TickMs when the last whole second was counted
  int16_t seconds_ = kUnlimitedSeconds;
  uint32_t baseSeconds_ = 0;
  uint32_t elapsedStartTick_ = 0;  // os::TickMs at the last reset
};

// The one turn clock of the running game.
GameTimer& TheGameTimer();

}  // namespace world

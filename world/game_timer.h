// The game's two second-counting clocks. The turn clock counts down the seconds left in a turn
// (in real-time play the pause time the local player may still use) and keeps how long the game
// has been played, carried through saved games. The pause-income timer gives back a second of
// pause time at a fixed interval in real-time play. The screen draws the turn clock
// (screen/turn_clock_drawing.h).
#pragma once

#include <cstdint>

namespace world {

class GameTimer {
 public:
  // A clock of this many seconds or more is unlimited ("infinite") and never runs.
  static constexpr int16_t kUnlimitedSeconds = 10000;
  // At this many seconds or fewer the clock shows in the warning colour.
  static constexpr int kWarningSeconds = 20;

  virtual ~GameTimer() = default;

  // With `run`, a clock with limited seconds starts unless it runs already (its start tick
  // becomes now); otherwise, or with unlimited seconds, it stops. The seconds are kept.
  void Start(bool run);
  // Held to 0 .. kUnlimitedSeconds before it is stored, so that a huge turn length from the
  // settings file reads as unlimited instead of wrapping negative. Unlimited seconds stop the
  // clock; more than kWarningSeconds arm the 20-second warning.
  void SetSeconds(int seconds);
  // While the clock runs, takes off the whole seconds since the last counted one (the part below
  // a second is dropped) and answers whether there was one; at 0 or below the seconds become 0
  // and OnExpired runs.
  bool Tick();
  // The seconds are used up, outside real-time play (where the clock holds pause time).
  bool IsTimeUp() const;

  // The played time becomes `seconds` and counts on from now.
  void ResetElapsed(uint32_t seconds);
  // Whole seconds since the last reset, plus the seconds it was given.
  uint32_t SecondsPlayed() const;

  // The 20-second warning is given once after the seconds were set above kWarningSeconds.
  void DisarmWarning() { warningArmed_ = false; }

  bool running() const { return running_; }
  bool warningArmed() const { return warningArmed_; }
  int16_t seconds() const { return seconds_; }

 protected:
  // The turn clock's own: it stops and, in real-time play, the current team's pause ends.
  virtual void OnExpired();

 private:
  bool running_ = false;
  bool warningArmed_ = false;
  uint32_t startTick_ = 0;  // os::TickMs when the last whole second was counted
  int16_t seconds_ = kUnlimitedSeconds;
  uint32_t baseSeconds_ = 0;
  uint32_t elapsedStartTick_ = 0;  // os::TickMs at the last reset
};

// Gives back a second of pause time each time it expires, up to the setting pause_max_time.
class PauseIncomeTimer : public GameTimer {
 public:
  // 720 / pause_max_time seconds (integer division), at least 1; with pause_max_time 0 the
  // timer is unlimited and stops.
  void Reload();

 protected:
  // The turn clock gets a second more and the timer reloads; once the turn clock holds all of
  // pause_max_time the timer stops instead.
  void OnExpired() override;
};

// The one turn clock of the running game.
GameTimer& TheGameTimer();
// The one pause-income timer.
PauseIncomeTimer& ThePauseIncomeTimer();

// The turn clock counts on or, when it counted no second, the pause-income timer; whether either
// counted one.
bool TickGameClocks();

}  // namespace world

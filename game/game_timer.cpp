// The played time, from the tick counter.
#include "game/game_timer.h"

#include "os/ticks.h"

namespace game {

void GameTimer::ResetElapsed(uint32_t seconds) {
  baseSeconds_ = seconds;
  elapsedStartTick_ = os::TickMs();
}

uint32_t GameTimer::SecondsPlayed() const { return baseSeconds_ + (os::TickMs() - elapsedStartTick_) / 1000; }

GameTimer& TheGameTimer() {
  static GameTimer timer;
  return timer;
}

}  // namespace game

// The turn clock's start and stop and the played time, from the tick counter.
#include "world/game_timer.h"

#include "os/ticks.h"

namespace world {

void GameTimer::Start(bool run) {
  if (!run || seconds_ >= kUnlimitedSeconds) {
    running_ = false;
    return;
  }
  if (!running_) {
    running_ = true;
    startTick_ = os::TickMs();
  }
}

void GameTimer::SetSeconds(int16_t seconds) {
  seconds_ = seconds;
  if (seconds_ >= kUnlimitedSeconds) {
    running_ = false;
  }
}

void GameTimer::ResetElapsed(uint32_t seconds) {
  baseSeconds_ = seconds;
  elapsedStartTick_ = os::TickMs();
}

uint32_t GameTimer::SecondsPlayed() const {
  return baseSeconds_ + (os::TickMs() - elapsedStartTick_) / 1000;
}

GameTimer& TheGameTimer() {
  static GameTimer timer;
  return timer;
}

}  // namespace world

// The turn clock's countdown, its expiry and the played time; the pause-income timer's reload.
#include "world/game_timer.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "os/ticks.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"

namespace world {
namespace {

constexpr int kPauseIncomePeriod = 720;  // seconds per pause_max_time for one second back

int PauseMaxTime() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::pause_max_time);
}

}  // namespace

void GameTimer::Start(bool run) {
  if (!run || seconds_ >= kUnlimitedSeconds) {
    running_ = false;
    return;
  }
  // A clock that already runs keeps its start tick, so calling Start(true) again does not throw
  // away the part of a second gathered so far.
  if (!running_) {
    running_ = true;
    startTick_ = os::TickMs();
  }
}

void GameTimer::SetSeconds(int seconds) {
  seconds_ = static_cast<int16_t>(std::clamp(seconds, 0, int{kUnlimitedSeconds}));
  if (seconds_ >= kUnlimitedSeconds) {
    running_ = false;
  }
  // Setting 20 seconds or fewer leaves the flag as it was, so a warning already given is not armed
  // again.
  if (seconds_ > kWarningSeconds) {
    warningArmed_ = true;
  }
}

bool GameTimer::Tick() {
  if (!running_) {
    return false;
  }
  const uint32_t now = os::TickMs();
  // Unsigned subtraction keeps the difference right when the tick count wraps past zero. A gap of
  // 2500 ms counts as 2.
  const uint32_t counted = (now - startTick_) / 1000;
  if (counted == 0) {
    return false;
  }
  startTick_ = now;
  // The seconds become 0 before OnExpired runs, because an override may set new ones, as the
  // pause-income timer does through Reload; zeroing afterwards would wipe them.
  if (counted >= static_cast<uint32_t>(seconds_)) {
    seconds_ = 0;
    OnExpired();
  } else {
    seconds_ = static_cast<int16_t>(seconds_ - static_cast<int>(counted));
  }
  return true;
}

bool GameTimer::IsTimeUp() const {
  return seconds_ == 0 && GameFlow().PlayMode != kPlayModeRealTime;
}

void GameTimer::OnExpired() {
  Start(false);
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    Services<ScreenServices>().UnpauseTeam(GameFlow().CurrentTeam);
  }
}

void GameTimer::ResetElapsed(uint32_t seconds) {
  baseSeconds_ = seconds;
  elapsedStartTick_ = os::TickMs();
}

uint32_t GameTimer::SecondsPlayed() const {
  return baseSeconds_ + (os::TickMs() - elapsedStartTick_) / 1000;
}

void PauseIncomeTimer::Reload() {
  const int maximum = PauseMaxTime();
  if (maximum == 0) {
    SetSeconds(kUnlimitedSeconds);
    Start(false);
    return;
  }
  // With pause_max_time 60 this is 12 seconds; with 1000 the division gives 0 and is raised to 1.
  // SetSeconds does not start a stopped timer, but a running one runs on, so OnExpired can reload
  // without calling Start.
  SetSeconds(std::max(1, kPauseIncomePeriod / maximum));
}

void PauseIncomeTimer::OnExpired() {
  GameTimer& turnClock = TheGameTimer();
  const int seconds = turnClock.seconds() + 1;
  if (seconds > PauseMaxTime()) {
    Start(false);
    return;
  }
  turnClock.SetSeconds(seconds);
  Reload();
}

GameTimer& TheGameTimer() {
  static GameTimer timer;
  return timer;
}

PauseIncomeTimer& ThePauseIncomeTimer() {
  static PauseIncomeTimer timer;
  return timer;
}

// The || skips the pause-income timer in a call where the turn clock counted a second. Its start
// tick stays put, so that time is counted by a later call.
bool TickGameClocks() { return TheGameTimer().Tick() || ThePauseIncomeTimer().Tick(); }

}  // namespace world

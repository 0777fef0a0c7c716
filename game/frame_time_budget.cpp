// The frame time window and its budget.
#include "game/frame_time_budget.h"

#include <algorithm>

#include "core/timer.h"
#include "world/game_flow_state.h"

namespace game {
namespace {

// Keeps a sliding window of frame times and turns it into the millisecond allowance that
// FrameBudgetGate compares with the time passed. Recording and gate both measure from
// FrameStartTick, so an update must come before that tick is reset for the next frame.
constexpr uint32_t kLongestFrame = 1000;
constexpr uint32_t kLeastMargin = 20;
constexpr uint32_t kMostMargin = 33;
constexpr int kMedianPosition = 10;  // the 11th shortest of 20

}  // namespace

FrameTiming& FrameTimes() {
  static FrameTiming timing;
  return timing;
}

void UpdateFrameTimeBudget() {
  FrameTiming& timing = FrameTimes();
  if (!timing.started) {
    // Equal times make any slot order a sorted one, so the plain 0 to 19 order is valid.
    timing.times.fill(kMinFrameTimeBudget);
    for (int slot = 0; slot < FrameTiming::kWindow; ++slot) {
      timing.order[slot] = static_cast<uint8_t>(slot);
    }
    timing.started = true;
  }
  const uint32_t t = std::min(core::TimerElapsed(world::GameFlow().FrameStartTick), kLongestFrame);
  const uint8_t slot = static_cast<uint8_t>(timing.cursor);
  // The slot leaves the order and comes back before the first slot whose time is not below t.
  const auto end = std::remove(timing.order.begin(), timing.order.end(), slot);
  timing.times[slot] = t;
  const auto place = std::find_if(timing.order.begin(), end,
                                  [&](uint8_t other) { return timing.times[other] >= t; });
  // One slot was removed, so end is the last element and the shift stays inside the array.
  std::move_backward(place, end, end + 1);
  *place = slot;
  timing.cursor = static_cast<uint16_t>((timing.cursor + 1) % FrameTiming::kWindow);

  const uint32_t median = timing.times[timing.order[kMedianPosition]];
  const uint32_t budget = median + std::clamp(3 * t / 2, kLeastMargin, kMostMargin);
  // With median 40 and t 16, the budget is 40 + 24 = 64, but the limit 16 + 33 gives 49.
  const uint32_t limit = t < kMostMargin ? t + kMostMargin : 2 * t;
  timing.FrameTimeBudget = std::max(std::min(budget, limit), kMinFrameTimeBudget);
}

bool FrameBudgetGate::Spent() {
  return core::TimerElapsed(world::GameFlow().FrameStartTick) >= FrameTimes().FrameTimeBudget;
}

}  // namespace game

// The time the budgeted work of a frame (the path finder, the computer player's reminders) may
// spend: the median of the last 20 frame times plus a margin, held to what the last frame took,
// never below 36 ms. And the gate through which that work asks whether the budget is spent.
#pragma once

#include <array>
#include <cstdint>

namespace game {

constexpr uint32_t kMinFrameTimeBudget = 36;

// The last 20 frame times (a ring), their slots ordered by time, and the budget they give.
struct FrameTiming {
  static constexpr int kWindow = 20;
  std::array<uint32_t, kWindow> times{};
  std::array<uint8_t, kWindow> order{};  // slots, shortest time first
  uint16_t cursor = 0;                   // the slot the next frame time replaces
  bool started = false;
  uint32_t FrameTimeBudget = kMinFrameTimeBudget;  // milliseconds
};

FrameTiming& FrameTimes();

// Records the time since the frame's start tick (capped at a second) and sets FrameTimeBudget:
// the median (the 11th shortest of the 20) plus half again the last frame, 20 to 33 ms, but no
// more than the last frame + 33 ms for a short one or twice it for a longer one, and at least
// kMinFrameTimeBudget.
void UpdateFrameTimeBudget();

// Asked by budgeted work before each piece: whether the frame's budget is spent.
class BudgetGate {
 public:
  virtual ~BudgetGate() = default;
  virtual bool Spent() = 0;
};

// The frame's own gate: spent once FrameTimeBudget milliseconds have passed since the frame's
// start tick.
class FrameBudgetGate : public BudgetGate {
 public:
  bool Spent() override;
};

}  // namespace game

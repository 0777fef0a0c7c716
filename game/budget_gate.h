// Work that may be spread over several frames (path searches, the computer player's reminders)
// asks a gate between its slices whether the frame's time budget is spent. The frame's gate reads
// the clock; a test's gate answers by count, so that a run sliced at any point can be compared
// with one that is not.
#pragma once

namespace game {

class BudgetGate {
 public:
  virtual ~BudgetGate() = default;
  // Whether the work should stop for this frame.
  virtual bool Spent() = 0;
};

}  // namespace game

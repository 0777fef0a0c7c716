// A budget gate for tests: the budget lasts a given number of checks.
#pragma once

#include "game/frame_time_budget.h"

namespace testing_support {

// Answers "not spent" to the first `checks` questions and "spent" from then on; counts them all.
class CountedBudgetGate : public game::BudgetGate {
 public:
  explicit CountedBudgetGate(int checks) : left_(checks) {}
  bool Spent() override {
    ++asked;
    if (left_ > 0) {
      --left_;
      return false;
    }
    return true;
  }

  int asked = 0;

 private:
  int left_;
};

}  // namespace testing_support

// A budget gate for tests: the budget lasts a fixed number of questions, so that budgeted work is
// cut at a known point whatever the clock does.
#pragma once

#include "game/budget_gate.h"

namespace testing_support {

class CountingBudgetGate : public game::BudgetGate {
 public:
  // The first `questions` answers say the budget is not spent; every later one says it is.
  explicit CountingBudgetGate(int questions) : left_(questions) {}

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

// A budget that is never spent.
class UnlimitedBudgetGate : public game::BudgetGate {
 public:
  bool Spent() override { return false; }
};

}  // namespace testing_support

// The frame time budget from the window of the last 20 frame times.
#include "game/frame_time_budget.h"

#include <gtest/gtest.h>

#include "os/ticks.h"
#include "tests/support/counted_budget_gate.h"
#include "world/game_flow_state.h"

namespace game {
namespace {

constexpr uint32_t kFrameStart = 5000;

class FrameTimeBudgetTest : public ::testing::Test {
 protected:
  FrameTimeBudgetTest() {
    FrameTimes() = {};
    world::GameFlow() = {};
    world::GameFlow().FrameStartTick = kFrameStart;
  }
  ~FrameTimeBudgetTest() override {
    FrameTimes() = {};
    world::GameFlow() = {};
  }

  // A frame that took `ms`, and the budget it leaves.
  uint32_t Frame(uint32_t ms) {
    clock_.clock().Set(kFrameStart + ms);
    UpdateFrameTimeBudget();
    return FrameTimes().FrameTimeBudget;
  }

  os::ScopedVirtualClock clock_{kFrameStart};
};

TEST_F(FrameTimeBudgetTest, TheFirstFrameAfterTheStart) {
  struct Case {
    uint32_t ms;
    uint32_t budget;
  };
  // The window starts full of 36 ms frames: the median is 36. A frame of 33 is held to twice itself,
  // one of 32 to itself and 33 more.
  for (const Case c :
       {Case{50, 69}, Case{20, 53}, Case{5, 38}, Case{33, 66}, Case{32, 65}, Case{0, 36}}) {
    SCOPED_TRACE(c.ms);
    FrameTimes() = {};
    EXPECT_EQ(Frame(c.ms), c.budget);
  }
}

TEST_F(FrameTimeBudgetTest, TheMedianFollowsTheLastTwentyFrames) {
  for (int frame = 0; frame < 20; ++frame) {
    Frame(10);
  }
  EXPECT_EQ(FrameTimes().FrameTimeBudget, 36u) << "median 10 + 20 = 30, raised to the floor";
  for (int frame = 0; frame < 20; ++frame) {
    Frame(2000);
  }
  EXPECT_EQ(FrameTimes().FrameTimeBudget, 1033u) << "frames count as a second at most";
}

TEST_F(FrameTimeBudgetTest, TheEleventhShortestIsTheMedian) {
  for (int frame = 0; frame < 10; ++frame) {
    Frame(100);
  }
  // Ten of 100 and ten of 36: the 11th shortest is 100.
  EXPECT_EQ(Frame(100), 133u);
  FrameTimes() = {};
  for (int frame = 0; frame < 9; ++frame) {
    Frame(100);
  }
  // Nine of 100, one of 40 and ten of 36: the 11th shortest is 40.
  EXPECT_EQ(Frame(40), 73u);
}

TEST_F(FrameTimeBudgetTest, TheFramesGateIsSpentOnceTheBudgetHasPassed) {
  Frame(20);  // budget 53
  FrameBudgetGate gate;
  clock_.clock().Set(kFrameStart + 52);
  EXPECT_FALSE(gate.Spent());
  clock_.clock().Set(kFrameStart + 53);
  EXPECT_TRUE(gate.Spent());
  clock_.clock().Set(kFrameStart - 5);
  EXPECT_FALSE(gate.Spent()) << "a clock behind the frame's start spent nothing";
}

TEST(CountedBudgetGateTest, SpentAfterItsChecks) {
  testing_support::CountedBudgetGate gate(2);
  EXPECT_FALSE(gate.Spent());
  EXPECT_FALSE(gate.Spent());
  EXPECT_TRUE(gate.Spent());
  EXPECT_TRUE(gate.Spent());
  EXPECT_EQ(gate.asked, 4);
}

}  // namespace
}  // namespace game

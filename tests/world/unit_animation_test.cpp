// The body frame a unit shows: set directly or by its base, and stepped by the idle animation
// through the frames of its direction.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kRadarStation = 0;

// The fixture holds one unit through a smart pointer and does not list it, as these tests call its
// methods directly.
class UnitAnimationTest : public ::testing::Test {
 protected:
  UnitAnimationTest() {
    world.UseLandMap(8, 8);
    held_ = UnitWorld::Make(kRadarStation, 0, 2, 2, 1);
  }

  UNITINFO& unit() { return *Unit(held_); }

  UnitWorld world;
  core::SmartPointer held_;
};

// Direction 2 with 3 frames each owns frames 6 to 8. The first step finds no delay and moves from
// 6 to 7, then two ticks run the delay down, so each frame lasts three ticks. After 8 the index
// returns to 6, the first of the direction, not to 0.
TEST_F(UnitAnimationTest, TheAnimationCyclesThroughTheFramesOfTheDirectionAfterEachDelay) {
  const std::vector<uint8_t> frameData = {3, 0, 0, 2};  // 3 frames a direction, 2 ticks between
  UnitTypes[kRadarStation].frameData = &frameData;
  unit().angle = 2;
  unit().image_index = 6;
  unit().animation_delay = 0;
  std::vector<int> frames;
  for (int tick = 0; tick < 9; ++tick) {
    unit().StepAnimation();
    frames.push_back(unit().image_index);
  }
  EXPECT_EQ(frames, (std::vector<int>{7, 7, 7, 8, 8, 8, 6, 6, 6}));
}

TEST_F(UnitAnimationTest, ATypeWithoutFrameDataKeepsItsFrame) {
  UnitTypes[kRadarStation].frameData = nullptr;
  unit().image_index = 5;
  unit().StepAnimation();
  EXPECT_EQ(unit().image_index, 5);
  EXPECT_EQ(unit().animation_delay, 0);
}

TEST_F(UnitAnimationTest, AFrameChangeIsRedrawnOnlyWhenTheFrameChanges) {
  unit().image_index = 3;
  // Setting the frame already shown must cost no redraw, so the call list is still empty here.
  unit().SetImageIndex(3);
  EXPECT_TRUE(CallsNamed(world.calls, "InvalidateMapRect").empty());
  unit().SetImageIndex(4);
  EXPECT_EQ(unit().image_index, 4);
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect").size(), 4u);  // before and after
}

// The frame shown is the base plus the direction: 8 + 3 = 11, within the new maximum of 15.
TEST_F(UnitAnimationTest, ANewBaseShowsTheDirectionsFrameOfIt) {
  unit().angle = 3;
  unit().SetImageBase(8, 15);
  EXPECT_EQ(unit().image_base, 8);
  EXPECT_EQ(unit().image_index_max, 15);
  EXPECT_EQ(unit().image_index, 11);
}

}  // namespace
}  // namespace world

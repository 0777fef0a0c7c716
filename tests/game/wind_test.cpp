// The wind's periods and changes on the seeded generator.
#include "game/wind.h"

#include <gtest/gtest.h>

#include "tests/support/game_world.h"
#include "world/game_flow_state.h"
#include "world/random.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using testing_support::GameWorld;

// Runs one whole wind period and answers how many random draws it took: 0 while the timer runs,
// 1 when a blowing wind kept itself, 2 when the wind was drawn anew.
int DrawsInPeriod() {
  // A copy of the generator from before the step, to be replayed below.
  const world::RandomGenerator before = world::GameRandom();
  // With 1 left on the timer, a step of 1 ends the period at once.
  world::GameFlow().WindCountdown = 1;
  StepWind(1);
  for (int draws = 0; draws <= 2; ++draws) {
    world::RandomGenerator replay = before;
    for (int i = 0; i < draws; ++i) {
      replay.Next();
    }
    // After the right number of replayed draws the copy yields the same next value as the game's
    // generator. That one is copied before it is asked, so measuring does not use up a draw.
    if (replay.Next() == world::RandomGenerator(world::GameRandom()).Next()) {
      return draws;
    }
  }
  // No count from 0 to 2 fits. Callers compare with the counts they expect, so this answer fails
  // their checks.
  return -1;
}

TEST(WindTest, ACalmWindIsDrawnAnewEveryPeriodABlowingOneAboutOnceInTen) {
  GameWorld world;
  int calmChanges = 0;
  for (int period = 0; period < 200; ++period) {
    // Set again in each round, because the period before may have raised the speed.
    world::GameFlow().WindSpeed = 0;
    calmChanges += DrawsInPeriod() == 2 ? 1 : 0;
  }
  EXPECT_EQ(calmChanges, 200);
  int blowingChanges = 0;
  for (int period = 0; period < 1000; ++period) {
    world::GameFlow().WindSpeed = 2;
    const int draws = DrawsInPeriod();
    // Zero draws would mean that the period did not end.
    ASSERT_GE(draws, 1);
    blowingChanges += draws == 2 ? 1 : 0;
  }
  // One in ten of 1000 periods is about 100; the limits leave 30 on each side for chance.
  EXPECT_GT(blowingChanges, 70);
  EXPECT_LT(blowingChanges, 130);
}

TEST(WindTest, ChangesStepTheSpeedWithinZeroToTwoAndTheDirectionRound) {
  GameWorld world;
  for (int period = 0; period < 2000; ++period) {
    const int speed = world::GameFlow().WindSpeed;
    const int direction = world::GameFlow().WindDirection;
    world::GameFlow().WindCountdown = 1;
    StepWind(1);
    const int newSpeed = world::GameFlow().WindSpeed;
    const int newDirection = world::GameFlow().WindDirection;
    ASSERT_GE(newSpeed, 0);
    ASSERT_LE(newSpeed, 2);
    ASSERT_TRUE(newDirection >= 0 && newDirection < 8);
    // Turning is counted on a circle of eight: from 7 to 0 gives (0 - 7 + 8) % 8 = 1, from 0 to 7
    // gives 7, one step back. A change moves either the speed or the direction by one, not both.
    const int turn = (newDirection - direction + 8) % 8;
    ASSERT_TRUE(newSpeed == speed ? turn == 0 || turn == 1 || turn == 7
                                  : turn == 0 && (newSpeed - speed == 1 || speed - newSpeed == 1));
  }
}

TEST(WindTest, WithARemoteTeamTheWindIsNotDrivenHere) {
  GameWorld world;
  world.UseTeams({1, 3, 0, 0, 0, 0});
  world::GameFlow().WindSpeed = 0;
  const world::RandomGenerator before = world::GameRandom();
  for (int period = 0; period < 50; ++period) {
    world::GameFlow().WindCountdown = 1;
    StepWind(1);
  }
  EXPECT_EQ(world::GameFlow().WindSpeed, 0);
  // The timer still restarts after each period; only the drawing is left out.
  EXPECT_EQ(world::GameFlow().WindCountdown, world::kTicksPerTurn);
  EXPECT_EQ(world::RandomGenerator(before).Next(), world::GameRandom().Next())
      << "no draw was made";
}

TEST(WindTest, APeriodIsATurnOfTicks) {
  GameWorld world;
  world::GameFlow().WindCountdown = world::kTicksPerTurn;
  // A calm wind draws at the end of each period, so the first difference between the generators
  // marks that end. The limit of 500 steps keeps the loop finite.
  world::GameFlow().WindSpeed = 0;
  int steps = 0;
  const world::RandomGenerator before = world::GameRandom();
  while (world::RandomGenerator(before).Next() ==
             world::RandomGenerator(world::GameRandom()).Next() &&
         steps < 500) {
    StepWind(11);
    ++steps;
  }
  EXPECT_EQ(steps, 117);  // 116 x 11 = 1276 ticks leave the timer above 0
}

TEST(WindTest, EachTeamTurnStepsTheWindByItsShareOfAPeriod) {
  GameWorld world;
  struct Case {
    std::array<uint8_t, 6> kinds;
    int step;
  };
  // A turn of 1280 ticks is shared among teams of kinds 1, 2 and 3 and rounded up: 1280 / 3 gives
  // 427 and 1280 / 6 gives 214, so a full round covers at least one period. Kinds 0 and 4 do not
  // count, and with no team the whole 1280 is one step.
  for (const Case& c :
       {Case{{1, 1, 0, 0, 0, 0}, 640}, Case{{1, 2, 2, 0, 0, 0}, 427}, Case{{1, 4, 2, 0, 4, 0}, 640},
        Case{{0, 0, 0, 0, 0, 0}, 1280}, Case{{1, 2, 3, 2, 2, 2}, 214}}) {
    world.UseTeams(c.kinds);
    EXPECT_EQ(WindStepPerTeamTurn(), c.step);
  }
}

TEST(WindTest, AWindThatBlowsSetsTheGasCloudsOfLocalTeamsDrifting) {
  GameWorld world;
  world.UseTeams({1, 3, 0, 0, 0, 0});
  world::UNITINFO* own = world.Create(world::kGasCloud, 0, 3, 3);
  world::UNITINFO* remote = world.Create(world::kGasCloud, 1, 8, 8);
  // Speed 0 with a direction: the clouds stay where they are until the wind really blows.
  SetWind(0, 2);
  EXPECT_EQ(own->orders, world::kOrderAwaiting);
  SetWind(1, 2);
  EXPECT_EQ(world::GameFlow().WindSpeed, 1);
  EXPECT_EQ(world::GameFlow().WindDirection, 2);
  EXPECT_EQ(own->orders, world::kOrderMoving);
  // Team 1 is remote, so its cloud gets no order here.
  EXPECT_EQ(remote->orders, world::kOrderAwaiting);
}

}  // namespace
}  // namespace game

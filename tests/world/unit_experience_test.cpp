// Experience levels, the effective values they raise, the experience a kill earns, and the
// bonuses of the square a unit stands on.
#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/player_map_grids.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kAlienScout = 85;  // gains experience and takes the command bonus

// The base values of team 0's scout and team 1's tank feed the expected numbers below. Tests that
// need other values change them before making the unit that uses them.
class UnitExperienceTest : public ::testing::Test {
 protected:
  UnitExperienceTest() {
    world.UseLandMap(16, 16);
    UnitValues& scout = world.Values(0, kAlienScout);
    scout.rounds = 2;
    scout.range = 4;
    scout.attack = 10;
    scout.armor = 2;
    scout.hits = 20;
    scout.shields = 5;
    scout.speed = 6;
    UnitValues& tank = world.Values(1, kTank);
    tank.rounds = 1;
    tank.range = 3;
    tank.attack = 20;
    tank.armor = 4;
    tank.hits = 30;
  }

  UnitWorld world;
};

TEST_F(UnitExperienceTest, LevelsGrowWithTheSquareRootOfTheExperience) {
  core::SmartPointer unit = UnitWorld::Make(kAlienScout, 0);
  // The level is a tenth of the root, rounded down: 399 has a root of 19.97 and stays at level 1,
  // 400 reaches 2, and the largest int16_t has a root of 181 and gives 18. The pairs sit on both
  // sides of each early step.
  const std::pair<int16_t, int16_t> levels[] = {{0, 0}, {99, 0}, {100, 1}, {399, 1}, {400, 2}, {899, 2}, {900, 3}, {32767, 18}};
  for (const auto& [experience, level] : levels) {
    Unit(unit)->experience = experience;
    EXPECT_EQ(Unit(unit)->GetExperienceLevel(), level) << experience;
  }
}

TEST_F(UnitExperienceTest, ALevelAddsATenthOfTheTeamsBaseValuesPerLevel) {
  core::SmartPointer held = UnitWorld::Make(kAlienScout, 0);
  UNITINFO* scout = Unit(held);
  scout->attack_bonus = 1;
  scout->experience = 400;
  // Level 2 adds two tenths of each base value, rounded down: 10 gives 2, 20 gives 4, 5 gives 1,
  // and 6 gives 1.2 and so 1. The square's attack bonus of 1 is added on top and does not grow
  // with the level.
  scout->ApplyExperienceBonus(2);
  EXPECT_EQ(scout->effective_attack, 10 + 2 + 1);
  EXPECT_EQ(scout->effective_hits, 20 + 4);
  EXPECT_EQ(scout->effective_shields, 5 + 1);
  EXPECT_EQ(scout->effective_speed, 6 + 1);
  EXPECT_EQ(scout->speed, 7) << "outside real time the movement points follow";
  GameFlow().PlayMode = kPlayModeRealTime;
  scout->speed = 0;
  // Going back to level 0 shows that the values are worked out afresh from the team's base and not
  // added to the earlier result: the attack falls from 13 to 10 plus the bonus of 1. In real time
  // the movement points set to 0 stay there.
  scout->ApplyExperienceBonus(0);
  EXPECT_EQ(scout->effective_attack, 11);
  EXPECT_EQ(scout->effective_hits, 20);
  EXPECT_EQ(scout->speed, 0);

  world.Values(0, kStasisProjector).attack = 3;
  core::SmartPointer projector = UnitWorld::Make(kStasisProjector, 0);
  Unit(projector)->experience = 2500;
  // Five tenths of 3 would add 1 and give 4, so an unchanged 3 proves that the level was left out.
  Unit(projector)->ApplyExperienceBonus(5);
  EXPECT_EQ(Unit(projector)->effective_attack, 3) << "only an ordinary weapon grows";
}

TEST_F(UnitExperienceTest, OnlyAUnitWithoutExperienceKeepsItsSpentMovementPoints) {
  // Below level 1 the values stay, but any experience at all refills the movement points outside
  // real time, and leaves a special weapon without its square bonus.
  struct Case {
    int type;
    int16_t experience;
    int16_t level;
    int speed;
    int attack;
  };
  world.Values(0, kStasisProjector).attack = 3;
  world.Values(0, kStasisProjector).speed = 4;
  // At level 1 the scout's attack grows by 10 / 10 = 1, but its speed by 6 / 10 = 0, so its refill
  // still ends at 6. The projector with 50 experience refills to its own 4 and loses the bonus of
  // 1.
  const Case cases[] = {{kAlienScout, 0, 0, 2, 10 + 1},     {kAlienScout, 1, 0, 6, 10 + 1},
                        {kAlienScout, 99, 0, 6, 10 + 1},    {kAlienScout, 100, 1, 6, 10 + 1 + 1},
                        {kStasisProjector, 0, 0, 2, 3 + 1}, {kStasisProjector, 50, 0, 4, 3}};
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    UNITINFO* unit = Unit(held);
    unit->attack_bonus = 1;
    // Two points stand for a turn partly spent, a number that neither type's full movement of 6 or
    // 4 can be mistaken for.
    unit->speed = 2;
    unit->experience = c.experience;
    unit->ApplyExperienceBonus(c.level);
    EXPECT_EQ(unit->speed, c.speed) << c.type << " with " << c.experience;
    EXPECT_EQ(unit->effective_attack, c.attack) << c.type << " with " << c.experience;
  }
}

TEST_F(UnitExperienceTest, EffectiveValuesStopAtTheirLimits) {
  UnitValues& scout = world.Values(0, kAlienScout);
  scout.attack = INT16_MAX;
  scout.shields = INT16_MAX;
  scout.speed = 300;
  core::SmartPointer held = UnitWorld::Make(kAlienScout, 0);
  UNITINFO* unit = Unit(held);
  unit->attack_bonus = 5;
  unit->shield_bonus = 20;
  // At level 0 the bonuses alone push attack and shields past the int16_t range; at level 18 the
  // growth alone would add 58980. A sum stored without a limit would wrap round.
  for (const auto& [experience, level] : {std::pair<int16_t, int16_t>{0, 0}, {32767, 18}}) {
    unit->experience = experience;
    unit->ApplyExperienceBonus(level);
    EXPECT_EQ(unit->effective_attack, INT16_MAX) << level;
    EXPECT_EQ(unit->effective_shields, INT16_MAX) << level;
  }
  // This looks at the last pass, where 300 plus eighteen tenths of it makes 840, far more than a
  // byte holds.
  EXPECT_EQ(unit->speed, 255) << "movement points are a byte";
}

TEST_F(UnitExperienceTest, AKillEarnsTheVictimsScoreOverTheKillers) {
  core::SmartPointer held = UnitWorld::Make(kAlienScout, 0, 2, 3, 7);
  core::SmartPointer victim = UnitWorld::Make(kTank, 1);
  UNITINFO* scout = Unit(held);
  world.calls.clear();
  // Scout: offense (2 * 4 / 4 + 2) * 10 + 10 = 50, defense 2 * 6 + 20 * 2 + 5 = 57, score 53 * 10.
  // Tank: offense (1 * 3 / 4 + 1) * 20 + 10 = 30, defense 4 * 6 + 30 * 2 = 84, score 50 * 10.
  scout->GainExperience(*Unit(victim));
  // A score is ten times the root of offense times defense, rounded down: the root of 50 * 57 is
  // 53 and that of 30 * 84 is 50. The killer earns 100 times the victim's score over its own, so
  // 50000 / 530 gives 94, just short of the 100 that level 1 needs.
  EXPECT_EQ(scout->experience, 94);
  EXPECT_TRUE(world.calls.empty()) << "no level reached yet";

  scout->hits = 15;
  GameScreenState().ViewingTeam = 0;
  GameScreenState().SelectedUnit = scout;
  // The second kill brings 188 and with it level 1. The two hits added to the maximum are also
  // added to the current hits, so the damaged scout goes from 15 to 17 and is not healed to 22.
  scout->GainExperience(*Unit(victim));
  EXPECT_EQ(scout->experience, 188);
  EXPECT_EQ(scout->effective_hits, 22) << "level 1: a tenth of the team's 20 hits";
  EXPECT_EQ(scout->hits, 17);
  // The text counts squares from 1 while the numbers after it count from 0, so the scout on (2, 3)
  // is reported at [3,4].
  EXPECT_EQ(CallsNamed(world.calls, "AddMessageLogEntry"),
            CallLog{"AddMessageLogEntry(Scout at [3,4] has increased in experience., 7, 2, 3)"});
  EXPECT_EQ(GameScreenState().deferredEvents.flags, kDeferredSelectUnit);
  EXPECT_EQ(GameScreenState().deferredEvents.unit.Get(), scout);

  core::SmartPointer fresh = UnitWorld::Make(kAlienScout, 0);
  Unit(victim)->status |= kStatusDisabled;  // offense 10: score 28 * 10
  // Disabling the tank leaves only the fixed 10 of its offense. The root of 10 * 84 is 28, and
  // 28000 / 530 gives 52. A fresh killer is used because the first scout's values have grown.
  Unit(fresh)->GainExperience(*Unit(victim));
  EXPECT_EQ(Unit(fresh)->experience, 52);
}

TEST_F(UnitExperienceTest, ExperienceStopsAtItsLimitAndNeedsAScoreToDivideBy) {
  core::SmartPointer held = UnitWorld::Make(kAlienScout, 0);
  core::SmartPointer victim = UnitWorld::Make(kTank, 1);
  UNITINFO* scout = Unit(held);
  // Seven points below the top of int16_t, so the gain has to be cut off; a plain addition would
  // wrap to a negative experience.
  scout->experience = 32760;
  scout->GainExperience(*Unit(victim));
  EXPECT_EQ(scout->experience, 32767);

  // A multiplier of 0 makes the killer's own score 0, the divisor of the gain. The kill then earns
  // nothing instead of dividing by zero.
  world.Values(0, kAlienScout).experience_multiplier = 0;
  core::SmartPointer unscored = UnitWorld::Make(kAlienScout, 0);
  Unit(unscored)->GainExperience(*Unit(victim));
  EXPECT_EQ(Unit(unscored)->experience, 0);

  core::SmartPointer tank = UnitWorld::Make(kTank, 0);
  Unit(tank)->GainExperience(*Unit(victim));
  EXPECT_EQ(Unit(tank)->experience, 0) << "a human tank gains no experience";
}

TEST_F(UnitExperienceTest, SpawnAndCommandCoverageGiveSquareBonuses) {
  struct Case {
    const char* what;
    int type;
    int spawns;
    int command;
    int attack;
    int shield;
    int speed;
  };
  constexpr int kGunPod = 77;  // an alien turret: no speed
  world.Values(0, kSpawn).attack = 4;
  world.Values(0, kSpawn).speed = 4;
  world.Values(0, kGunPod).attack = 4;
  constexpr int kBiobombCrawler = 94;  // damages armor: no attack bonus
  world.Values(0, kBiobombCrawler).attack = 4;
  // Each other spawn on the square counts 1, up to 5, and command coverage adds 5 however often
  // the square is covered. The shield bonus is four times that sum and the speed bonus half of it,
  // rounded down: three spawns under command give 2 + 5 = 7, so 28 and 3. A unit without speed
  // gets no speed bonus, and a human tank gets nothing.
  const Case cases[] = {
      {"lone spawn", kSpawn, 1, 0, 0, 0, 0},     {"spawn among two others", kSpawn, 3, 0, 2, 8, 1},
      {"spawn in a swarm", kSpawn, 9, 0, 5, 20, 2}, {"spawn under command", kSpawn, 3, 1, 7, 28, 3},
      {"scout under command", kAlienScout, 0, 2, 5, 20, 2}, {"scout without command", kAlienScout, 3, 0, 0, 0, 0},
      {"tank under command", kTank, 0, 1, 0, 0, 0},
      {"gun pod under command", kGunPod, 0, 1, 5, 20, 0},
      {"biobomb crawler under command", kBiobombCrawler, 0, 1, 0, 20, 0},
  };
  for (const Case& c : cases) {
    world.UseLandMap(16, 16);
    playerMapGrids[0].spawn.Cell(4, 5) = static_cast<uint8_t>(c.spawns);
    playerMapGrids[0].command.Cell(4, 5) = static_cast<uint8_t>(c.command);
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 4, 5);
    UNITINFO* unit = Unit(held);
    // The values before the update are kept so that the checks below measure only what the square
    // adds, whatever the type's base is.
    const int16_t attack = unit->effective_attack;
    const int16_t shields = unit->effective_shields;
    const int16_t speed = unit->effective_speed;
    // The flag is set by hand to show that the update takes it off again.
    unit->status |= kStatusRefresh;
    unit->UpdateSquareBonuses();
    EXPECT_EQ(unit->attack_bonus, c.attack) << c.what;
    EXPECT_EQ(unit->shield_bonus, c.shield) << c.what;
    EXPECT_EQ(unit->speed_bonus, c.speed) << c.what;
    EXPECT_EQ(unit->effective_attack, attack + c.attack) << c.what;
    EXPECT_EQ(unit->effective_shields, shields + c.shield) << c.what;
    EXPECT_EQ(unit->effective_speed, speed + c.speed) << c.what;
    EXPECT_EQ(unit->status & kStatusRefresh, 0) << c.what;
  }
}

TEST_F(UnitExperienceTest, LosingTheBonusTakesItBackAndLowersTheShields) {
  playerMapGrids[0].command.Cell(4, 5) = 1;
  core::SmartPointer held = UnitWorld::Make(kAlienScout, 0, 4, 5, 9);
  UNITINFO* scout = Unit(held);
  scout->UpdateSquareBonuses();
  // The shields are charged to the full 5 + 20, so that the loss of coverage has something to cut:
  // strength may not stay above the new maximum of 5.
  scout->shield_strength = scout->effective_shields;
  EXPECT_EQ(scout->shield_strength, 25);
  GameScreenState().SelectedUnit = scout;
  world.calls.clear();
  // The grid cell under the scout still holds 1, so it is this flag alone that ends the bonus.
  scout->status |= kStatusOffMap;  // carried away from the coverage
  scout->UpdateSquareBonuses();
  EXPECT_EQ(scout->effective_attack, 10);
  EXPECT_EQ(scout->effective_shields, 5);
  EXPECT_EQ(scout->effective_speed, 6);
  EXPECT_EQ(scout->shield_strength, 5);
  EXPECT_EQ(GameScreenState().deferredEvents.flags, kDeferredSelectUnit);
  world.calls.clear();
  GameScreenState().deferredEvents = {};
  // A second update with the same outcome must not ask for the selection to be shown again, or
  // each call would raise the event anew.
  scout->UpdateSquareBonuses();
  EXPECT_EQ(GameScreenState().deferredEvents.flags, 0u) << "nothing changed";
}

}  // namespace
}  // namespace world

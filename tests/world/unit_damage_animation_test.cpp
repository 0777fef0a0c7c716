// The smoke and fire a hurt unit shows, and the explosions of hits and deaths.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"

namespace world {
namespace {

using world_test::Unit;
using world_test::UnitWorld;

// Checks two choices a unit makes from its condition: which overlay sequence of smoke or fire it
// shows, and which explosion it plays when hit or destroyed. Both turn a type's frame record into
// frame numbers, so the fixture installs small records with known sizes and the tests work the
// numbers out from them. Units are mostly made without placing them on the map, and fields such as
// hits and shields are set directly. Where the choice is random, the tests repeat it and check the
// range.
constexpr int kShockTank = 91;
constexpr int kFighter = 59;
constexpr int kGunboat = 54;
constexpr int kDepotType = 2;
constexpr int kAlienTank = 109;  // a Concord unit of the alien clan's table

class UnitDamageAnimationTest : public ::testing::Test {
 protected:
  UnitDamageAnimationTest() {
    // Smoke: 4 frames a sequence, 5 damage sequences, 2 more for buildings, 3 tree fires.
    UnitTypes[kSmokeTrailType].frameData = &smoke_;
    // The plain shot explosion: 6 frames, 3 variants, one sequence per direction.
    UnitTypes[35].frameData = &shotExplosion_;
    world.Values(0, kTank).hits = 100;
    world.Values(0, kTank).rounds = 2;
  }

  UnitWorld world;

 private:
  std::vector<uint8_t> smoke_ = {4, 5, 2, 3};
  std::vector<uint8_t> shotExplosion_ = {6, 3, 8};
};

TEST_F(UnitDamageAnimationTest, SmokeGrowsHeavierBelowHalfTheHits) {
  struct Case {
    int type;
    int hits;
    int effectiveHits;
    bool shows;
    int base;
  };
  // Smoke shows from half the hits down: 50 of 100 shows, 51 does not. The lower half is split
  // evenly over the sequences of 4 frames. A tank has 5, so 40 hits give (50 - 40) * 5 / 50 = 1
  // and base 4. A building has 7, so 10 hits give 40 * 7 / 50 = 5 and base 20. No hits left, or
  // effective hits of 0, shows nothing.
  const Case cases[] = {
      {kTank, 60, 100, false, 0},  {kTank, 51, 100, false, 0}, {kTank, 50, 100, true, 0}, {kTank, 40, 100, true, 4},
      {kTank, 10, 100, true, 16},  {kTank, 1, 100, true, 16},   {kTank, 0, 100, false, 0}, {kRadarStation, 40, 100, true, 4},
      {kRadarStation, 10, 100, true, 20}, {kTank, 5, 0, false, 0},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    UNITINFO* unit = Unit(held);
    unit->hits = static_cast<uint8_t>(c.hits);
    unit->effective_hits = static_cast<int16_t>(c.effectiveHits);
    unit->UpdateDamageAnimation();
    EXPECT_EQ(unit->showing_damage != 0, c.shows) << c.type << " at " << c.hits;
    if (c.shows) {
      EXPECT_EQ(unit->damage_base, c.base) << c.type << " at " << c.hits;
      // The maximum is exclusive: with base 4 the frames are 4 to 7, and the starting frame may be
      // any of them.
      EXPECT_EQ(unit->damage_max, c.base + 4);
      EXPECT_GE(unit->damage_index, c.base);
      EXPECT_LT(unit->damage_index, c.base + 4);
    }
  }
}

TEST_F(UnitDamageAnimationTest, TheOverlayStaysWhileTheSequenceStaysAndGoesWhenHealed) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO* tank = Unit(held);
  tank->hits = 40;
  tank->UpdateDamageAnimation();
  // 40 and 38 hits both fall into the sequence with frames 4 to 7. Keeping frame 6 shows that the
  // animation runs on; restarting it at each small hit would make it jump.
  tank->damage_index = 6;
  tank->hits = 38;  // still the first sequence
  tank->UpdateDamageAnimation();
  EXPECT_EQ(tank->damage_index, 6);
  // Healed above half, the smoke goes and the map redraws where it was; once gone, nothing more.
  tank->sprite_rect = {100, 100, 163, 163};
  tank->shadow_rect = {110, 110, 170, 170};
  world.calls.clear();
  tank->hits = 80;
  tank->UpdateDamageAnimation();
  EXPECT_EQ(tank->showing_damage, 0);
  // The shadow's rectangle is redrawn before the sprite's. The next update finds no smoke showing
  // and must not redraw again.
  EXPECT_EQ(world.calls, (testing_support::CallLog{"InvalidateMapRect(110, 110, 170, 170, 0)",
                                                   "InvalidateMapRect(100, 100, 163, 163, 0)"}));
  world.calls.clear();
  tank->UpdateDamageAnimation();
  EXPECT_TRUE(world.calls.empty());

  core::SmartPointer explosion = UnitWorld::Make(31, 0);
  Unit(explosion)->UpdateDamageAnimation();
  EXPECT_EQ(Unit(explosion)->showing_damage, 0) << "a type without an overlay record";
}

TEST_F(UnitDamageAnimationTest, TreesAndRubbleBurn) {
  GameFlow().PlayMode = kPlayModeRealTime;
  world.Values(kNeutralTeam, kTree).rounds = 4;
  // The tree's sequence is drawn at random, so it is tried 20 times. The tree fires follow the 5 +
  // 2 damage sequences, which gives bases of 28, 32 and 36.
  for (int round = 0; round < 20; ++round) {
    core::SmartPointer tree = UnitWorld::Make(kTree, kNeutralTeam);
    Unit(tree)->UpdateDamageAnimation();
    EXPECT_GE(Unit(tree)->damage_base, (5 + 2) * 4);
    EXPECT_LE(Unit(tree)->damage_base, (5 + 2 + 2) * 4);
    EXPECT_EQ(Unit(tree)->burn_time, 2560);
    // The delay shrinks with the rounds: 1280 / (2 * 4) = 160 for four rounds, and 640 for one.
    // Zero rounds must be treated as one or the division would fail.
    EXPECT_EQ(Unit(tree)->fire_delay, 1280 / 8);
  }
  world.Values(kNeutralTeam, kTree).rounds = 0;
  core::SmartPointer roundless = UnitWorld::Make(kTree, kNeutralTeam);
  Unit(roundless)->UpdateDamageAnimation();
  EXPECT_EQ(Unit(roundless)->fire_delay, 640) << "taken as one round";

  core::SmartPointer rubble = UnitWorld::Make(kSmallRubble, kNeutralTeam);
  Unit(rubble)->UpdateDamageAnimation();
  // Rubble takes the last of the five ordinary sequences, 4 * 4 = 16, and the knib the one right
  // after them, 5 * 4 = 20.
  EXPECT_EQ(Unit(rubble)->damage_base, 4 * 4);
  EXPECT_EQ(Unit(rubble)->burn_time, 2560);
  core::SmartPointer knib = UnitWorld::Make(kKnib, kNeutralTeam);
  Unit(knib)->UpdateDamageAnimation();
  EXPECT_EQ(Unit(knib)->damage_base, 5 * 4);
}

TEST_F(UnitDamageAnimationTest, TheExplosionByHowTheUnitWasHitOrDied) {
  struct Case {
    const char* what;
    int type;
    bool alien;
    int hits;
    int shields;
    int attacker;
    int explosion;
  };
  // Hits of 0 mean destroyed. For a unit that survives, lightning is decided before shields: the
  // shielded tank hit by a shock tank gets 117 and not 119. The tree shows that lightning has no
  // special explosion for it and falls back to 35.
  const Case cases[] = {
      {"destroyed tank", kTank, false, 0, 0, kTank, 31},
      {"destroyed fighter", kFighter, false, 0, 0, kTank, 32},
      {"destroyed gunboat", kGunboat, false, 0, 0, kTank, 33},
      {"destroyed depot (2 x 2)", kDepotType, false, 0, 0, kTank, 34},
      {"destroyed radar station", kRadarStation, false, 0, 0, kTank, 31},
      {"destroyed alien tank", kAlienTank, true, 0, 0, kTank, 112},
      {"destroyed alien depot", kDepotType, true, 0, 0, kTank, 115},
      {"tank hit", kTank, false, 5, 0, kTank, 35},
      {"alien tank hit", kAlienTank, true, 5, 0, kTank, 116},
      {"shielded tank hit", kTank, false, 5, 3, kTank, 119},
      {"shielded depot hit", kDepotType, false, 5, 3, kTank, 120},
      {"tank hit by lightning", kTank, false, 5, 3, kShockTank, 117},
      {"depot hit by lightning", kDepotType, false, 5, 0, kShockTank, 118},
      {"tree hit by lightning", kTree, false, 5, 0, kShockTank, 35},
  };
  for (const Case& c : cases) {
    core::SmartPointer held = UnitWorld::Make(c.type, 0);
    UNITINFO* unit = Unit(held);
    // Set or cleared by hand, so the same depot type can appear as both kinds: 34 without the
    // flag, 115 with it.
    unit->flags = c.alien ? unit->flags | kAlienClanUnit : unit->flags & ~kAlienClanUnit;
    unit->hits = static_cast<uint8_t>(c.hits);
    unit->shield_strength = static_cast<int16_t>(c.shields);
    unit->GetExplosionType(c.attacker, 3);
    EXPECT_EQ(unit->explosion_id, c.explosion) << c.what;
  }
}

TEST_F(UnitDamageAnimationTest, TheExplosionStartsAtItsDirectionsSequenceInARandomVariant) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0);
  UNITINFO* tank = Unit(held);
  tank->hits = 5;
  std::vector<int> seen(3);
  for (int round = 0; round < 60; ++round) {
    tank->GetExplosionType(kTank, 2);
    // Takes off the start of direction 2, which is 6 * 3 * 2 = 36. What remains has to be 0, 6 or
    // 12, the first frame of one of the three variants.
    const int variantFrames = tank->explosion_start_frame - 6 * 3 * 2;
    ASSERT_EQ(variantFrames % 6, 0);
    ASSERT_GE(variantFrames / 6, 0);
    ASSERT_LT(variantFrames / 6, 3);
    ++seen[variantFrames / 6];
  }
  // Sixty draws make it very unlikely that one of the three variants is missed by chance.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  tank->shield_strength = 4;
  tank->GetExplosionType(kTank, 2);
  // The shield picks another explosion type, for which the fixture installs no frame record, so
  // the start frame has to fall back to 0 and not keep the earlier value.
  EXPECT_EQ(tank->explosion_start_frame, 0) << "the shield hit has no record here";
}

}  // namespace
}  // namespace world

// Units coming into play: ids, serial numbers, first values and what the unit claims.
#include "game/unit_birth.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/debug_output.h"
#include "tests/support/game_world.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

using testing_support::CallsNamed;
using testing_support::GameWorld;

// The cast is unchecked and the result owns nothing: it is good only while a SmartPointer holds
// the unit. Where a test wraps CreateUnit directly, the temporary lives to the end of that
// statement, long enough to read one field.
world::UNITINFO* Unit(const core::SmartPointer& held) {
  return static_cast<world::UNITINFO*>(held.Get());
}

// An id is team x 8192 plus a counter that is raised before use, so a stored 8189 hands out 8190
// and the next unit gets 1. By the same sum team 3 would end at 32766, still within the int16_t
// the hash table is asked with. Afterwards unitSerial holds the last number given, not the next
// one.
TEST(UnitBirthTest, IdsRunOneTo8190PerTeamAndWrap) {
  GameWorld world;
  world.UseTeams({1, 1, 1, 0, 0, 0});
  world::teams[2].unitSerial = 8189;
  const core::SmartPointer last = CreateUnit(world::kTank, 2, 1, 1, 0, false);
  const core::SmartPointer wrapped = CreateUnit(world::kTank, 2, 2, 1, 0, false);
  EXPECT_EQ(Unit(last)->id, 24574);     // 2 x 8192 + 8190
  EXPECT_EQ(Unit(wrapped)->id, 16385);  // counter 1 again
  EXPECT_EQ(world::unitIdHashTable.FindUnit(static_cast<int16_t>(24574)), Unit(last));
  EXPECT_EQ(world::teams[2].unitSerial, 1);
}

#ifdef NDEBUG
std::string debugText;
// Appends instead of replacing, so the exact comparison in the test also catches a second message.
int KeepDebugText(const char* text) {
  debugText += text;
  return 0;
}
#endif

// The first tank is held throughout, so id 1 is taken when the counter wraps from 8190. A build
// with NDEBUG reports the clash and still gives out the id; without NDEBUG the creation stops the
// program.
TEST(UnitBirthTest, AWrappedIdStillInPlayIsReported) {
  GameWorld world;
  const core::SmartPointer oldest = CreateUnit(world::kTank, 0, 1, 1, 0, false);
  ASSERT_EQ(Unit(oldest)->id, 1);
  world::teams[0].unitSerial = 8190;
#ifdef NDEBUG
  debugText.clear();
  platform::DebugOutputHook = KeepDebugText;
  const core::SmartPointer again = CreateUnit(world::kTank, 0, 2, 1, 0, false);
  // The hook is global, so it is taken out before the expectations and later tests do not write
  // into this string.
  platform::DebugOutputHook = nullptr;
  EXPECT_EQ(Unit(again)->id, 1) << "the ids wrap as peers and saves expect";
  EXPECT_EQ(debugText, "Unit id 1 of team 0 is still in play\n");
#else
  // The creation runs in a child process that dies, so the world of this test does not change.
  EXPECT_DEATH(CreateUnit(world::kTank, 0, 2, 1, 0, false), "unit id still in play");
#endif
}

// Unlike the id counter, typeMarks holds the next number to give: 255 is handed out as it stands,
// then 1, and giving 7 leaves 8 behind. The infantry's count is untouched by the tanks wrapping.
TEST(UnitBirthTest, SerialNumbersRunOneTo255PerTeamAndTypeAndWrap) {
  GameWorld world;
  world::teams[0].typeMarks[world::kTank] = 255;
  world::teams[0].typeMarks[world::kInfantry] = 7;
  EXPECT_EQ(Unit(CreateUnit(world::kTank, 0, 1, 1, 0, false))->unit_id, 255);
  EXPECT_EQ(Unit(CreateUnit(world::kTank, 0, 2, 1, 0, false))->unit_id, 1);
  EXPECT_EQ(Unit(CreateUnit(world::kInfantry, 0, 3, 1, 0, false))->unit_id, 7);
  EXPECT_EQ(world::teams[0].typeMarks[world::kInfantry], 8);
}

// The last argument marks the unit as an effect. Such a unit leaves both counters alone and is
// neither announced nor counted. The tank made afterwards shows the contrast: it takes id 41, the
// first after the stored 40, and goes into the mobile list.
TEST(UnitBirthTest, AnEffectTakesNeitherIdNorSerialAndIsNotCounted) {
  GameWorld world;
  world::teams[0].unitSerial = 40;
  world::teams[0].typeMarks[world::kSmallRubble] = 9;
  const core::SmartPointer effect = CreateUnit(world::kSmallRubble, 0, 4, 4, 0, true);
  ASSERT_NE(effect, 0);
  EXPECT_EQ(Unit(effect)->id, world::kNoUnitId);
  EXPECT_EQ(Unit(effect)->unit_id, 0);
  EXPECT_EQ(world::teams[0].unitSerial, 40);
  EXPECT_EQ(world::teams[0].typeMarks[world::kSmallRubble], 9);
  EXPECT_TRUE(CallsNamed(world.calls, "NotifyAIUnitAdded").empty());
  EXPECT_EQ(world.ai.unitCounts[0], 0);

  const core::SmartPointer tank = CreateUnit(world::kTank, 0, 5, 4, 0, false);
  EXPECT_EQ(CallsNamed(world.calls, "NotifyAIUnitAdded"),
            testing_support::CallLog{"NotifyAIUnitAdded(41)"});
  EXPECT_EQ(world.ai.unitCounts[0], 1);
  EXPECT_NE(world::MobileUnits.FindNode(Unit(tank)), nullptr);
}

// Capacity comes from the team's values, but an ordinary storage unit begins empty. The
// infiltrator's 3 comes from agent_adjust and is there from the start. Either the start placement
// state or an open build placement fills a storage unit to 50, while the APC stays at 0.
TEST(UnitBirthTest, NewUnitsStartWithoutCargoUnlessStartUnitsArePlaced) {
  GameWorld world;
  world.Values(0, world::kApc).storage = 4;
  world.Values(0, world::kStorageUnit).storage = 50;
  world.Values(0, world::kInfiltrator).agent_adjust = 3;
  EXPECT_EQ(Unit(CreateUnit(world::kStorageUnit, 0, 1, 1, 0, false))->storage, 0);
  EXPECT_EQ(Unit(CreateUnit(world::kInfiltrator, 0, 3, 1, 0, false))->storage, 3);
  world::GameFlow().GameState = kGameStatePlacingStartUnits;
  EXPECT_EQ(Unit(CreateUnit(world::kStorageUnit, 0, 5, 1, 0, false))->storage, 50);
  EXPECT_EQ(Unit(CreateUnit(world::kApc, 0, 7, 1, 0, false))->storage, 0)
      << "holders start empty always";
  // The state goes back to a normal turn first, so that the placement flag alone accounts for the
  // 50.
  world::GameFlow().GameState = world::kGameStatePlayingTurn;
  world.screen.buildPlacement = true;
  EXPECT_EQ(Unit(CreateUnit(world::kStorageUnit, 0, 9, 1, 0, false))->storage, 50);
}

TEST(UnitBirthTest, AGasCloudHoversAndAnExplosionStartsExploding) {
  GameWorld world;
  const core::SmartPointer cloud = CreateUnit(world::kGasCloud, 0, 2, 2, 0, false);
  EXPECT_NE(Unit(cloud)->flags & world::kHovering, 0u);
  constexpr int kLandExplosion = 113;
  // The fifth argument, 5, comes back as the image base. The unit is already under the exploding
  // order at state 0, without anyone giving it one.
  const core::SmartPointer explosion = CreateUnit(kLandExplosion, 0, 3, 3, 5, true);
  ASSERT_NE(Unit(explosion)->flags & world::kExploding, 0u);
  EXPECT_EQ(Unit(explosion)->orders, world::kOrderExploding);
  EXPECT_EQ(Unit(explosion)->state, 0);
  EXPECT_EQ(Unit(explosion)->image_base, 5);
}

TEST(UnitBirthTest, AMiningStationClaimsTheDepositsOfItsSite) {
  GameWorld world;
  // Entry 0 is a filler, so deposit i sits at index i + 1, and that index is what the grid cell
  // stores.
  world::deposits.assign(1, world::MineralInfo{});
  // Makes material 4 at (4, 4), gold 5 at (4, 5) and material 6 at (9, 6). The station's site runs
  // from (4, 4) to (5, 5) and takes in the first two. Had the third been claimed as well,
  // raw_mining would be 10 and not 4.
  for (int i = 0; i < 3; ++i) {
    world::MineralInfo deposit;
    deposit.kind = i == 1 ? world::kDepositGold : world::kDepositMaterial;
    deposit.amount = static_cast<uint8_t>(4 + i);
    deposit.x = static_cast<int16_t>(i == 2 ? 9 : 4);
    deposit.y = static_cast<int16_t>(4 + i);
    world::deposits.push_back(deposit);
    world::worldMap.depositIndexGrid.Cell(deposit.x, deposit.y) = static_cast<uint8_t>(i + 1);
  }
  const core::SmartPointer station = CreateUnit(world::kMiningStation, 0, 4, 4, 0, false);
  EXPECT_EQ(world::deposits[1].mine.Get(), station.Get());
  EXPECT_EQ(world::deposits[2].mine.Get(), station.Get());
  EXPECT_EQ(world::deposits[3].mine, 0) << "outside its 2 x 2 site";
  EXPECT_EQ(Unit(station)->raw_mining, 4);
  EXPECT_EQ(Unit(station)->gold_mining, 5);
}

// The marker goes onto the caller's list and points back to the builder that placed it. Having no
// id of its own, it is reached through that list or a pointer.
TEST(UnitBirthTest, AMarkerMadeAtASquareHasNoIdAndItsParent) {
  GameWorld world;
  world::UNITINFO* builder = world.Create(world::kConstructor, 0, 3, 3);
  core::SmartList placed;
  const core::SmartPointer marker = CreateUnitAt(&placed, world::kSmallTape, 0, 4, 3, builder);
  EXPECT_EQ(Unit(marker)->id, world::kNoUnitId);
  EXPECT_EQ(Unit(marker)->parent_unit.Get(), builder);
  EXPECT_EQ(placed.count, 1);
  EXPECT_EQ(placed.Head()->payload.Get(), marker.Get());
}

}  // namespace
}  // namespace game

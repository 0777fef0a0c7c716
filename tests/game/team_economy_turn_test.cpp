// A team's production, its stock held within its stores, and its gold, by turn and by real-time
// share.
#include <gtest/gtest.h>

#include "game/team_mining.h"
#include "tests/support/game_world.h"
#include "world/complex.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using testing_support::CallsNamed;
using testing_support::GameWorld;

constexpr int kShare = world::kTicksPerTurn;

class EconomyWorld : public GameWorld {
 public:
  EconomyWorld() {
    Values(0, world::kStorageUnit).storage = 100;
    store = Create(world::kStorageUnit, 0, 10, 10);
    mine = Create(world::kMiningStation, 0, 2, 2);
    totals = world::teamUnitValues[0].Totals();
    totals->material.capacity = 100;
    // Each test starts with this blank entry alone, so the first AddDeposit lands at index 1 and
    // no deposit is left over from an earlier test.
    world::deposits.assign(1, world::MineralInfo{});
  }
  void AddDeposit(int32_t kind, uint8_t amount) {
    world::MineralInfo deposit;
    deposit.kind = kind;
    deposit.amount = amount;
    deposit.mine = mine;
    world::deposits.push_back(deposit);
  }

  world::UNITINFO* store = nullptr;
  world::UNITINFO* mine = nullptr;
  world::Complex* totals = nullptr;
};

TEST(TeamEconomyTurnTest, ATurnOfMiningLessThePowerFuelGoesIntoTheStores) {
  EconomyWorld world;
  world.AddDeposit(world::kDepositMaterial, 10);
  world.totals->power_production = 15;  // two started tens: two units a turn
  ProduceTeamResources(0, kShare);
  EXPECT_EQ(world.totals->material.production, 10);
  // 10 mined less 2 for fuel leaves 8. The stock is held in parts, kStockScale to a unit, so
  // fractions can be carried between calls.
  EXPECT_EQ(world.totals->material.storage, 8 * world::kStockScale);
  EXPECT_EQ(world.mine->raw_mining, 10);
  EXPECT_EQ(CallsNamed(world.calls, "BalanceTeamPower"),
            testing_support::CallLog{"BalanceTeamPower(0)"});
  // Settling brings the whole units of the stock into the units that store them. The second call
  // below must find the two in agreement, or repeated settling would fill the store twice.
  SettleTeamStorage(0);
  EXPECT_EQ(world.store->storage, 8) << "the eight whole units went into the store";
  EXPECT_EQ(world.totals->material.storage, 8 * world::kStockScale)
      << "the stock counts what the stores hold";
  EXPECT_EQ(world.totals->material.reserve, 8 * world::kStockScale);
  SettleTeamStorage(0);
  EXPECT_EQ(world.store->storage, 8) << "nothing new to move";
}

TEST(TeamEconomyTurnTest, TheStockIsHeldToTheStoresCapacity) {
  EconomyWorld world;
  world.AddDeposit(world::kDepositMaterial, 10);
  world.totals->power_production = 15;
  world.totals->material.capacity = 5;
  ProduceTeamResources(0, kShare);
  SettleTeamStorage(0);
  EXPECT_EQ(world.store->storage, 5);
  // The 8 units are cut to the capacity of 5, but a fraction short of one more unit may stay: 5 x
  // 1280 + 1279 = 7679, the same figure the reserve is checked against.
  EXPECT_EQ(world.totals->material.storage, 5 * world::kStockScale + world::kStockScale - 1);
  EXPECT_EQ(world.totals->material.reserve, 7679);
}

TEST(TeamEconomyTurnTest, GoldBecomesWholeUnitsOfTheTeamsGoldWhichStopsAtItsLimit) {
  EconomyWorld world;
  world.AddDeposit(world::kDepositGold, 3);
  ProduceTeamResources(0, kShare);
  EXPECT_EQ(world::teamUnitValues[0].credit, 3);
  EXPECT_EQ(world.totals->gold.storage, 0);
  EXPECT_EQ(world.totals->gold.production, 3);

  // One below the 16-bit maximum: adding the 3 mined would give 32769, so the sum has to be held
  // at 32767.
  world::teamUnitValues[0].credit = 32766;
  ProduceTeamResources(0, kShare);
  EXPECT_EQ(world::teamUnitValues[0].credit, 32767) << "16-bit gold does not wrap";
}

TEST(TeamEconomyTurnTest, RealTimeSharesKeepTheirRemainder) {
  EconomyWorld world;
  world.AddDeposit(world::kDepositGold, 3);
  // Each share yields 3 gold x 11 ticks = 33 parts, with 1280 to a unit. After 38 shares the 1254
  // parts are too few; the 39th makes 1287, which pays one unit and keeps 7.
  for (int step = 0; step < 38; ++step) {
    ProduceTeamResources(0, 11);
  }
  EXPECT_EQ(world::teamUnitValues[0].credit, 0);
  ProduceTeamResources(0, 11);
  EXPECT_EQ(world::teamUnitValues[0].credit, 1);  // 39 x 33 = 1287
  EXPECT_EQ(world.totals->gold.storage, 7);
}

TEST(TeamEconomyTurnTest, ADisabledMinerYieldsNothing) {
  EconomyWorld world;
  world.AddDeposit(world::kDepositMaterial, 10);
  world.AddDeposit(world::kDepositGold, 3);
  // The deposits stay assigned to the mine, so the zeros below come from its status and not from a
  // lack of ore.
  world.mine->status |= world::kStatusDisabled;
  ProduceTeamResources(0, kShare);
  EXPECT_EQ(world.totals->material.storage, 0);
  EXPECT_EQ(world.totals->material.production, 0);
  EXPECT_EQ(world::teamUnitValues[0].credit, 0);
}

}  // namespace
}  // namespace game

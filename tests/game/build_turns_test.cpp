// A scripted run of turn-based play on a small generated world: a Constructor builds a Heavy
// Units Plant over several turns while a mining station feeds the team's stock; each turn's
// order and state, build time and stock follow the building, work and mining rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/team_mining.h"
#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/deposits.h"
#include "world/team_economy.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using world::UNITINFO;
using world_test::UnitWorld;

struct TurnRecord {
  int turn;
  int32_t order;
  int32_t state;
  int16_t buildTime;
  int32_t stockUnits;
  friend bool operator==(const TurnRecord&, const TurnRecord&) = default;
};

void PrintTo(const TurnRecord& record, std::ostream* out) {
  *out << "turn " << record.turn << ": (" << record.order << ", " << record.state << ") build time "
       << record.buildTime << ", stock " << record.stockUnits;
}

TEST(BuildTurnsTest, AConstructorBuildsAPlantOverFourTurnsWhileMiningFeedsTheStock) {
  UnitWorld world;
  world.UseLandMap(16, 16);
  world.PlayUnitCreation();
  world.Values(world::kNeutralTeam, world::kHeavyUnitsPlant).build_cost_per_turn = 3;
  world.Values(0, world::kHeavyUnitsPlant).turns = 4;

  // A mining station on a deposit of 5 material a turn; stores for 100 units; 10 in stock.
  UNITINFO* station = UnitWorld::Place(world::kMiningStation, 0, 10, 10, world.nextUnitId++);
  world::deposits.assign(1, world::MineralInfo{});
  world::MineralInfo deposit;
  deposit.kind = world::kDepositMaterial;
  deposit.x = 10;
  deposit.y = 10;
  deposit.amount = 5;
  deposit.mine = station;
  world::deposits.push_back(deposit);
  world::Complex& totals = *world::teamUnitValues[0].Totals();
  totals.material.capacity = 100;
  totals.material.storage = 10 * world::kStockScale;
  totals.material.reserve = totals.material.storage;

  UNITINFO* constructor = UnitWorld::Place(world::kConstructor, 0, 4, 4, world.nextUnitId++);
  const world::BuildEntry plant{world::kHeavyUnitsPlant, 4, 4};
  constructor->build_list->Insert(&plant, 0);
  constructor->StartBuilding();

  std::vector<TurnRecord> records;
  for (int turn = 1; turn <= 5; ++turn) {
    constructor->StartTurn();
    station->StartTurn();
    // The order handlers: the build begins, the Constructor moves into the site's centre frame
    // by frame, then the turn's work.
    if (constructor->orders == world::kOrderBuilding && constructor->state == 0) {
      constructor->BeginBuild();
    }
    for (int frame = 0; frame < 32 && constructor->orders == world::kOrderTapePositioning; ++frame) {
      constructor->TapePositioningStep();
    }
    std::array<int16_t, world::kUnitTypeCount> counts = {};
    constructor->AdvanceWorkTurn(counts.data(), world::kTicksPerTurn);
    ProduceTeamResources(0, world::kTicksPerTurn);
    SettleTeamStorage(0);
    records.push_back({turn, constructor->orders, constructor->state, constructor->build_time,
                       totals.material.storage / world::kStockScale});
    std::printf("turn %d: order (%d, %d), build time %d, stock %d, finished plants %d\n", turn, constructor->orders,
                constructor->state, constructor->build_time, totals.material.storage / world::kStockScale,
                counts[world::kHeavyUnitsPlant]);
    if (constructor->state == world::kStateAwaitingPlacement) {
      auto* built = static_cast<UNITINFO*>(constructor->parent_unit.Get());
      ASSERT_NE(built, nullptr);
      EXPECT_EQ(built->unit_type, world::kHeavyUnitsPlant);
      EXPECT_EQ(counts[world::kHeavyUnitsPlant], 1);
      UNITINFO::PlaceOutOfBuilding(*built, *constructor);
      break;
    }
  }
  // 3 units a turn for the plant, 5 mined: the stock grows by 2 a turn.
  const std::vector<TurnRecord> expected = {
      {1, world::kOrderBuilding, 8, 3 * world::kTicksPerTurn, 12},
      {2, world::kOrderBuilding, 8, 2 * world::kTicksPerTurn, 14},
      {3, world::kOrderBuilding, 8, 1 * world::kTicksPerTurn, 16},
      {4, world::kOrderBuilding, world::kStateAwaitingPlacement, 0, 18},
  };
  EXPECT_EQ(records, expected);
  EXPECT_EQ(station->raw_mining, 5);
  EXPECT_EQ(totals.material.production, 5);
  EXPECT_EQ(totals.material.consumption, 0);
  EXPECT_EQ(constructor->orders, world::kOrderActivate);  // steps off the finished plant
  EXPECT_EQ(constructor->state, 3);
  constructor->parent_unit = nullptr;
  world::deposits.clear();
}

TEST(TeamMiningTest, MiningFillsTheStockPowerPlantsBurnItAndGoldBecomesCredit) {
  UnitWorld world;
  world.UseLandMap(8, 8);
  UNITINFO* mine = UnitWorld::Place(world::kMiningStation, 0, 2, 2, 1);
  world::deposits.assign(1, world::MineralInfo{});
  for (int32_t kind : {world::kDepositMaterial, world::kDepositGold}) {
    world::MineralInfo deposit;
    deposit.kind = kind;
    deposit.amount = kind == world::kDepositMaterial ? 6 : 3;
    deposit.mine = mine;
    world::deposits.push_back(deposit);
  }
  world::Complex& totals = *world::teamUnitValues[0].Totals();
  totals.power_production = 11;  // two units of material a turn
  totals.material.storage = 100;
  totals.gold.storage = 1000;
  world::teamUnitValues[0].credit = 7;
  ProduceTeamResources(0, world::kTicksPerTurn);
  EXPECT_EQ(totals.material.production, 6);
  EXPECT_EQ(totals.material.reserve, 100);
  EXPECT_EQ(totals.material.storage, 100 + 4 * world::kStockScale);
  EXPECT_EQ(totals.gold.production, 3);
  EXPECT_EQ(world::teamUnitValues[0].credit, 10);
  EXPECT_EQ(totals.gold.storage, 1000);
  EXPECT_EQ(mine->raw_mining, 6);
  EXPECT_EQ(mine->gold_mining, 3);

  // A disabled mine delivers nothing; the plants burn the stock down to nothing, never below.
  mine->status |= world::kStatusDisabled;
  totals.power_production = 200;
  ProduceTeamResources(0, world::kTicksPerTurn);
  EXPECT_EQ(totals.material.storage, 0);
  // A frame of speed 0 changes nothing.
  totals.material.storage = 55;
  ProduceTeamResources(0, 0);
  EXPECT_EQ(totals.material.storage, 55);

  // The stock is held to the stores' capacity.
  totals.material.capacity = 3;
  totals.material.storage = 9 * world::kStockScale;
  SettleTeamStorage(0);
  EXPECT_EQ(totals.material.storage, 4 * world::kStockScale - 1);
  EXPECT_EQ(totals.material.reserve, 4 * world::kStockScale - 1);
  world::deposits.clear();
}

}  // namespace
}  // namespace game

// Stock added to and taken from a complex, spread over its storage buildings.
#include <gtest/gtest.h>

#include <vector>

#include "tests/world/unit_fixture.h"
#include "world/complex.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_values.h"

namespace world {
namespace {

using world_test::UnitWorld;

constexpr int kStorageUnit = 1;  // stores material
constexpr int kTank = 38;

class ComplexStorageTest : public ::testing::Test {
 protected:
  ComplexStorageTest() {
    // Stores are built in reverse of the wanted list order: new units go to the front.
    UnitTypes[kGoldStore].cargoKind = kCargoGold;
  }

  // Material stores of team 0 holding `held` of `capacity` each, first in list order first.
  std::vector<UNITINFO*> MaterialStores(std::vector<std::pair<int, int>> stores) {
    std::vector<UNITINFO*> made(stores.size());
    uint16_t id = 10;
    for (size_t i = stores.size(); i-- > 0;) {
      // Each store's capacity comes from values of its own.
      UNITINFO* store = UnitWorld::Place(kStorageUnit, 0, static_cast<int>(2 * i), 0, id++);
      auto* values = new UnitValues;
      values->storage = static_cast<int16_t>(stores[i].second);
      store->base_values = values;
      store->storage = static_cast<int16_t>(stores[i].first);
      made[i] = store;
    }
    return made;
  }

  Complex& Team0() { return *teamUnitValues[0].Totals(); }

  static constexpr int kGoldStore = 20;
  UnitWorld world;
};

TEST_F(ComplexStorageTest, TakingMoreThanTheStockHoldsTakesOnlyWhatItHeld) {
  struct Case {
    int32_t stock;
    int16_t secondStoreAfter;
  };
  // 2 are taken from the first store, the rest from the second. A stock holding part of a unit
  // lacks 1.5 of the 5 asked: what it lacks rounds toward zero, and 4 units are taken.
  const Case cases[] = {{3 * 1280, 5 - 1}, {3 * 1280 + 640, 5 - 2}};
  for (const Case& c : cases) {
    const std::vector<UNITINFO*> stores = MaterialStores({{2, 10}, {5, 10}});
    Team0().material.storage = c.stock;
    Team0().AddStorage(-5, 0);
    EXPECT_EQ(Team0().material.storage, 0) << c.stock;
    EXPECT_EQ(stores[0]->storage, 0) << c.stock;
    EXPECT_EQ(stores[1]->storage, c.secondStoreAfter) << c.stock;
    for (UNITINFO* store : stores) {
      StationaryUnits.Remove(store);
    }
  }
}

TEST_F(ComplexStorageTest, AddingFillsEachStoreToItsCapacityBeforeTheNext) {
  const std::vector<UNITINFO*> stores = MaterialStores({{6, 10}, {2, 10}, {0, 10}});
  Team0().AddStorage(10, 0);
  EXPECT_EQ(Team0().material.storage, 10 * 1280);
  EXPECT_EQ(stores[0]->storage, 10);  // room 4
  EXPECT_EQ(stores[1]->storage, 8);   // 6 of its room 8
  EXPECT_EQ(stores[2]->storage, 0);
}

TEST_F(ComplexStorageTest, WhatFindsNoRoomChangesTheStockOnly) {
  const std::vector<UNITINFO*> stores = MaterialStores({{9, 10}, {12, 10}});
  Team0().AddStorage(4, 0);
  EXPECT_EQ(Team0().material.storage, 4 * 1280);
  EXPECT_EQ(stores[0]->storage, 10);
  EXPECT_EQ(stores[1]->storage, 12);  // over its capacity already: it keeps what it holds
}

TEST_F(ComplexStorageTest, OnlyTheComplexsOwnStoresOfTheChangingKindTakePart) {
  const std::vector<UNITINFO*> stores = MaterialStores({{0, 10}});
  UNITINFO* otherTeam = UnitWorld::Place(kStorageUnit, 1, 30, 30, 0x4001);
  UNITINFO* tank = UnitWorld::Place(kTank, 0, 31, 30, 3);  // no store, not stationary
  Team0().AddStorage(3, 0);
  EXPECT_EQ(stores[0]->storage, 3);
  EXPECT_EQ(otherTeam->storage, 0);
  EXPECT_EQ(tank->storage, 0);
}

TEST_F(ComplexStorageTest, TheSelectedStoreAndTheCurrentTeamsPanesAreRefreshed) {
  const std::vector<UNITINFO*> stores = MaterialStores({{0, 10}});
  ScreenState& screen = GameScreenState();
  struct Case {
    int16_t material;
    int16_t gold;
    uint8_t currentTeam;
    uint32_t flags;
  };
  for (const Case& c : {Case{2, 0, 0, kDeferredStatusPanel | kDeferredMiningPanes}, Case{0, 2, 0, kDeferredMiningPanes},
                        Case{2, 0, 3, kDeferredStatusPanel}}) {
    screen.SelectedUnit = stores[0];
    screen.deferredEvents.flags = 0;
    GameFlow().CurrentTeam = c.currentTeam;
    Team0().AddStorage(c.material, c.gold);
    EXPECT_EQ(screen.deferredEvents.flags, c.flags) << c.material << ", " << c.gold << ", team " << int{c.currentTeam};
  }
  screen.SelectedUnit = nullptr;
  screen.deferredEvents.flags = 0;
  Team0().AddStorage(1, 0);
  EXPECT_EQ(screen.deferredEvents.flags, 0u);
}

TEST_F(ComplexStorageTest, SumsStoredAmountsAndCapacitiesAsGoldAndMaterial) {
  MaterialStores({{3, 10}, {4, 20}});
  UNITINFO* gold = UnitWorld::Place(kGoldStore, 0, 40, 40, 30);
  auto* values = new UnitValues;
  values->storage = 50;
  gold->base_values = values;
  gold->storage = 7;
  Point stored{99, 99};
  Point capacity{99, 99};
  SumComplexStorage(Team0(), stored, capacity);
  EXPECT_EQ(stored, (Point{7, 7}));
  EXPECT_EQ(capacity, (Point{50, 30}));
}

}  // namespace
}  // namespace world

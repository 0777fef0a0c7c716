// Units placed from the placement menu or another player's packet: creatures for the neutral
// team, a mining station with the deposits under it, the selection, and whatever a packet sends
// that is outside the game's tables.
#include "game/new_unit_placement.h"

#include <gtest/gtest.h>

#include "tests/world/unit_fixture.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using testing_support::CallLog;
using testing_support::CallsNamed;
using world_test::UnitWorld;

// Places units on a 16 x 16 land map and checks the resulting team, surveying flag, mining rates
// and selection, or that no unit is made. The deposit table and the team and game flow records are
// globals, so the fixture fills the table before a test and empties it afterwards. Selection is
// seen through the call log that the world fixture keeps.
class PlaceNewUnitTest : public ::testing::Test {
 protected:
  PlaceNewUnitTest() {
    world_.UseLandMap(16, 16);
    // Entry 0 is a blank record, so the first real deposit gets index 1 and a grid cell of 0 can
    // mean no deposit.
    world::deposits.assign(1, world::MineralInfo{});
  }
  ~PlaceNewUnitTest() override { world::deposits.clear(); }

  // A null pointer stays null through the cast, so a test must assert on the result before reading
  // fields from it.
  static world::UNITINFO* Unit(const core::SmartPointer& held) {
    return static_cast<world::UNITINFO*>(held.Get());
  }
  void AddDeposit(int x, int y, int kind, uint8_t amount) {
    // The index is the table's size before the push, so the cell has to be written first. The grid
    // keeps it in 8 bits, which limits a map to indexes up to 255.
    world::worldMap.depositIndexGrid.Cell(x, y) = static_cast<uint8_t>(world::deposits.size());
    world::deposits.push_back(
        {kind, 0, static_cast<int16_t>(x), static_cast<int16_t>(y), amount, nullptr});
  }

  UnitWorld world_;
};

TEST_F(PlaceNewUnitTest, ACreatureJoinsTheNeutralTeamAndSurveysUnlessThatTeamIsRemote) {
  for (int type = world::kFirstCreatureType; type <= world::kLastCreatureType; ++type) {
    const core::SmartPointer held = PlaceNewUnit(2, type, 3, 3);
    ASSERT_NE(Unit(held), nullptr) << type;
    EXPECT_EQ(Unit(held)->team, world::kNeutralTeam) << type;
    EXPECT_EQ(Unit(held)->surveying, 1) << type;
  }
  // The creatures above were placed while the neutral team was not remote. From here the same
  // request must leave surveying at 0, though the unit still changes from team 2 to the neutral
  // team.
  world::teams[world::kNeutralTeam].kind = world::kTeamRemoteHuman;
  const core::SmartPointer remote = PlaceNewUnit(2, world::kKnib, 4, 4);
  EXPECT_EQ(Unit(remote)->team, world::kNeutralTeam);
  EXPECT_EQ(Unit(remote)->surveying, 0);
  const core::SmartPointer tank = PlaceNewUnit(2, world::kTank, 5, 5);
  EXPECT_EQ(Unit(tank)->team, 2) << "other units for the team asked for";
  EXPECT_EQ(Unit(tank)->surveying, 0);
}

TEST_F(PlaceNewUnitTest, AMiningStationTakesEveryDepositUnderItsSite) {
  AddDeposit(6, 6, world::kDepositMaterial, 7);
  AddDeposit(7, 7, world::kDepositMaterial, 5);
  AddDeposit(6, 7, world::kDepositGold, 3);
  AddDeposit(8, 6, world::kDepositMaterial, 9);  // beside the site
  // The station covers (6, 6) to (7, 7), so material adds up to 7 + 5 = 12 and gold to 3. The 9 at
  // (8, 6) is one column too far east.
  const core::SmartPointer station = PlaceNewUnit(1, world::kMiningStation, 6, 6);
  ASSERT_NE(Unit(station), nullptr);
  EXPECT_EQ(Unit(station)->raw_mining, 12) << "unsurveyed squares count too";
  EXPECT_EQ(Unit(station)->gold_mining, 3);
}

TEST_F(PlaceNewUnitTest, OnlyAUnitOfTheTeamAtTheScreenIsSelected) {
  world::GameFlow().CurrentTeam = 1;
  const core::SmartPointer theirs = PlaceNewUnit(2, world::kTank, 3, 3);
  // This has to be checked before the second unit is placed, because the log gathers calls over
  // the whole test.
  EXPECT_TRUE(CallsNamed(world_.calls, "SelectUnit").empty());
  const core::SmartPointer mine = PlaceNewUnit(1, world::kTank, 4, 3);
  EXPECT_EQ(CallsNamed(world_.calls, "SelectUnit"),
            (CallLog{"SelectUnit(" + std::to_string(Unit(mine)->id) + ")"}));
}

TEST_F(PlaceNewUnitTest, ATypeSquareOrTeamOutsideTheTablesMakesNoUnit) {
  struct Request {
    int team;
    int type;
    int x;
    int y;
  };
  // Each request breaks one limit and keeps the rest valid: type below 0 or above 140, a square
  // outside 0 to 15, or a team outside the table.
  for (const Request& r :
       {Request{1, -1, 3, 3}, Request{1, 141, 3, 3}, Request{1, world::kTank, -1, 3},
        Request{1, world::kTank, 16, 3}, Request{1, world::kTank, 3, 16},
        Request{7, world::kTank, 3, 3}, Request{-1, world::kTank, 3, 3}}) {
    EXPECT_EQ(PlaceNewUnit(r.team, r.type, r.x, r.y).Get(), nullptr)
        << r.team << " " << r.type << " " << r.x << " " << r.y;
  }
  // A refused request must also leave nothing behind in the unit list, not just return null.
  EXPECT_EQ(world::MobileUnits.count, 0);
  EXPECT_NE(PlaceNewUnit(1, 140, 15, 15).Get(), nullptr) << "the last type on the last square";
}

}  // namespace
}  // namespace game

// The game's packets on the wire: the reaction-turn token and a finished entering go out as the
// other players read them, and arriving ones are applied only when they name what is in play.
#include "game/session/game_net_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/orders/reaction_fire.h"
#include "game/orders/unit_scaling.h"
#include "game/unit_death.h"
#include "net/game_packets.h"
#include "net/net_state.h"
#include "tests/support/game_world.h"
#include "tests/support/packet_net.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"

namespace game {
namespace {

using Bytes = std::vector<uint8_t>;
using world::UNITINFO;

class GameNetServicesTest : public ::testing::Test {
 protected:
  GameNetServicesTest() {
    net::GetNetState() = {};
    net::GetNetState().ownPlayerId = 1;
    net::SetNetLibrary(&library);
    Reactions() = {};
    for (const int team : {0, 1}) {
      world.Values(team, world::kTank).hits = 20;
      world.Values(team, world::kDepot).hits = 20;
      world.Values(team, world::kDepot).storage = 4;
    }
  }
  // The library pointer is withdrawn here because the member it points to is destroyed right after
  // this body.
  ~GameNetServicesTest() override {
    net::SetNetLibrary(nullptr);
    net::GetNetState() = {};
    Reactions() = {};
  }

  testing_support::GameWorld world;
  testing_support::PacketNet library;
  GameNetServices services;
};

TEST_F(GameNetServicesTest, TheTokenAndTheEnteringGoToEveryOtherPlayerInTheirWireForm) {
  services.SendTurnTokenPacket(2, false, 0x11223344);
  UNITINFO& depot = *world.Create(world::kDepot, 0, 8, 8);
  UNITINFO& tank = *world.Create(world::kTank, 0, 3, 4);
  services.SendUnitEnteredPacket(tank, &depot, kEnterHeld);
  services.SendUnitEnteredPacket(tank, nullptr, kEnterHolderGone);
  ASSERT_EQ(library.sent.size(), 3u);
  EXPECT_EQ(library.sent[0].receiver, -1);
  // The type 46, the team 2 and the payload length 5 come first, low byte first. The five bytes
  // are the flag and the counter, whose 0x11223344 therefore goes out as 44 33 22 11.
  EXPECT_EQ(library.sent[0].bytes, (Bytes{46, 2, 0, 5, 0, 0, 0x44, 0x33, 0x22, 0x11}));
  const auto lo = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  const auto hi = [](int v) { return static_cast<uint8_t>((v >> 8) & 0xFF); };
  // The payload is 10 bytes: x, y and holder id of two bytes each, then four for the kind. A
  // square is 64 wide and the tank is at its middle, so column 3 gives 3 * 64 + 32 = 224.
  EXPECT_EQ(library.sent[1].bytes,
            (Bytes{75, lo(tank.id), hi(tank.id), 10, 0, lo(3 * 64 + 32), hi(3 * 64 + 32),
                   lo(4 * 64 + 32), hi(4 * 64 + 32), lo(depot.id), hi(depot.id), 2, 0, 0, 0}));
  EXPECT_EQ(library.sent[2].bytes[9], 0) << "no holder: id 0";
  EXPECT_EQ(library.sent[2].bytes[10], 0);
  DestroyUnitObject(tank);
  DestroyUnitObject(depot);
}

TEST_F(GameNetServicesTest, ANewerTokenTakesTheReactionTurnAndAnOlderOrForeignOneIsDropped) {
  Reactions().TurnTokenCounter = 5;
  // Counter 5 is no newer than the one held, and team 7 is refused in spite of its newer 9. Had
  // that 9 been taken, the 6 after it would count as old and team 3 would not get the turn.
  library.incoming = {net::EncodeGamePacket(net::TurnTokenPacket(1, true, 5)),
                      net::EncodeGamePacket(net::TurnTokenPacket(7, true, 9)),
                      net::EncodeGamePacket(net::TurnTokenPacket(3, true, 6))};
  // It announces 4 bytes of payload, where the flag and the counter need 5.
  library.incoming.push_back({46, 3, 0, 4, 0, 0, 0, 0, 0});  // too short for a counter
  services.RunRemoteStateMachine();
  EXPECT_EQ(Reactions().ReactionCursor, 3);
  EXPECT_EQ(Reactions().TurnTokenCounter, 6);
  EXPECT_EQ(Reactions().ReactionsPending, 1);
  // Refused packets are taken off the queue too, so they cannot hold up the ones behind them.
  EXPECT_TRUE(library.incoming.empty());
}

TEST_F(GameNetServicesTest, AnEnteringArrivesAtTheSentPositionAndOnlyForUnitsInPlay) {
  world::teams[1].kind = world::kTeamRemoteHuman;
  UNITINFO& depot = *world.Create(world::kDepot, 1, 8, 8);
  UNITINFO& tank = *world.Create(world::kTank, 1, 5, 5);
  tank.SetEntering(true);
  tank.parent_unit = &depot;
  // The position is the middle of square 6, 5, one column right of where the tank stands, so a
  // packet that is applied shows in grid_x.
  const auto entered = [&](int16_t unitId, int16_t holderId, int32_t kind) {
    return net::UnitEnteredPacket(unitId, 6 * 64 + 32, 5 * 64 + 32, holderId, kind);
  };
  const auto tankId = static_cast<int16_t>(tank.id);
  const auto depotId = static_cast<int16_t>(depot.id);
  EXPECT_FALSE(ApplyGamePacket(entered(tankId, depotId, 3))) << "no such kind";
  EXPECT_FALSE(ApplyGamePacket(entered(tankId, 999, kEnterHeld))) << "no such holder";
  EXPECT_FALSE(ApplyGamePacket(entered(999, depotId, kEnterHeld))) << "no such unit";
  // The checks come before any change: three refusals leave both the tank's place and the depot's
  // count alone.
  EXPECT_EQ(tank.grid_x, 5) << "a dropped packet moves nothing";
  EXPECT_EQ(depot.storage, 0);

  // The same entering now comes as bytes, which covers the decoding as well. The tank ends held by
  // the depot: counted there, off the map and no longer entering.
  library.incoming = {net::EncodeGamePacket(entered(tankId, depotId, kEnterHeld))};
  services.RunRemoteStateMachine();
  EXPECT_EQ(tank.grid_x, 6);
  EXPECT_EQ(depot.storage, 1);
  EXPECT_NE(tank.status & world::kStatusOffMap, 0);
  EXPECT_EQ(tank.status & world::kStatusEntering, 0);
}

}  // namespace
}  // namespace game

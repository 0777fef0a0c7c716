// Sessions between libraries on real UDP sockets of the loopback: two hosts' games side by side,
// found by one broadcast, and a player that leaves a game and comes back to it.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "net/ip_transport.h"
#include "net/net_result.h"
#include "tests/net/net_harness.h"
#include "tests/support/free_ports.h"

namespace net {
namespace {

// Peers 0 and 1 host a game each; peer 2 broadcasts to both of them.
std::vector<NetConfig> Configs(uint16_t base) {
  std::vector<NetConfig> configs(3);
  for (int i = 0; i < 3; ++i) {
    configs[i].loopbackOnly = true;
    configs[i].ipPort = static_cast<uint16_t>(base + i);
    configs[i].portTries = 1;
  }
  configs[2].ipBroadcastTargets = {{os::kIpv4Loopback, base},
                                   {os::kIpv4Loopback, static_cast<uint16_t>(base + 1)}};
  return configs;
}

class SessionUdpTest : public testing::Test {
 protected:
  SessionUdpTest()
      : configs_(Configs(testing_support::FreeUdpPortRun(3))), harness_(3, "IP", [this](int i) {
          return std::make_unique<tIPTransport>(configs_[static_cast<size_t>(i)], log_);
        }) {
    harness_.RunPeersWhileWaiting();
  }

  void SetUp() override {
    ASSERT_EQ(harness_.started(), (std::vector<int>{kNetOk, kNetOk, kNetOk}));
    ASSERT_EQ(peer(0).mCreateGame(iString("first"), 0, iString(), 4, nullptr, 0), kNetOk);
    ASSERT_EQ(peer(1).mCreateGame(iString("second"), 0, iString(), 4, nullptr, 0), kNetOk);
  }

  tNetImp& peer(int i) { return harness_.peer(i); }
  tNetSession* Found(const char* name) {
    for (auto& session : peer(2).FoundSessions()) {
      if (session->name == iString(name)) {
        return session.get();
      }
    }
    return nullptr;
  }
  // Peer 2's join of the session it knows by that name, with the real time it took.
  int Join(tNetSession& session, std::chrono::milliseconds& took) {
    auto start = std::chrono::steady_clock::now();
    int answer = peer(2).mJoinGame(session.localId, 0, iString());
    took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start);
    return answer;
  }
  std::vector<uint32_t> PlayerIds(const tNetSession& session) {
    std::vector<uint32_t> ids;
    for (const tNetPlayer* player : session.players) {
      ids.push_back(player->id);
    }
    return ids;
  }

  tNetLog log_;
  std::vector<NetConfig> configs_;
  NetHarness harness_;
};

TEST_F(SessionUdpTest, AJoinerIsSeatedInTheSecondHostsGameThoughBothHaveTheSameServerId) {
  ASSERT_EQ(peer(2).mEnumerateGames(0, nullptr, 1), kNetOk);
  tNetSession* first = Found("first");
  tNetSession* second = Found("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Each host numbers its own sessions: both games carry the same server id.
  ASSERT_EQ(first->serverId, second->serverId);
  const uint32_t firstLocalId = first->localId;

  std::chrono::milliseconds took{};
  ASSERT_EQ(Join(*second, took), kNetOk);
  EXPECT_LT(took.count(), 2000);
  tNetSession* joined = peer(2).CurrentGameSession();
  ASSERT_EQ(joined, second);
  EXPECT_EQ(joined->hostGuid, NetHarness::Guid(1));
  EXPECT_EQ(PlayerIds(*joined), PlayerIds(*peer(1).CurrentGameSession()));
  EXPECT_EQ(PlayerIds(*joined).size(), 2u);
  EXPECT_EQ(peer(2).CurrentLocation(), nullptr);

  // The first host's game is as it was heard: its host, no one seated, only found.
  ASSERT_EQ(Found("first"), first);
  EXPECT_EQ(first->localId, firstLocalId);
  EXPECT_EQ(first->hostGuid, NetHarness::Guid(0));
  EXPECT_TRUE(first->players.empty());
  EXPECT_EQ(peer(0).CurrentGameSession()->players.size(), 1u);
}

TEST_F(SessionUdpTest, APlayerThatLeftJoinsTheSameHostAgain) {
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(peer(2).mEnumerateGames(0, nullptr, 1), kNetOk) << round;
    tNetSession* second = Found("second");
    ASSERT_NE(second, nullptr) << round;
    std::chrono::milliseconds took{};
    ASSERT_EQ(Join(*second, took), kNetOk) << round;
    EXPECT_LT(took.count(), 2000) << round;
    EXPECT_EQ(peer(1).CurrentGameSession()->players.size(), 2u) << round;
    ASSERT_EQ(peer(2).mLeaveGame(peer(2).OwnPlayer()->id), kNetOk) << round;
    EXPECT_EQ(peer(2).CurrentGameSession(), nullptr) << round;
    EXPECT_EQ(peer(1).CurrentGameSession()->players.size(), 1u) << round;
  }
}

}  // namespace
}  // namespace net

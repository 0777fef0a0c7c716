// The session operations the game calls: creating with its limits, the current session and its
// players, finding sessions with their filters and forgetting silent ones, and the bounded waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_result.h"
#include "tests/net/net_harness.h"
#include "tests/net/packet_bytes.h"

namespace net {
namespace {

// Runs one to three library peers inside a NetHarness and checks each call's return code together
// with the state it leaves: own sessions, the current game and location, and the sessions found.
// Sessions of other machines are made by passing hand-built packets to mHandlePacket, so no second
// side has to announce them. Time is read through os::TickMs and moved by the harness clock, which
// lets a test stand exactly on a limit and then step one millisecond past it.
tNetAddress At(uint16_t port) { return UdpAddress({os::kIpv4Loopback, port}); }

// The list's order is kept, so comparing the result also checks the order of the sessions.
std::vector<std::string> Names(const std::vector<tSession>& sessions) {
  std::vector<std::string> names;
  for (const tSession& session : sessions) {
    names.push_back(session.name.Text());
  }
  return names;
}

TEST(Sessions, CreatingAGameKeepsItsKindAndAtMost340BytesOfData) {
  NetHarness harness(1);
  tNetImp& net = harness.peer(0);
  const std::vector<uint8_t> data(341, 5);
  // One byte over the limit is refused before anything happens: no session is kept and nothing is
  // sent.
  EXPECT_EQ(net.mCreateGame(iString("big"), 0, iString(), 4, data.data(), 341), kNetTooLong);
  EXPECT_TRUE(net.OwnSessions().empty());
  EXPECT_TRUE(harness.network().sent.empty());
  // The low 16 bits of the caller's flags survive and the kind is set above them: 0x12345 is cut
  // to 0x2345, and with 0x20000000 the session holds 0x20002345.
  ASSERT_EQ(net.mCreateGame(iString("big"), 0x12345, iString("pw"), 4, data.data(), 340), kNetOk);
  const tNetSession& game = *net.CurrentGameSession();
  EXPECT_EQ(game.flags, 0x20002345u);
  EXPECT_EQ(game.dataLength, 340);
  // Two characters went in and 64 are stored, so the session does not keep the password as the
  // caller typed it.
  EXPECT_EQ(game.password.Length(), 64);
  EXPECT_EQ(game.players.size(), 1u);
  EXPECT_EQ(net.OwnPlayer()->host, 1u);
  EXPECT_EQ(harness.callback(0).Count(kSessionCreated), 1);

  // A location can be created while the game is current; the two are held side by side. Its flags
  // are cut the same way, from 0x10007 to 0x0007, below the kind 0x40000000.
  ASSERT_EQ(net.mCreateLocation(iString("lobby"), 0x10007, iString(), 8), kNetOk);
  uint32_t id = 0;
  EXPECT_EQ(net.mGetCurrentSession(kSessionLocation, id), kNetOk);
  EXPECT_EQ(net.CurrentLocation()->flags, 0x40000007u);
  EXPECT_EQ(id, net.CurrentLocation()->localId);
  EXPECT_EQ(net.mGetCurrentSession(0x10000000, id), kNetNotAllowed);
  EXPECT_EQ(net.mCreateGame(iString("big"), 0, iString(), 4, nullptr, 0), kNetSessionExists);
}

TEST(Sessions, AHostThatConnectedBeforeCreatingItsGameHasAPlayerId) {
  // A line transport: connecting keeps the library in mode 0, where it hosts its own games.
  MemorySwitch network;
  // The lambda refers to the switch, so the switch is declared first: locals are destroyed in
  // reverse order, and the harness must go before it.
  NetHarness harness(1, "Line", [&](int i) {
    return std::make_unique<SwitchTransport>(network, NetHarness::Port(i), "Line");
  });
  tNetImp& net = harness.peer(0);
  ASSERT_EQ(net.mConnect(iString("127.0.0.1:1001"), iString()), kNetOk);
  // Connecting alone gives no player id. Creating the game has to assign one and enter this same
  // player in the game's list.
  EXPECT_EQ(net.OwnPlayer()->id, 0u);
  ASSERT_EQ(net.mCreateGame(iString("game"), 0, iString(), 4, nullptr, 0), kNetOk);
  EXPECT_NE(net.OwnPlayer()->id, 0u);
  ASSERT_EQ(net.CurrentGameSession()->players.size(), 1u);
  EXPECT_EQ(net.CurrentGameSession()->players[0], net.OwnPlayer());
}

TEST(Sessions, TheCurrentGamesPlayersAgeAndNames) {
  NetHarness harness(3);
  harness.SetUpSession();
  tNetImp& net = harness.peer(1);
  uint32_t id = 0;
  EXPECT_EQ(net.mGetCurrentSession(kSessionLocation, id), kNetNoSession);
  ASSERT_EQ(net.mGetCurrentSession(kSessionGame, id), kNetOk);
  // Session id 0 stands for the current game, names are compared with their case, and -2 means
  // that no player matches.
  EXPECT_EQ(net.mFindPlayer(id, iString("peer2")), 3);
  EXPECT_EQ(net.mFindPlayer(0, iString("peer2")), 3);
  EXPECT_EQ(net.mFindPlayer(id, iString("PEER2")), -2);
  EXPECT_EQ(net.mFindPlayer(id, iString("nobody")), -2);

  std::vector<tPlayer> players;
  ASSERT_EQ(net.mEnumeratePlayers(0, 0, &players, 0), kNetOk);
  ASSERT_EQ(players.size(), 3u);
  EXPECT_EQ(players[2].name, iString("peer2"));
  EXPECT_EQ(players[2].port, NetHarness::Port(2));
  EXPECT_EQ(harness.log(1).back(), "mEnumeratePlayers'peer2':3 - '' 0 0\n");
  EXPECT_EQ(net.mEnumeratePlayers(99, 0, &players, 0), kNetNoSuchSession);

  // Setting the start time to now makes the age begin at zero, so the 500 ms step is all that is
  // measured.
  net.CurrentGameSession()->startTime = os::TickMs();
  harness.clock().Advance(500);
  uint32_t age = 0;
  ASSERT_EQ(net.mTimeSinceSessionHeard(0, age), kNetOk);
  EXPECT_EQ(age, 500u);
  net.SetCurrentGameSession(nullptr);
  EXPECT_EQ(net.mTimeSinceSessionHeard(0, age), kNetNoSession);
}

TEST(Sessions, EnumerationFiltersAndForgetsSilentSessions) {
  NetHarness harness(2);
  tNetImp& net = harness.peer(1);
  auto hear = [&](const std::string& application, const std::string& name, uint32_t serverId,
                  uint32_t flags) {
    std::vector<uint8_t> description = Bytes()
                                           .u8(65)
                                           .u64(0)
                                           .str(application)
                                           .u32(1)
                                           .str(name)
                                           .u64(0x1000)
                                           .u32(serverId)
                                           .u32(flags)
                                           .u16(6)
                                           .u16(1)
                                           .u16(0)
                                           .bytes;
    net.mHandlePacket(At(NetHarness::Port(0)), description.data(),
                      static_cast<int>(description.size()));
  };
  hear("qor2", "g1", 1, kSessionGame | 0x0001);
  hear("qor2", "g2", 2, kSessionGame | 0x0002);
  hear("qor2", "l1", 3, kSessionLocation | 0x0001);
  hear("other", "x", 4, kSessionGame | 0x0001);
  // The session of the other application is stored as well; it is left out later, when sessions
  // are listed.
  ASSERT_EQ(net.FoundSessions().size(), 4u);

  struct Row {
    uint32_t kind;
    uint32_t flags;
    std::vector<std::string> listed;
  };
  const Row rows[] = {
      {kSessionGame, 0, {"g1", "g2"}},
      {kSessionGame, 0x0001, {"g1"}},
      {kSessionGame, 0x0004, {}},
      {kSessionGame, 0xFFFF0001, {"g1"}},  // the caller's high bits do not widen the kind
      {kSessionLocation, 0, {"l1"}},
  };
  for (const Row& row : rows) {
    // The list starts with one blank entry, so a call that appended instead of replacing would
    // show an extra empty name.
    std::vector<tSession> list(1);
    ASSERT_EQ(net.mEnumerateSessions(row.kind, row.flags, &list, 0), kNetOk);
    EXPECT_EQ(Names(list), row.listed) << row.kind << " " << row.flags;
  }

  // Silent for 1500 ms a found session stays; for 1501 ms it goes, but only of the kind asked.
  harness.clock().Advance(1500);
  ASSERT_EQ(net.mEnumerateGames(0, nullptr, 0), kNetOk);
  EXPECT_EQ(net.FoundSessions().size(), 4u);
  harness.clock().Advance(1);
  // No list is passed, yet the silent games are dropped, the one of the other application
  // included: three of four go and the location stays.
  ASSERT_EQ(net.mEnumerateGames(0, nullptr, 0), kNetOk);
  ASSERT_EQ(net.FoundSessions().size(), 1u);
  EXPECT_EQ(net.FoundSessions()[0]->name, iString("l1"));
}

TEST(Sessions, WaitsForAnAnswerEndAfterTwentySeconds) {
  NetHarness harness(2);
  harness.RunPeersWhileWaiting();
  tNetImp& net = harness.peer(1);
  // A session heard of from a machine that never answers.
  std::vector<uint8_t> description = Bytes()
                                         .u8(65)
                                         .u64(0)
                                         .str("qor2")
                                         .u32(1)
                                         .str("ghost")
                                         .u64(0x99)
                                         .u32(1)
                                         .u32(kSessionGame)
                                         .u16(6)
                                         .u16(1)
                                         .u16(0)
                                         .bytes;
  net.mHandlePacket(At(4000), description.data(), static_cast<int>(description.size()));
  ASSERT_EQ(net.FoundSessions().size(), 1u);
  const uint32_t start = os::TickMs();
  EXPECT_EQ(net.mJoinGame(net.FoundSessions()[0]->localId, 0, iString()), kNetNoCreateOrJoinReply);
  // The wait must last the whole limit, and may run over it by less than 100 ms.
  EXPECT_GE(os::TickMs() - start, kRequestWaitMs);
  EXPECT_LT(os::TickMs() - start, kRequestWaitMs + 100);

  // A game whose server stopped answering: the leave gives up after twenty seconds too.
  harness.SetUpSession();
  // Dropping starts after the session is set up, because joining needs its datagrams to arrive.
  harness.network().drop = [](const Datagram&) { return true; };
  EXPECT_EQ(net.mLeaveGame(net.OwnPlayer()->id), kNetNoLeaveReply);
  // Without a reply the leave fails and the game stays current; the peer does not leave on its
  // own.
  EXPECT_NE(net.CurrentGameSession(), nullptr);
}

// Creates a game from inside the library's callback.
class CreatingCallback : public RecordingCallback {
 public:
  explicit CreatingCallback(tNetImp& net) : net_(net) {}
  void mPlayerEvent(int code, const tPlayer& player) override {
    // The nested call comes first and its result is kept in answer, which stays -1 until a player
    // event arrives.
    answer = net_.mCreateGame(iString("inner"), 0, iString(), 4, nullptr, 0);
    RecordingCallback::mPlayerEvent(code, player);
  }
  int answer = -1;

 private:
  tNetImp& net_;
};

TEST(Sessions, OperationsThatWaitAreRefusedInsideACallback) {
  NetHarness harness(1);
  CreatingCallback callback(harness.peer(0));
  harness.peer(0).mSetCallback(&callback);
  // Creating the outer game raises the player event, so the inner create runs while the outer call
  // is still in progress. The inner one is refused and the outer one completes.
  ASSERT_EQ(harness.peer(0).mCreateGame(iString("outer"), 0, iString(), 4, nullptr, 0), kNetOk);
  EXPECT_EQ(callback.answer, kNetNotAllowed);
  EXPECT_EQ(harness.peer(0).OwnSessions().size(), 1u);
}

}  // namespace
}  // namespace net

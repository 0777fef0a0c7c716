// Three libraries on one in-memory network: peer 0 creates a game on its own machine (mode 0);
// peers 1 and 2 reach it by address (mode 1), find the game and join it. Then the host leaves,
// and its game is handed over or closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/net_result.h"
#include "net/session_password.h"
#include "tests/net/net_harness.h"

namespace net {
namespace {

// The fixture drives whole library calls on three peers from one test thread. A call such as
// mJoinGame returns its result directly, so the constructor has the harness run the peers during a
// wait, or a joiner would wait for a host that never gets a turn. Work that no call waits for is
// delivered by stepping the harness afterwards.
class SessionLoopbackTest : public testing::Test {
 protected:
  SessionLoopbackTest() : harness_(3) { harness_.RunPeersWhileWaiting(); }

  tNetImp& peer(int i) { return harness_.peer(i); }
  tNetSession* game(int i) { return peer(i).CurrentGameSession(); }
  uint32_t OwnId(int i) { return peer(i).OwnPlayer()->id; }
  std::vector<uint32_t> PlayerIds(int i) {
    std::vector<uint32_t> ids;
    // Peer i must be in a game here: CurrentGameSession gives null after a leave, and neither this
    // method nor Host tests for it.
    for (const tNetPlayer* player : game(i)->players) {
      ids.push_back(player->id);
    }
    return ids;
  }
  const tNetPlayer* Host(int i) {
    for (const tNetPlayer* player : game(i)->players) {
      if (player->host != 0) {
        return player;
      }
    }
    return nullptr;
  }

  void CreateGame(uint32_t flags, const char* password = "") {
    const uint8_t data[] = {1, 2, 3};
    ASSERT_EQ(peer(0).mCreateGame(iString("game"), flags, iString(password), 6, data, 3), kNetOk);
  }
  // Returns the result of the join, so a test can expect a refusal. Because it returns a value it
  // cannot use ASSERT macros; a search that finds nothing ends in -1 before found[0] is read. Each
  // call connects anew, so a peer that must keep its players and channels has to enumerate and
  // join by itself.
  int Join(int i, const char* password = "", const char* name = "game") {
    EXPECT_EQ(peer(i).mConnect(iString("DIRECTIP"), iString("127.0.0.1:1000")), kNetOk);
    std::vector<tSession> found;
    EXPECT_EQ(peer(i).mEnumerateGames(0, &found, 1), kNetOk);
    EXPECT_EQ(found.size(), 1u);
    if (found.empty()) {
      return -1;
    }
    EXPECT_EQ(found[0].name, iString(name));
    return peer(i).mJoinGame(found[0].id, 0, iString(password));
  }
  void CreateAndJoinAll(uint32_t flags, const char* password = "") {
    CreateGame(flags, password);
    ASSERT_EQ(Join(1, password), kNetOk);
    ASSERT_EQ(Join(2, password), kNetOk);
  }

  NetHarness harness_;
};

TEST_F(SessionLoopbackTest, EveryoneSeesEveryoneAfterCreatingAndJoining) {
  CreateAndJoinAll(0);
  const std::vector<uint32_t> ids = {1, 2, 3};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(game(i), nullptr) << i;
    EXPECT_EQ(PlayerIds(i), ids) << i;
    // Ids follow the order of entry: the creator has 1, and peers 1 and 2, which join in that
    // order, have 2 and 3.
    EXPECT_EQ(OwnId(i), ids[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Host(i)->id, 1u) << i;
    EXPECT_EQ(game(i)->dataLength, 3) << i;
  }
  EXPECT_EQ(game(0)->hosting, 1u);
  EXPECT_EQ(game(1)->hosting, 0u);
  // The host heard of both joiners; the first joiner of the second.
  EXPECT_EQ(harness_.callback(0).Count(kPlayerJoined), 3);
  // Peer 1 also counts three: players 1 and 2 when it is seated, and player 3 later. A peer's own
  // player is therefore among those reported.
  EXPECT_EQ(harness_.callback(1).Count(kPlayerJoined), 3);
  EXPECT_EQ(harness_.callback(0).Count(kSessionCreated), 1);

  // The host changes the description; the others are told.
  const uint8_t data[] = {9};
  ASSERT_EQ(peer(0).mUpdateGameData(0x0042, iString(), 6, data, 1), kNetOk);
  // The update returns without waiting for the members, so twenty steps of 10 give the description
  // time to reach them.
  for (int step = 0; step < 20; ++step) {
    harness_.Step(10);
  }
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(harness_.callback(i).Count(kSessionChanged), 1) << i;
    // The caller passed 0x0042 alone; the library adds the kind bit kSessionGame itself.
    EXPECT_EQ(game(i)->flags, kSessionGame | 0x0042) << i;
    EXPECT_EQ(game(i)->dataLength, 1) << i;
  }
  EXPECT_EQ(peer(1).mUpdateGameData(0, iString(), 6, data, 1), kNetNotHost);
}

TEST_F(SessionLoopbackTest, JoiningAnotherMachinesGameLeavesTheLobbyHostedHereAsItWas) {
  CreateGame(0);
  // Peer 1 hosts a lobby of its own, under the same server id as peer 0's game.
  ASSERT_EQ(peer(1).mCreateLocation(iString("lobby"), 0, iString(), 8), kNetOk);
  tNetSession* lobby = peer(1).CurrentLocation();
  // The equal ids are what this test depends on: a lookup by server id alone could take the lobby
  // for the game being joined. The host's GUID tells the two apart.
  ASSERT_EQ(lobby->serverId, game(0)->serverId);
  std::vector<tSession> found;
  ASSERT_EQ(peer(1).mEnumerateGames(0, &found, 1), kNetOk);
  ASSERT_EQ(found.size(), 1u);
  ASSERT_EQ(peer(1).mJoinGame(found[0].id, 0, iString()), kNetOk);

  ASSERT_NE(game(1), nullptr);
  EXPECT_NE(game(1), lobby);
  EXPECT_EQ(game(1)->hostGuid, NetHarness::Guid(0));
  EXPECT_EQ(PlayerIds(1), PlayerIds(0));
  EXPECT_EQ(peer(1).CurrentLocation(), lobby);
  EXPECT_EQ(lobby->hostGuid, NetHarness::Guid(1));
  EXPECT_EQ(lobby->hosting, 1u);
  EXPECT_EQ(lobby->players.size(), 1u);
}

TEST_F(SessionLoopbackTest, APlayerThatLeftOrTimedOutJoinsAgainAndTalksWithTheHost) {
  CreateGame(0);
  ASSERT_EQ(Join(1), kNetOk);
  // Rounds 0 and 1 are plain leaves and returns; round 2 puts a time-out on both ends before the
  // leave.
  for (int round = 0; round < 3; ++round) {
    if (round == 2) {
      // Peer 1 stops for 16 s: each end times the other out, and peer 1 is left alone with
      // its copy of the game.
      for (int step = 0; step < 160; ++step) {
        // 160 steps of 100 ms make the 16 s. Peer 0 alone is pumped meanwhile and sees peer 1 fall
        // silent; the single pump of peer 1 afterwards makes it notice the same of the host.
        harness_.clock().Advance(100);
        peer(0).mPump(0);
      }
      peer(1).mPump(0);
      ASSERT_EQ(harness_.callback(0).Count(kPlayerTimedOut), 1);
      ASSERT_EQ(harness_.callback(1).Count(kPlayerTimedOut), 1);
    }
    ASSERT_EQ(peer(1).mLeaveGame(OwnId(1)), kNetOk) << round;
    // In rounds 0 and 1 the host drops to one player through the leave, in round 2 it had already
    // done so through the time-out. The leave must succeed in both cases.
    EXPECT_EQ(PlayerIds(0).size(), 1u) << round;
    // Found again without connecting anew, which would forget every player and channel.
    std::vector<tSession> found;
    ASSERT_EQ(peer(1).mEnumerateGames(0, &found, 1), kNetOk) << round;
    ASSERT_EQ(found.size(), 1u) << round;
    ASSERT_EQ(peer(1).mJoinGame(found[0].id, 0, iString()), kNetOk) << round;
    EXPECT_EQ(PlayerIds(1), PlayerIds(0)) << round;
  }
  // The channels of both ends carry data again, both ways.
  const uint8_t data[] = {42};
  for (int i = 0; i < 2; ++i) {
    // Each end names the game by its own local id, while the player ids are shared by both. They
    // are read afresh here because peer 1 has been seated anew several times.
    ASSERT_EQ(peer(i).mSend(0, kDeliverSequenced, game(i)->localId,
                            static_cast<int32_t>(OwnId(1 - i)), OwnId(i), data, 1),
              kNetOk)
        << i;
  }
  for (int step = 0; step < 20; ++step) {
    harness_.Step(10);
  }
  for (int i = 0; i < 2; ++i) {
    uint32_t kind, session, receiver, sender;
    uint8_t buffer[8];
    int length = 0;
    std::vector<uint32_t> senders;
    // An empty queue may show as a result other than kNetOk or as a length of 0, so either ends
    // the loop. Collecting the senders makes a lost message and a doubled one both fail the
    // comparison.
    while (peer(i).mReceive(kind, session, receiver, sender, buffer, sizeof buffer, length) ==
               kNetOk &&
           length > 0) {
      senders.push_back(sender);
    }
    EXPECT_EQ(senders, (std::vector<uint32_t>{OwnId(1 - i)})) << i;
  }
}

TEST_F(SessionLoopbackTest, AHostThatLeavesHandsItsGameToTheNextId) {
  CreateAndJoinAll(0);
  // Taken before the host leaves, as the address that peer 2's record of the game must change to.
  const tNetAddress hostOne = peer(1).CurrentTransport()->mGetLocalAddress();
  ASSERT_EQ(peer(0).mLeaveGame(OwnId(0)), kNetOk);
  EXPECT_EQ(game(0), nullptr);
  for (int step = 0; step < 20; ++step) {
    harness_.Step(10);
  }
  // Of the remaining ids 2 and 3 the lower one takes over, which is peer 1.
  EXPECT_EQ(game(1)->hosting, 1u);
  EXPECT_EQ(peer(1).OwnPlayer()->host, 1u);
  EXPECT_EQ(harness_.callback(1).Count(kSessionHostChanged), 1);
  EXPECT_EQ(harness_.callback(2).Count(kSessionHostChanged), 1);
  EXPECT_TRUE(SameAddress(game(2)->address, hostOne));
  EXPECT_EQ(Host(2)->id, 2u);
  EXPECT_EQ(peer(2).ServerPlayer()->id, 2u);
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(PlayerIds(i), (std::vector<uint32_t>{2, 3})) << i;
    EXPECT_EQ(harness_.callback(i).Count(kPlayerLeft), 1) << i;
  }

  // The third leaves the new host's game, then the new host as its last player.
  ASSERT_EQ(peer(2).mLeaveGame(OwnId(2)), kNetOk);
  EXPECT_EQ(game(2), nullptr);
  // No steps are needed before this check: the host has already removed player 3 when the leave
  // returns.
  EXPECT_EQ(PlayerIds(1), (std::vector<uint32_t>{2}));
  ASSERT_EQ(peer(1).mLeaveGame(OwnId(1)), kNetOk);
  EXPECT_EQ(game(1), nullptr);
  EXPECT_EQ(harness_.callback(1).Count(kSessionClosed), 1);
}

TEST_F(SessionLoopbackTest, AGameThatClosesWithItsHostIsGoneEverywhere) {
  CreateAndJoinAll(kSessionCloseWithHost);
  ASSERT_EQ(peer(0).mLeaveGame(OwnId(0)), kNetOk);
  for (int step = 0; step < 20; ++step) {
    harness_.Step(10);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(game(i), nullptr) << i;
    // No successor is chosen under kSessionCloseWithHost, so even the members' own records go, and
    // the leaving host is told of the closing as well.
    EXPECT_EQ(peer(i).OwnSessions().size(), 0u) << i;
    EXPECT_EQ(harness_.callback(i).Count(kSessionClosed), 1) << i;
  }
}

TEST_F(SessionLoopbackTest, PasswordsAreComparedButNeverSentOrLogged) {
  CreateGame(0, "hunter2");
  EXPECT_EQ(Join(1, "hunter3"), kNetWrongPassword);
  EXPECT_EQ(Join(1, "hunter2"), kNetOk);
  const std::string digest =
      SessionPasswordDigest(iString("qor2"), iString("game"), iString("hunter2")).Text();
  ASSERT_EQ(digest.size(), 64u);
  // The word "hunter" covers both the wrong and the right password. The first 16 characters of the
  // digest are enough to catch a shortened digest in a log line too.
  for (const std::string& line : harness_.AllLogLines()) {
    EXPECT_EQ(line.find("hunter"), std::string::npos) << line;
    EXPECT_EQ(line.find(digest.substr(0, 16)), std::string::npos) << line;
  }
  // The datagrams are searched for the plain password alone, since a join request carries the
  // digest.
  for (const Datagram& datagram : harness_.network().sent) {
    std::string bytes(datagram.bytes.begin(), datagram.bytes.end());
    EXPECT_EQ(bytes.find("hunter"), std::string::npos);
  }
}

TEST_F(SessionLoopbackTest, ThroughAServerAGameIsCreatedWithAPasswordAnd340Bytes) {
  // Peer 1 connects to peer 0 as to a listed server, and creates its game there.
  auto server = std::make_unique<tNetServer>();
  server->name = iString("server");
  server->guid = NetHarness::Guid(0);
  server->address = peer(0).CurrentTransport()->mGetLocalAddress();
  // The entry is put in the list by hand so that mConnect can find the server by name, with no
  // address given.
  peer(1).Servers().push_back(std::move(server));
  ASSERT_EQ(peer(1).mConnect(iString("server"), iString()), kNetOk);
  const std::vector<uint8_t> data(341, 7);
  // The count of datagrams shows that 341 bytes are refused before anything is sent; 340 is the
  // largest length that passes.
  const size_t sent = harness_.network().sent.size();
  EXPECT_EQ(peer(1).mCreateGame(iString("big"), 0, iString("secret"), 4, data.data(), 341),
            kNetTooLong);
  EXPECT_EQ(harness_.network().sent.size(), sent);
  EXPECT_TRUE(peer(1).FoundSessions().empty());
  ASSERT_EQ(peer(1).mCreateGame(iString("big"), 0, iString("secret"), 4, data.data(), 340), kNetOk);
  ASSERT_NE(game(1), nullptr);
  EXPECT_EQ(game(1)->dataLength, 340);
  // Hosting belongs to the machine that serves the session, here peer 0, while the host flag
  // belongs to a player, here the creator on peer 1. Through a server the two fall apart.
  EXPECT_EQ(game(1)->hosting, 0u);
  EXPECT_EQ(peer(1).OwnPlayer()->host, 1u);
  EXPECT_EQ(PlayerIds(1), (std::vector<uint32_t>{OwnId(1)}));
  // The server serves it without making it its own current game.
  EXPECT_EQ(game(0), nullptr);
  ASSERT_EQ(peer(0).OwnSessions().size(), 1u);
  EXPECT_EQ(peer(0).OwnSessions()[0]->dataLength, 340);

  // Join connects to port 1000, which is peer 0, so peer 2 finds the game at its server and not at
  // its creator.
  EXPECT_EQ(Join(2, "wrong", "big"), kNetWrongPassword);
  EXPECT_EQ(Join(2, "secret", "big"), kNetOk);
  EXPECT_EQ(PlayerIds(2).size(), 2u);
  EXPECT_EQ(Host(2)->id, OwnId(1));
}

}  // namespace
}  // namespace net

// The session, player, server-entry and hand-over packets, fed to a library directly: who is
// admitted, what a create makes, what enumeration answers, and that packets which would change a
// session or a player change nothing when they come from a third address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_result.h"
#include "net/session_password.h"
#include "tests/net/net_harness.h"
#include "tests/net/packet_bytes.h"

namespace net {
namespace {

// No peer of the harness uses this port, so a packet from it comes from outside the game.
constexpr uint16_t kStranger = 3000;

// Every address made here is on the loopback, so senders differ by port alone.
tNetAddress At(uint16_t port) { return UdpAddress({os::kIpv4Loopback, port}); }

// The name is the player's; the session asked for is fixed as "game" of "qor2". The password goes
// in as given, so a caller who wants to be admitted to a protected session passes the digest's
// text, not the password.
std::vector<uint8_t> JoinRequest(uint64_t guid, const std::string& name,
                                 const std::string& password,
                                 uint32_t serverId = kHarnessServerId) {
  return Bytes()
      .u8(67)
      .u64(guid)
      .str(name)
      .u32(0)
      .str("")
      .u32(0)
      .u32(0)
      .str("qor2")
      .u32(1)
      .str("game")
      .u32(serverId)
      .str(password)
      .bytes;
}

// The stated data length is followed by exactly that many bytes, so even an overlong request is
// well formed and is judged by its length, not as a cut packet.
std::vector<uint8_t> CreateRequest(uint64_t guid, const std::string& name, uint32_t flags,
                                   uint32_t dataLength = 0) {
  return Bytes()
      .u8(66)
      .u64(guid)
      .str("creator")
      .str("")
      .u32(0)
      .u32(0)
      .str("qor2")
      .u32(1)
      .str(name)
      .u32(flags)
      .str("")
      .u16(4)
      .u32(dataLength)
      .append(std::vector<uint8_t>(dataLength, 0xAB))
      .bytes;
}

// The host GUID is that of peer 0 whatever address the packet is later fed from, so a test can put
// the right contents behind a wrong sender.
std::vector<uint8_t> Description(const std::string& application, const std::string& name,
                                 uint32_t serverId, uint32_t flags, std::vector<uint8_t> data) {
  return Bytes()
      .u8(65)
      .u64(0)
      .str(application)
      .u32(1)
      .str(name)
      .u64(NetHarness::Guid(0))
      .u32(serverId)
      .u32(flags)
      .u16(6)
      .u16(1)
      .u16(data.size())
      .append(data)
      .bytes;
}

std::vector<uint8_t> PlayerEntry(uint32_t id, uint64_t guid, const tNetAddress& address,
                                 int16_t result = 0) {
  Bytes entry;
  entry.u8(81).u16(static_cast<uint16_t>(result));
  // An entry with a failure result ends after the result; the player's fields follow only a result
  // of 0.
  if (result == 0) {
    entry.u64(NetHarness::Guid(0))
        .u32(kHarnessServerId)
        .u32(id)
        .u64(guid)
        .str("newcomer")
        .str("")
        .u32(0)
        .u32(0)
        .u8(0)
        .address(address);
  }
  return entry.bytes;
}

// The GUID and server id name the game and stay those of peer 0 even when another member
// announces. The sender's id is a claim, which the receiver holds against the address the packet
// came from.
std::vector<uint8_t> Announcement(int code, uint32_t senderId) {
  return Bytes()
      .u8(72)
      .u16(code)
      .u64(NetHarness::Guid(0))
      .u32(kHarnessServerId)
      .u32(senderId)
      .bytes;
}

// Three peers in one game hosted by peer 0 (ids 1, 2, 3 at ports 1000, 1001, 1002).
class SessionPacketTest : public testing::Test {
 protected:
  SessionPacketTest() : harness_(3) { harness_.SetUpSession(); }

  tNetImp& peer(int i) { return harness_.peer(i); }
  tNetSession& game(int i) { return harness_.session(i); }
  // The packet goes straight to the handler and not over the network, so the test picks the
  // sender's address freely. Answers may stay queued until the peer is pumped, which Sent does.
  void Feed(int i, const std::vector<uint8_t>& bytes, const tNetAddress& from) {
    peer(i).mHandlePacket(from, bytes.data(), static_cast<int>(bytes.size()));
  }
  // The packets of an opcode peer i has sent to a port since the last call, out of their
  // guaranteed or sequenced wrappers.
  std::vector<std::vector<uint8_t>> Sent(int i, uint8_t opcode, uint16_t port) {
    peer(i).mPump(0);
    std::vector<std::vector<uint8_t>> packets;
    for (const Datagram& datagram : harness_.network().sent) {
      std::vector<uint8_t> inner = datagram.bytes;
      // The guaranteed wrapper (21) has 5 bytes before the packet and the sequenced one (23) has
      // 4. With them gone, the first byte is the packet's own opcode.
      if (!inner.empty() && inner[0] == 21) {
        inner.erase(inner.begin(), inner.begin() + 5);
      } else if (!inner.empty() && inner[0] == 23) {
        inner.erase(inner.begin(), inner.begin() + 4);
      }
      if (datagram.from.port == NetHarness::Port(i) && datagram.to.port == port && !inner.empty() &&
          inner[0] == opcode) {
        packets.push_back(inner);
      }
    }
    // Everything recorded is dropped, including packets to other ports or with other opcodes. A
    // second call for another opcode therefore misses what the first passed over, and a call whose
    // result is ignored serves to discard earlier answers.
    harness_.network().sent.clear();
    return packets;
  }
  static int Result(const std::vector<uint8_t>& answer) {
    // The result is big-endian and signed: the bytes FF FE give 65534, which the cast turns into
    // -2. Without the cast a negative code would not equal its constant.
    return static_cast<int16_t>(answer[1] << 8 | answer[2]);
  }
  static uint32_t PlayerId(const std::vector<uint8_t>& answer) {
    // The id follows the opcode and the two result bytes, so it is at offsets 3 to 6; 00 00 00 04
    // gives 4.
    return static_cast<uint32_t>(answer[3] << 24 | answer[4] << 16 | answer[5] << 8 | answer[6]);
  }

  NetHarness harness_;
};

TEST_F(SessionPacketTest, JoinAdmission) {
  tNetSession& session = game(0);
  // Three are seated already, so a limit of 5 leaves room for carol and dave, and erin finds the
  // game full.
  session.maxPlayers = 5;
  const iString digest = SessionPasswordDigest(iString("qor2"), iString("game"), iString("pw"));
  struct Row {
    const char* what;
    uint64_t guid;
    const char* name;
    std::string password;
    uint16_t port;
    int result;
    uint16_t playersAfter;
    std::function<void()> before;
  };
  uint32_t carol = 0;
  // The rows share one session and must run in this order, as seats, password and flags set by one
  // row hold for the next. Erin sends no password although one is set by then, yet is told first
  // that the game is full and then that it is closed: both are judged before the password.
  const Row rows[] = {
      {"a password where none is set is no obstacle", 0x2001, "carol", "anything", 3001, kNetOk, 4,
       nullptr},
      {"the same name and GUID again is a repeat", 0x2001, "carol", "", 3001, kNetOk, 4, nullptr},
      {"the same name from another GUID", 0x2002, "carol", "", 3002, kNetNameInUse, 4, nullptr},
      {"a seated player's name", 0x2003, "peer1", "", 3003, kNetNameInUse, 4, nullptr},
      {"a wrong password", 0x2004, "dave", "wrong", 3004, kNetWrongPassword, 4,
       [&] { session.password = digest; }},
      {"the right password", 0x2004, "dave", digest.Text(), 3004, kNetOk, 5, nullptr},
      {"full", 0x2005, "erin", "", 3005, kNetSessionFull, 5, nullptr},
      {"closed even with room", 0x2005, "erin", "", 3005, kNetSessionClosed, 5,
       [&] {
         // With 5 of 10 seats taken, the refusal can come only from the closed flag and not from a
         // full game.
         session.maxPlayers = 10;
         session.flags |= kSessionClosedToNew;
       }},
  };
  for (const Row& row : rows) {
    if (row.before) {
      row.before();
    }
    Feed(0, JoinRequest(row.guid, row.name, row.password), At(row.port));
    std::vector<std::vector<uint8_t>> answers = Sent(0, 68, row.port);
    ASSERT_EQ(answers.size(), 1u) << row.what;
    EXPECT_EQ(Result(answers[0]), row.result) << row.what;
    // The count is kept apart from the list of players, so both are checked to move together.
    EXPECT_EQ(session.playerCount, row.playersAfter) << row.what;
    EXPECT_EQ(session.players.size(), row.playersAfter) << row.what;
    if (std::string(row.name) == "carol" && row.result == kNetOk) {
      // The first admission fixes the id. The repeat must return the same one, so a joiner whose
      // answer was lost can ask again without taking a second seat.
      carol = carol == 0 ? PlayerId(answers[0]) : carol;
      EXPECT_EQ(PlayerId(answers[0]), carol) << row.what;
    }
  }
  // The session is looked up before its state is judged: server id 99 gets kNetNoSuchSession, not
  // the refusal of the closed game.
  Feed(0, JoinRequest(0x2006, "frank", "", 99), At(3006));
  EXPECT_EQ(Result(Sent(0, 68, 3006).at(0)), kNetNoSuchSession);
}

TEST_F(SessionPacketTest, AJoinerGetsThePlayerListAndTheMembersHearOfIt) {
  Feed(0, JoinRequest(0x2001, "carol", ""), At(3001));
  peer(0).mPump(0);
  std::vector<uint8_t> answer;
  std::vector<uint32_t> listed;
  std::vector<int> membersTold(3, 0);
  // The raw datagrams are walked instead of calling Sent, because the order between two opcodes
  // matters here and Sent would return one and drop the other.
  for (const Datagram& datagram : harness_.network().sent) {
    if (datagram.bytes[0] != 21 || datagram.bytes.size() < 20) {
      continue;
    }
    const uint8_t* inner = datagram.bytes.data() + 5;
    // In a player entry the id comes after 1 byte of opcode, 2 of result, 8 of GUID and 4 of
    // server id, hence at offset 15.
    uint32_t id =
        static_cast<uint32_t>(inner[15] << 24 | inner[16] << 16 | inner[17] << 8 | inner[18]);
    if (inner[0] == 81 && datagram.to.port == 3001) {
      EXPECT_TRUE(answer.empty()) << "the list comes before the answer";
      listed.push_back(id);
    } else if (inner[0] == 81) {
      // Ports 1000 to 1002 become indices 0 to 2.
      ++membersTold[datagram.to.port - 1000];
      EXPECT_EQ(id, game(0).players.back()->id);
    } else if (inner[0] == 68) {
      answer.assign(inner, inner + 23);
    }
  }
  // The joiner finds itself in its own list, and an entry with id 0 marks the end.
  EXPECT_EQ(listed, (std::vector<uint32_t>{1, 2, 3, game(0).players.back()->id, 0}));
  // The host sends itself nothing; each of the other two members hears of the newcomer once.
  EXPECT_EQ(membersTold, (std::vector<int>{0, 1, 1}));
  ASSERT_FALSE(answer.empty());
  EXPECT_EQ(Result(answer), kNetOk);
}

TEST_F(SessionPacketTest, ACreateRequestMakesASessionServedHere) {
  const size_t own = peer(0).OwnSessions().size();
  const tNetSession* current = peer(0).CurrentGameSession();
  // The 400 bytes exceed the limit of 340, but the create still succeeds.
  Feed(0, CreateRequest(0x2001, "big", kSessionGame, 400), At(3001));
  std::vector<std::vector<uint8_t>> answers = Sent(0, 68, 3001);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(Result(answers[0]), kNetOk);
  ASSERT_EQ(peer(0).OwnSessions().size(), own + 1);
  tNetSession& created = *peer(0).OwnSessions().back();
  EXPECT_EQ(created.dataLength, 0);  // data over 340 bytes is taken as none
  EXPECT_EQ(created.hosting, 1u);
  // This machine is the server of the session, so the number it uses locally is also the one it
  // gives to others.
  EXPECT_EQ(created.serverId, created.localId);
  ASSERT_EQ(created.players.size(), 1u);
  EXPECT_EQ(created.players[0]->host, 1u);
  // A peer's session does not become this machine's current game.
  EXPECT_EQ(peer(0).CurrentGameSession(), current);

  // A repeated create is refused even from the same GUID and address, unlike a repeated join,
  // which is answered as a success.
  Feed(0, CreateRequest(0x2001, "big", kSessionGame), At(3001));
  EXPECT_EQ(Result(Sent(0, 68, 3001).at(0)), kNetSessionExists);
  // Nor may a create take over the game hosted here.
  Feed(0, CreateRequest(0x2002, "game", kSessionGame), At(3002));
  EXPECT_EQ(Result(Sent(0, 68, 3002).at(0)), kNetSessionExists);
  EXPECT_EQ(peer(0).OwnSessions().size(), own + 1);
}

TEST_F(SessionPacketTest, AServedSessionEndsWithItsLastPlayerUnlessKept) {
  for (uint32_t keep : {0u, static_cast<uint32_t>(kSessionKeepWhenEmpty)}) {
    Feed(0, CreateRequest(0x2001, keep != 0 ? "kept" : "gone", kSessionGame | keep), At(3001));
    // Discards the answer to the create, so that the next call sees the leave's answer alone.
    Sent(0, 68, 3001);
    tNetSession& served = *peer(0).OwnSessions().back();
    // The id is copied because the leave may destroy the session, after which neither served nor
    // creator may be used.
    const uint32_t localId = served.localId;
    const tNetPlayer& creator = *served.players.at(0);
    Feed(0, Bytes().u8(69).u32(served.serverId).u64(creator.guid).u32(creator.id).bytes, At(3001));
    EXPECT_EQ(Result(Sent(0, 70, 3001).at(0)), kNetOk);
    EXPECT_EQ(peer(0).mFindSessionById(localId) != nullptr, keep != 0) << keep;
  }
  // Of the two sessions only "gone" was closed; "kept" outlived its last player.
  EXPECT_EQ(harness_.callback(0).Count(kSessionClosed), 1);
  Feed(0, Bytes().u8(69).u32(99).u64(0x2001).u32(4).bytes, At(3001));
  EXPECT_EQ(Result(Sent(0, 70, 3001).at(0)), kNetNoSuchSession);
}

TEST_F(SessionPacketTest, EnumerationRequestsAreAnsweredPerMatchingHostedSession) {
  Feed(0, CreateRequest(0x2001, "second", kSessionGame | 0x0002), At(3001));
  Feed(0, CreateRequest(0x2001, "lobby", kSessionLocation), At(3001));
  Sent(0, 68, 3001);
  struct Row {
    const char* application;
    uint32_t value;
    uint32_t flags;
    size_t answers;
  };
  // Three sessions are hosted: "game", "second" with flag 0x0002, and the lobby. A kind bit
  // chooses among games and locations, and further flags must be present in the session: 0x0002
  // leaves "second" alone, 0x0004 leaves none. The last row asks for both kinds and gets all
  // three.
  const Row rows[] = {
      {"qor2", 1, 0x0000FFFF, 0},  // no kind bit, nothing
      {"qor2", 1, kSessionGame, 2},
      {"qor2", 1, kSessionGame | 0x0002, 1},
      {"qor2", 1, kSessionGame | 0x0004, 0},
      {"qor2", 1, kSessionLocation, 1},
      {"qor2", 2, kSessionGame, 0},
      {"other", 1, kSessionGame, 0},
      {"", 0, kSessionGame | kSessionLocation, 3},
  };
  for (const Row& row : rows) {
    Feed(0, Bytes().u8(64).u64(0x2009).str(row.application).u32(row.value).u32(row.flags).bytes,
         At(3009));
    EXPECT_EQ(Sent(0, 65, 3009).size(), row.answers) << row.application << " " << row.flags;
  }
}

TEST_F(SessionPacketTest, TheHostsAnnouncementsAreTakenOnlyFromTheMemberTheyName) {
  tNetSession& session = game(1);
  // From a stranger, or from one member in another's name: nothing changes.
  Feed(1, Announcement(kSessionHostChanged, 3), At(kStranger));
  // Even the present host cannot announce in the name of player 3; the packet has to come from
  // that player's own address.
  Feed(1, Announcement(kSessionHostChanged, 3), At(NetHarness::Port(0)));
  Feed(1, Announcement(kSessionClosed, 1), At(kStranger));
  EXPECT_EQ(session.players[0]->host, 1u);
  EXPECT_TRUE(SameAddress(session.address, At(NetHarness::Port(0))));
  EXPECT_EQ(peer(1).CurrentGameSession(), &session);

  // The same announcement now comes from player 3's address. It moves the host flag, the server
  // player and the session's address together, so that later packets are accepted from the new
  // host.
  Feed(1, Announcement(kSessionHostChanged, 3), At(NetHarness::Port(2)));
  EXPECT_EQ(session.players[0]->host, 0u);
  EXPECT_EQ(session.players[2]->host, 1u);
  EXPECT_EQ(peer(1).ServerPlayer(), session.players[2]);
  EXPECT_TRUE(SameAddress(session.address, At(NetHarness::Port(2))));
  EXPECT_EQ(harness_.callback(1).Count(kSessionHostChanged), 1);

  // Player 3 may close the game because it has just become the host. The session is gone
  // afterwards, so the reference to it must not be used below.
  Feed(1, Announcement(kSessionClosed, 3), At(NetHarness::Port(2)));
  EXPECT_EQ(peer(1).CurrentGameSession(), nullptr);
  EXPECT_TRUE(peer(1).OwnSessions().empty());
  EXPECT_EQ(harness_.callback(1).Count(kSessionClosed), 1);
}

TEST(SessionPackets, ANominationIsTakenFromTheHostOrFromAMemberWhenTheHostIsSilent) {
  // Peer 1 is nominated to succeed the host, peer 0, which it last heard `silentMs` ago.
  struct Row {
    const char* what;
    uint16_t from;
    uint32_t silentMs;
    bool takesOver;
  };
  // The last two rows mark the boundary: a member's nomination needs a silence longer than
  // kPlayerTimeOutMs, and one equal to it is not enough. The host's own needs no silence, and a
  // stranger's fails whatever the silence.
  const Row rows[] = {
      {"the host", NetHarness::Port(0), 0, true},
      {"a stranger, the host silent", kStranger, 60000, false},
      {"a member, the host just heard", NetHarness::Port(2), 0, false},
      {"a member, the host silent for the time-out", NetHarness::Port(2), kPlayerTimeOutMs, false},
      {"a member, the host silent past the time-out", NetHarness::Port(2), kPlayerTimeOutMs + 1,
       true},
  };
  for (const Row& row : rows) {
    // Each row needs a fresh game, since a takeover changes the host for good.
    NetHarness harness(3);
    harness.SetUpSession();
    tNetSession& game = harness.session(1);
    // The clock moves on by 60000, the silence of the stranger's row, so that this row's lastHeard
    // does not fall before the clock's start. The peers are not pumped, so no time-out acts on the
    // players in between.
    harness.clock().Advance(60000);
    game.players[0]->lastHeard = os::TickMs() - row.silentMs;
    const std::vector<uint8_t> nomination =
        Bytes().u8(71).u64(NetHarness::Guid(0)).u32(kHarnessServerId).u32(1).bytes;
    harness.peer(1).mHandlePacket(At(row.from), nomination.data(),
                                  static_cast<int>(nomination.size()));
    EXPECT_EQ(game.hosting, row.takesOver ? 1u : 0u) << row.what;
    EXPECT_EQ(harness.peer(1).OwnPlayer()->host, row.takesOver ? 1u : 0u) << row.what;
    EXPECT_EQ(game.players[0]->host, row.takesOver ? 0u : 1u) << row.what;
    EXPECT_EQ(harness.callback(1).Count(kSessionHostChanged), row.takesOver ? 1 : 0) << row.what;
  }
}

TEST_F(SessionPacketTest, PlayerEntriesAreTakenOnlyFromTheSessionsServer) {
  tNetSession& session = game(1);
  Feed(1, PlayerEntry(9, 0x3009, At(4009)), At(kStranger));
  Feed(1, PlayerEntry(9, 0x3009, At(4009), kNetNoSuchSession), At(NetHarness::Port(0)));
  // This entry comes from the right server, but its address has the IPX length, and no player is
  // added for it. The same entry with a UDP address is accepted below, so the address alone made
  // the difference.
  tNetAddress ipx = At(4009);
  ipx.len = kIpxAddressLength;
  ipx.bytes[0] = 6;
  Feed(1, PlayerEntry(9, 0x3009, ipx), At(NetHarness::Port(0)));
  EXPECT_EQ(session.players.size(), 3u);

  Feed(1, PlayerEntry(9, 0x3009, At(4009)), At(NetHarness::Port(0)));
  ASSERT_EQ(session.players.size(), 4u);
  EXPECT_EQ(session.players.back()->id, 9u);
  // Three joins were counted while the session was set up, and the newcomer is the fourth.
  EXPECT_EQ(harness_.callback(1).Count(kPlayerJoined), 4);

  EXPECT_EQ(session.listReceived, 0u);
  // Id 0 seats no one: it ends the list and sets listReceived, which also has to come from the
  // session's server.
  Feed(1, PlayerEntry(0, 0, At(4009)), At(kStranger));
  EXPECT_EQ(session.listReceived, 0u);
  Feed(1, PlayerEntry(0, 0, At(4009)), At(NetHarness::Port(0)));
  EXPECT_EQ(session.listReceived, 1u);
}

TEST_F(SessionPacketTest, LeaveRequestsAreTakenFromTheLeaverOrTheHost) {
  // A member that is not the host may not take another player out: not at the host, which
  // would pass it on, nor at another member.
  Feed(0, Bytes().u8(69).u32(kHarnessServerId).u64(NetHarness::Guid(1)).u32(2).bytes,
       At(NetHarness::Port(2)));
  EXPECT_EQ(game(0).players.size(), 3u);
  EXPECT_TRUE(Sent(0, 70, NetHarness::Port(2)).empty());
  Feed(2, Bytes().u8(69).u32(kHarnessServerId).u64(NetHarness::Guid(2)).u32(3).bytes,
       At(NetHarness::Port(1)));
  EXPECT_EQ(game(2).players.size(), 3u);

  tNetSession& session = game(1);
  const std::vector<uint8_t> leave =
      Bytes().u8(69).u32(kHarnessServerId).u64(NetHarness::Guid(2)).u32(3).bytes;
  Feed(1, leave, At(kStranger));
  // The address is the leaver's, but the GUID does not belong to player 3. Id, GUID and address
  // must all agree.
  Feed(1, Bytes().u8(69).u32(kHarnessServerId).u64(0x9999).u32(3).bytes, At(NetHarness::Port(2)));
  EXPECT_EQ(session.players.size(), 3u);
  Feed(1, leave, At(NetHarness::Port(2)));
  EXPECT_EQ(session.players.size(), 2u);
  EXPECT_EQ(harness_.callback(1).Count(kPlayerLeft), 1);
  // A member that is told does not answer.
  EXPECT_TRUE(Sent(1, 70, NetHarness::Port(2)).empty());

  // When the host leaves, its successor may pass the leave on before it announces itself as
  // the new host; no one else may.
  const std::vector<uint8_t> hostLeaves =
      Bytes().u8(69).u32(kHarnessServerId).u64(NetHarness::Guid(0)).u32(1).bytes;
  // Peer 1 has just removed player 3, so this sender is no longer a member there, and the host
  // stays seated.
  Feed(1, hostLeaves, At(NetHarness::Port(2)));
  EXPECT_EQ(session.players.size(), 2u);
  // Peer 2's own copy still holds all three players. The sender is player 2, the next id after the
  // host and so its successor, and the leave is accepted.
  Feed(2, hostLeaves, At(NetHarness::Port(1)));
  EXPECT_EQ(game(2).players.size(), 2u);
  EXPECT_EQ(harness_.callback(2).Count(kPlayerLeft), 1);
}

TEST_F(SessionPacketTest, AChannelRequestInAMembersNameIsTakenOnlyFromItsAddress) {
  auto request = [](uint64_t guid) {
    return Bytes().u8(16).u64(guid).str("peer2").str("").u32(0).u32(0).u16(0).bytes;
  };
  tNetPlayer& member = *game(1).players[2];
  // A copy, because member refers to the live record: comparing that with itself would hide a
  // change.
  const tNetAddress address = member.address;
  Feed(1, request(NetHarness::Guid(2)), At(kStranger));
  Feed(1, request(NetHarness::Guid(1)), At(kStranger));  // the machine's own player
  EXPECT_TRUE(SameAddress(member.address, address));
  EXPECT_EQ(member.channel, kNoChannel);
  EXPECT_EQ(harness_.log(1).back(), "mHandleConnectSequenceRequest: sender address mismatch\n");
  // The request is the same as the first one; only the sender's address differs, and now a channel
  // is opened.
  Feed(1, request(NetHarness::Guid(2)), address);
  EXPECT_NE(member.channel, kNoChannel);
}

TEST_F(SessionPacketTest, AnswersNoRequestWaitsForChangeNothing) {
  const uint32_t ownId = peer(1).OwnPlayer()->id;
  // The answer is well formed, names this player's GUID and comes from the server. Had it been
  // taken, the own player's id would have become 42.
  Feed(1,
       Bytes()
           .u8(68)
           .u16(0)
           .u32(42)
           .u64(NetHarness::Guid(1))
           .u64(NetHarness::Guid(0))
           .u32(kHarnessServerId)
           .bytes,
       At(NetHarness::Port(0)));
  EXPECT_EQ(peer(1).OwnPlayer()->id, ownId);
  EXPECT_EQ(harness_.log(1).back(),
            "mHandleJoinSessionResponsePacket: no request waits for this answer\n");
}

TEST_F(SessionPacketTest, AKnownSessionsDescriptionChangesOnlyFromItsServer) {
  tNetSession& session = game(1);
  const std::vector<uint8_t> changed =
      Description("qor2", "game", kHarnessServerId, kSessionGame, {7, 7});
  Feed(1, changed, At(kStranger));
  Feed(1, changed, At(NetHarness::Port(2)));  // a member, not the host
  EXPECT_EQ(session.dataLength, 0);
  Feed(1, changed, At(NetHarness::Port(0)));
  EXPECT_EQ(session.dataLength, 2);
  EXPECT_EQ(harness_.callback(1).Count(kSessionChanged), 1);
  // The host's own record keeps its password: descriptions carry none.
  game(0).password = iString("digest");
  // The description reaches the host from its local address and is applied, 1 byte of data
  // replacing none, while the password stays.
  Feed(0, Description("qor2", "game", kHarnessServerId, kSessionGame, {8}),
       NetHarness::LocalAddress());
  EXPECT_EQ(game(0).dataLength, 1);
  EXPECT_EQ(game(0).password, iString("digest"));
  // 341 bytes of data cannot be a description.
  Feed(1, Description("qor2", "game", kHarnessServerId, kSessionGame, std::vector<uint8_t>(341, 1)),
       At(NetHarness::Port(0)));
  EXPECT_EQ(harness_.log(1).back(), "mHandleEnumerateSessionsResponsePacket: unpack Error!\n");
}

TEST_F(SessionPacketTest, AServerEntryIsKeptByItsGuid) {
  // The GUID is fixed, and only name and port vary, so a second entry must renew the first and not
  // add a server.
  auto entry = [](const std::string& name, uint16_t port) {
    return Bytes().u8(1).u16(0).str(name).u64(0x77).u32(0x7F000005).u16(port).bytes;
  };
  Feed(0, entry("alpha", 4000), At(kStranger));
  ASSERT_EQ(peer(0).Servers().size(), 1u);
  // Copied before the second entry, which renews the name and address but leaves the time of last
  // hearing as it was, although the clock has moved on by 100.
  const uint32_t heard = peer(0).Servers()[0]->lastHeard;
  harness_.clock().Advance(100);
  Feed(0, entry("beta", 4001), At(kStranger));
  ASSERT_EQ(peer(0).Servers().size(), 1u);
  const tNetServer& server = *peer(0).Servers()[0];
  EXPECT_EQ(server.name, iString("beta"));
  // The server's address is the one written in the entry, not that of the sender at kStranger.
  EXPECT_TRUE(SameAddress(server.address, UdpAddress({0x7F000005, 4001})));
  EXPECT_EQ(server.lastHeard, heard);
  std::vector<uint8_t> cut = entry("gamma", 4002);
  // Without its last byte the port is incomplete, so the entry fails to unpack and is logged as an
  // error.
  cut.pop_back();
  Feed(0, cut, At(kStranger));
  EXPECT_EQ(harness_.log(0).back(), "mHandleEnumerateServerPacket: Error!\n");
}

}  // namespace
}  // namespace net

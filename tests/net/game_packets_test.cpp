// Game packets: their bytes on the wire, what a receiver refuses, the send with its queue of
// packets the library could not take yet, and the receive.
#include "net/game_packets.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/net_result.h"
#include "net/net_state.h"
#include "tests/support/packet_net.h"

namespace net {
namespace {

using Bytes = std::vector<uint8_t>;

// The tests encode packets and compare or decode the bytes, then send and receive through a test
// library that records what it is given and answers as told. Sending and receiving depend on the
// global net state, which holds the session, the own player, the last sender and the packets
// waiting for a busy channel. The fixture therefore resets that state and installs its library
// before each test, and undoes both afterwards.
class GamePacketsTest : public ::testing::Test {
 protected:
  GamePacketsTest() {
    GetNetState() = {};
    GetNetState().gameSessionId = 3;
    GetNetState().ownPlayerId = 5;
    SetNetLibrary(&library);
  }
  ~GamePacketsTest() override {
    // Runs before the library member is destroyed, so the global pointer never outlives it.
    SetNetLibrary(nullptr);
    GetNetState() = {};
  }

  testing_support::PacketNet library;
};

TEST_F(GamePacketsTest, TheTurnTokenAndTheEnteredUnitArePinnedByteForByte) {
  // The header is the type, a 16-bit id and a 16-bit payload length, low bytes first. Here id 2 is
  // the team and 5 the length: one byte for the flag and four for the counter.
  EXPECT_EQ(EncodeGamePacket(TurnTokenPacket(2, true, 0x01020304)),
            (Bytes{46, 2, 0, 5, 0, 1, 0x04, 0x03, 0x02, 0x01}));
  EXPECT_EQ(EncodeGamePacket(TurnTokenPacket(-1, false, -2)),
            (Bytes{46, 0xFF, 0xFF, 5, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
  // The payload is 10 bytes: x, y and holder take two each and kind takes four, with y = -2 stored
  // as FE FF.
  EXPECT_EQ(EncodeGamePacket(UnitEnteredPacket(0x2005, 0x0123, -2, 0x4007, 2)),
            (Bytes{75, 0x05, 0x20, 10, 0, 0x23, 0x01, 0xFE, 0xFF, 0x07, 0x40, 2, 0, 0, 0}));
}

TEST_F(GamePacketsTest, WhatIsSentReadsBackTheSame) {
  RemotePacket packet;
  // 15 is the five header bytes plus the payload of 10. The encoded vector is a temporary, but it
  // lives until the call returns.
  ASSERT_TRUE(DecodeGamePacket(EncodeGamePacket(UnitEnteredPacket(0x2005, 300, -2, 9, 1)).data(),
                               15, packet));
  UnitEntered entered;
  ASSERT_TRUE(ReadUnitEntered(packet, entered));
  EXPECT_EQ(entered.unitId, 0x2005);
  EXPECT_EQ(entered.x, 300);
  EXPECT_EQ(entered.y, -2);
  EXPECT_EQ(entered.holderId, 9);
  EXPECT_EQ(entered.kind, 1);

  ASSERT_TRUE(
      DecodeGamePacket(EncodeGamePacket(TurnTokenPacket(4, true, 70000)).data(), 10, packet));
  TurnToken token;
  ASSERT_TRUE(ReadTurnToken(packet, token));
  EXPECT_EQ(token.team, 4);
  EXPECT_TRUE(token.fired);
  EXPECT_EQ(token.counter, 70000);
  // The packet now holds the token, so the reader has to refuse it by type.
  EXPECT_FALSE(ReadUnitEntered(packet, entered)) << "a token is no entering";
}

TEST_F(GamePacketsTest, ShortOrOverlongPacketsAreRefusedWhole) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool read;
  };
  Bytes full(kGamePacketMax, 0);
  // 0xE0 is 224 and the high byte adds 256.
  full[3] = 0xE0;  // 480
  full[4] = 0x01;
  Bytes tooLong = full;
  tooLong[3] = 0xE1;  // 481
  // The extra byte makes the data as long as the header says, so only the limit of 480 can refuse
  // it.
  tooLong.push_back(0);
  const Case cases[] = {
      {"no header", {46, 0, 0, 0}, false},
      {"empty payload", {50, 1, 0, 0, 0}, true},
      {"payload shorter than said", {46, 0, 0, 5, 0, 1, 2, 3, 4}, false},
      {"negative length", {46, 0, 0, 0xFF, 0xFF, 1}, false},
      {"480 bytes", full, true},
      {"481 bytes", tooLong, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RemotePacket packet;
    // No case uses type 99, so finding it afterwards shows that the packet was left untouched.
    packet.type = 99;
    EXPECT_EQ(DecodeGamePacket(c.bytes.data(), static_cast<int>(c.bytes.size()), packet), c.read);
    EXPECT_EQ(packet.type == 99, !c.read) << "refused packets change nothing";
  }
  RemotePacket shortToken;
  shortToken.type = kPacketTurnToken;
  // One byte short of the token's five; the entered unit below is likewise one short of its ten.
  shortToken.length = 4;
  TurnToken token;
  EXPECT_FALSE(ReadTurnToken(shortToken, token));
  RemotePacket shortEntered;
  shortEntered.type = kPacketUnitEntered;
  shortEntered.length = 9;
  UnitEntered entered;
  EXPECT_FALSE(ReadUnitEntered(shortEntered, entered));
}

TEST_F(GamePacketsTest, APacketGoesSequencedFromThisPlayerInTheGameSession) {
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 8), kTargetOthers), kNetOk);
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 9), kTargetEveryone), kNetOk);
  ASSERT_EQ(library.sent.size(), 2u);
  EXPECT_EQ(library.sent[0].kind, 0);
  EXPECT_EQ(library.sent[0].mode, kDeliverSequenced);
  EXPECT_EQ(library.sent[0].session, 3u);
  EXPECT_EQ(library.sent[0].sender, 5u);
  EXPECT_EQ(library.sent[0].receiver, -1) << "every other player";
  EXPECT_EQ(library.sent[1].receiver, 0) << "every player, the sender too";
  EXPECT_EQ(library.sent[0].bytes, EncodeGamePacket(TurnTokenPacket(1, false, 8)));
}

TEST_F(GamePacketsTest, ABusyChannelKeepsThePacketForLaterAndAnyOtherRefusalDropsIt) {
  // One answer goes to the first send, two to the second, which offers the kept packet and then
  // its own, and two to the resend.
  library.answers = {kNetChannelBusy, kNetChannelBusy, kNetChannelBusy, kNetOk, kNetOk};
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 1), kTargetOthers), kNetChannelBusy);
  // The kept one is offered first and refused again; the new one is kept behind it.
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 2), kTargetOthers), kNetChannelBusy);
  EXPECT_EQ(GetNetState().deferredPackets.size(), 2u);
  ResendDeferredPackets();
  // The three refused attempts are not in this list; it holds accepted packets only.
  ASSERT_EQ(library.sent.size(), 2u);
  EXPECT_EQ(library.sent[0].bytes, EncodeGamePacket(TurnTokenPacket(1, false, 1)))
      << "in their order";
  EXPECT_EQ(library.sent[1].bytes, EncodeGamePacket(TurnTokenPacket(1, false, 2)));
  EXPECT_TRUE(GetNetState().deferredPackets.empty());

  // Only a busy channel is worth waiting for, so this packet is not queued and the caller learns
  // of the loss from the answer alone.
  library.answers = {kNetNoSuchPlayer};
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 3), kTargetOthers), kNetNoSuchPlayer);
  EXPECT_TRUE(GetNetState().deferredPackets.empty()) << "lost without a word";

  SetNetLibrary(nullptr);
  EXPECT_EQ(SendGamePacket(TurnTokenPacket(1, false, 4), kTargetOthers), kNetNoTransport);
}

TEST_F(GamePacketsTest, TheReceiveSkipsDamagedDataAndNotesTheSender) {
  // The first entry claims nine payload bytes but has one. A single receive call must pass over it
  // and return the token behind it.
  library.incoming = {{46, 0, 0, 9, 0, 1}, EncodeGamePacket(TurnTokenPacket(3, true, 12))};
  RemotePacket packet;
  ASSERT_TRUE(ReceiveGamePacket(packet));
  EXPECT_EQ(packet.type, kPacketTurnToken);
  EXPECT_EQ(packet.id, 3);
  // The test library supplies the sender 7, which differs from the own player id 5.
  EXPECT_EQ(GetNetState().lastSender, 7u);
  EXPECT_FALSE(ReceiveGamePacket(packet)) << "nothing more waits";
}

}  // namespace
}  // namespace net

// The dispatcher and the handlers of the delivery packets, fed datagrams directly: what is
// delivered, held, acknowledged or dropped, and what is logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_result.h"
#include "tests/net/net_harness.h"
#include "tests/net/packet_bytes.h"

namespace net {
namespace {

// Builds packets byte by byte and hands them straight to the dispatcher of peer 0, which hosts the
// session, by default as if peer 1 had sent them. The effects are read from the delivery queue,
// from the switch's list of sent datagrams and from the log. The queue and the sent list keep
// growing until emptied, so tests drain or clear them between steps. Channels are put into the
// needed state by hand, without the opening exchange.
std::vector<uint8_t> Data(uint32_t serverId, uint32_t sender, std::vector<uint8_t> data,
                          uint8_t opcode = 20) {
  // The header is 13 bytes: one for the opcode, then three 32-bit numbers, the second of them left
  // 0. The data follows without a length of its own.
  return Bytes().u8(opcode).u32(serverId).u32(0).u32(sender).append(data).bytes;
}

// Wraps a whole packet, with its own opcode, for a channel. The index is the receiver's number for
// that channel, not the sender's.
std::vector<uint8_t> Sequenced(uint16_t index, uint8_t sequence,
                               const std::vector<uint8_t>& inner) {
  return Bytes().u8(23).u16(index).u8(sequence).append(inner).bytes;
}

class DispatchTest : public testing::Test {
 protected:
  DispatchTest() : harness_(2) { harness_.SetUpSession(); }

  tNetImp& net() { return harness_.peer(0); }
  tNetAddress PeerAddress() { return UdpAddress({os::kIpv4Loopback, NetHarness::Port(1)}); }
  void Feed(const std::vector<uint8_t>& bytes, const tNetAddress& from) {
    net().mHandlePacket(from, bytes.data(), static_cast<int>(bytes.size()));
  }
  void Feed(const std::vector<uint8_t>& bytes) { Feed(bytes, PeerAddress()); }
  const std::string& LastLine() { return harness_.log(0).back(); }
  // The first byte of every delivered piece of data, oldest first; the queue is emptied.
  std::vector<int> Delivered() {
    std::vector<int> firsts;
    for (;;) {
      uint32_t kind, session, receiver, sender;
      uint8_t buffer[500];
      int length = 0;
      net().mReceive(kind, session, receiver, sender, buffer, sizeof buffer, length);
      // A length of zero ends the loop, so tests that compare the result put at least one byte
      // into each packet.
      if (length == 0) {
        return firsts;
      }
      firsts.push_back(buffer[0]);
    }
  }
  // The sequence numbers of the acknowledgements sent so far, and forgets them.
  std::vector<int> Acks() {
    std::vector<int> sequences;
    for (const Datagram& datagram : harness_.network().sent) {
      // An acknowledgement is opcode 24, a 16-bit channel index and the sequence number, four
      // bytes in all.
      if (datagram.bytes.size() == 4 && datagram.bytes[0] == 24) {
        sequences.push_back(datagram.bytes[3]);
      }
    }
    harness_.network().sent.clear();
    return sequences;
  }
  // A connected channel towards peer 1 whose next expected sequence is `next`.
  tSequencedData& ConnectedChannel(uint8_t next) {
    tNetPlayer* peer = harness_.session(0).players[1];
    if (peer->channel == kNoChannel) {
      peer->channel = net().mOpenSequencedChannel();
    }
    tSequencedData& channel = *net().Channel(peer->channel);
    // The channel is reused between cases, so it is reset first and only then given the state and
    // the expected number.
    channel.mReset(*net().Pool());
    channel.state = kChannelConnected;
    channel.peerIndex = 9;
    channel.peerPlayer = peer;
    channel.receiveSeq = next;
    return channel;
  }

  NetHarness harness_;
};

TEST_F(DispatchTest, DataAndTheDispatchersRefusals) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t delivered;
    std::string line;  // the last log line, "" for none
  };
  std::vector<uint8_t> cutHeader = Data(kHarnessServerId, 2, {});
  cutHeader.pop_back();
  const Case cases[] = {
      {"opcode 0", {0}, 0, "mHandlePacket: Unhandled packet opcode\n"},
      {"opcode 2", {2, 1, 2}, 0, "mHandlePacket: Unhandled packet opcode\n"},
      {"empty data block", Data(kHarnessServerId, 2, {}), 1, ""},
      {"data", Data(kHarnessServerId, 2, {5, 6}), 1, ""},
      {"unknown session", Data(99, 2, {5}), 0,
       "mHandleData: received data for unknown remote session 99!\n"},
      {"cut header", cutHeader, 0, "mHandleData: Error unpacking packet!\n"},
      {"unknown sender", Data(kHarnessServerId, 9, {5}), 1,
       "mHandleData: Data from unknown player!\n"},
      {"501 bytes", std::vector<uint8_t>(501, 20), 0,
       "mHandlePacket: dropped a datagram of 501 bytes\n"},
      {"nothing", {}, 0, "mHandlePacket: dropped a datagram of 0 bytes\n"},
  };
  for (const Case& c : cases) {
    size_t lines = harness_.log(0).size();
    Feed(c.bytes);
    EXPECT_EQ(net().DeliveryQueue().size(), c.delivered) << c.name;
    if (c.line.empty()) {
      EXPECT_EQ(harness_.log(0).size(), lines) << c.name;
    } else {
      EXPECT_EQ(LastLine(), c.line) << c.name;
    }
    if (c.delivered != 0) {
      // What is left after the header is the data: 15 bytes fed in give a position of 2.
      EXPECT_EQ(net().DeliveryQueue().front()->mGetPosition(),
                static_cast<int32_t>(c.bytes.size()) - 13)
          << c.name;
    }
    Delivered();
    // The count must be full after refusals as well as deliveries, or a stream was lost on the
    // way.
    EXPECT_EQ(net().CountStreams(), kStreamPoolSize) << c.name;
  }
}

TEST_F(DispatchTest, DataBetweenPlayersMustComeFromThePlayerItNames) {
  tNetAddress elsewhere = UdpAddress({os::kIpv4Loopback, 5555});
  Feed(Data(kHarnessServerId, 2, {1}), elsewhere);
  EXPECT_EQ(LastLine(), "mHandleData: sender address mismatch\n");
  // Opcode 26 is checked against the sender's address just as 20 is, so its 2 is missing from the
  // result.
  Feed(Data(kHarnessServerId, 2, {2}, 26), elsewhere);
  // Server commands and lobby text are relayed by the server, from its own address.
  Feed(Data(kHarnessServerId, 2, {3}, 27), elsewhere);
  Feed(Data(kHarnessServerId, 2, {4}));
  EXPECT_EQ(Delivered(), (std::vector<int>{3, 4}));
}

TEST_F(DispatchTest, GuaranteedWrappersAreAcknowledgedEveryTimeAndNestOnlyThreeDeep) {
  std::vector<uint8_t> data = Data(kHarnessServerId, 2, {1});
  std::vector<uint8_t> once = Bytes().u8(21).u32(40).append(data).bytes;
  Feed(once);
  // The repeat is acknowledged and delivered again: this wrapper filters no duplicates, unlike the
  // sequenced one.
  Feed(once);
  EXPECT_EQ(Delivered(), (std::vector<int>{1, 1}));
  int acks = 0;
  for (const Datagram& datagram : harness_.network().sent) {
    acks += datagram.bytes == Bytes().u8(22).u32(40).bytes ? 1 : 0;
  }
  EXPECT_EQ(acks, 2);

  std::vector<uint8_t> twice =
      Bytes().u8(21).u32(41).append(Bytes().u8(21).u32(42).append(data).bytes).bytes;
  Feed(twice);
  EXPECT_EQ(Delivered().size(), 1u);
  // Two wrappers and the data make three levels, which pass. A third wrapper puts the data on a
  // fourth level, and it is not delivered.
  Feed(Bytes().u8(21).u32(43).append(twice).bytes);
  EXPECT_EQ(LastLine(), "mHandlePacket: nesting too deep\n");
  EXPECT_TRUE(Delivered().empty());
  EXPECT_EQ(net().CountStreams(), kStreamPoolSize);
}

TEST_F(DispatchTest, SequencedPacketsAreDeliveredInOrderHeldOrDropped) {
  struct Case {
    const char* name;
    uint8_t next;
    std::vector<uint8_t> sequences;
    std::vector<int> delivered;  // the sequence numbers, by the data's first byte
    std::vector<int> acks;
  };
  // Distances are counted modulo 256 from the expected number. With 250 expected, 5 is 11 ahead
  // and is held, while 26 is 32 ahead and is neither delivered nor acknowledged. With 5 expected,
  // 197 is 64 behind and is still acknowledged as a repeat, but 196 is 65 behind and gets no
  // answer.
  const Case cases[] = {
      {"ahead is held", 250, {5}, {}, {5}},
      {"in turn", 250, {250}, {250}, {250}},
      {"behind is a repeat", 250, {249}, {}, {249}},
      {"too far ahead", 250, {26}, {}, {}},
      {"arriving backwards", 0, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}},
      {"a repeat of a held one", 0, {2, 2, 0, 1}, {0, 1, 2}, {2, 2, 0, 1}},
      {"across the wrap", 254, {0, 255, 254}, {254, 255, 0}, {0, 255, 254}},
      {"a repeat from before the wrap", 5, {250, 197}, {}, {250, 197}},
      {"too far behind", 5, {196}, {}, {}},
  };
  for (const Case& c : cases) {
    tSequencedData& channel = ConnectedChannel(c.next);
    // Empties the sent list, so that only this case's acknowledgements are compared.
    Acks();
    for (uint8_t sequence : c.sequences) {
      // The sequence number doubles as the data's first byte, which makes the order of delivery
      // visible.
      Feed(Sequenced(channel.ownIndex, sequence, Data(kHarnessServerId, 2, {sequence})));
    }
    EXPECT_EQ(Delivered(), c.delivered) << c.name;
    EXPECT_EQ(Acks(), c.acks) << c.name;
    EXPECT_LE(channel.held.size(), 31u);
  }
  // A channel index beyond the array is dropped.
  Feed(Sequenced(500, 0, Data(kHarnessServerId, 2, {1})));
  EXPECT_TRUE(Delivered().empty());
}

TEST_F(DispatchTest, TheFirstPacketOfAChannelIsAcknowledgedOnceItsAnswerGaveThePeersIndex) {
  tNetPlayer* peer = harness_.session(0).players[1];
  peer->channel = net().mOpenSequencedChannel();
  tSequencedData& channel = *net().Channel(peer->channel);
  channel.state = kChannelConnecting;
  channel.peerPlayer = peer;
  Acks();
  // The inner packet, opcode 17, names our index and then the peer's, 12. It travels as sequence 0
  // of the very channel it completes, so it must be handled before the acknowledgement can be
  // addressed.
  Feed(Sequenced(channel.ownIndex, 0, Bytes().u8(17).u16(channel.ownIndex).u16(12).bytes));
  EXPECT_EQ(channel.state, kChannelConnected);
  EXPECT_EQ(channel.peerIndex, 12);
  EXPECT_EQ(Acks(), (std::vector<int>{0}));
  // The acknowledgement names the peer's channel.
  Feed(Sequenced(channel.ownIndex, 1, Data(kHarnessServerId, 2, {1})));
  ASSERT_FALSE(harness_.network().sent.empty());
  EXPECT_EQ(harness_.network().sent.back().bytes, Bytes().u8(24).u16(12).u8(1).bytes);
}

TEST_F(DispatchTest, AnAcknowledgementTakesOutOnlyThePacketItNames) {
  tSequencedData& channel = ConnectedChannel(0);
  for (int i = 0; i < 3; ++i) {
    // Even without data each packet stays in unacked under its number, 0 to 2, until its
    // acknowledgement comes.
    ASSERT_EQ(net().mSend(0, kDeliverSequenced, harness_.session(0).localId, 2, 1, nullptr, 0),
              kNetOk);
  }
  ASSERT_EQ(channel.unacked.size(), 3u);
  // Acknowledging 2 leaves 0 and 1 in place, so the numbers are not cumulative. The repeat, and
  // the one for channel index 700, then change nothing.
  Feed(Bytes().u8(24).u16(channel.ownIndex).u8(2).bytes);
  ASSERT_EQ(channel.unacked.size(), 2u);
  EXPECT_EQ(channel.unacked[0]->seq, 0);
  EXPECT_EQ(channel.unacked[1]->seq, 1);
  Feed(Bytes().u8(24).u16(channel.ownIndex).u8(2).bytes);
  Feed(Bytes().u8(24).u16(700).u8(0).bytes);
  EXPECT_EQ(channel.unacked.size(), 2u);
}

TEST_F(DispatchTest, PingAnswersSetTheRoundTripAndTheSessionsStart) {
  harness_.clock().Set(50000);
  tNetSession& session = harness_.session(0);
  tNetPlayer* peer = session.players[1];
  session.startTime = 1234;
  // The answer carries back the time of the request, 49800, and the session's age. At 50000 that
  // gives a round trip of 200 and a next ping 5000 ms later. An age of 0 leaves the start time
  // alone.
  Feed(Bytes().u8(33).u32(kHarnessServerId).u32(2).u32(49800).u32(0).bytes);
  EXPECT_EQ(session.startTime, 1234u);
  EXPECT_EQ(peer->roundTrip, 200);
  EXPECT_EQ(peer->nextPing, 55000u);
  EXPECT_EQ(peer->lastHeard, 50000u);
  Feed(Bytes().u8(33).u32(kHarnessServerId).u32(2).u32(49800).u32(10000).bytes);
  EXPECT_EQ(session.startTime, 40100u);

  // A host answers a ping with the session's age; anyone else with 0.
  harness_.network().sent.clear();
  Feed(Bytes().u8(32).u32(kHarnessServerId).u32(1).u32(777).bytes);
  ASSERT_EQ(harness_.network().sent.size(), 1u);
  EXPECT_EQ(harness_.network().sent[0].bytes,
            Bytes().u8(33).u32(kHarnessServerId).u32(1).u32(777).u32(50000 - 40100).bytes);
  session.hosting = 0;
  Feed(Bytes().u8(32).u32(kHarnessServerId).u32(1).u32(777).bytes);
  EXPECT_EQ(harness_.network().sent[1].bytes,
            Bytes().u8(33).u32(kHarnessServerId).u32(1).u32(777).u32(0).bytes);
  // This request ends before its time field, so it cannot be unpacked.
  Feed(Bytes().u8(32).u32(kHarnessServerId).u32(1).bytes);
  EXPECT_EQ(LastLine(), "mHandlePingRequest: Error unpacking packet!\n");
}

}  // namespace
}  // namespace net

// Data delivery between libraries on the in-memory switch: the send and receive operations,
// the resend schedules of guaranteed and broadcast packets, and sequenced channels with their
// handshake and window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/net_result.h"
#include "tests/net/net_harness.h"

namespace net {
namespace {

// Two or three libraries exchange datagrams over a switch in memory while the test moves the
// clock, so resend times can be checked to the millisecond. A test seats the peers with
// SetUpSession, sends, lets them work through mPump or Step, then looks at the switch's log of
// datagrams or empties a peer with ReceiveAll. Sequenced data needs an open channel, which the
// first send starts, so several tests run a few rounds before they send more. The switch's drop
// hook both records datagrams and decides which are lost.
constexpr uint8_t kGuaranteedWrapper = 21;
constexpr uint8_t kSequencedWrapper = 23;

// The datagram's opcode, and the wrapped packet's for the two wrappers.
std::pair<int, int> Opcodes(const Datagram& datagram) {
  // A missing opcode is -1. The wrapped packet starts after five bytes in a guaranteed wrapper and
  // after four in a sequenced one, so a guaranteed datagram with 16 at index 5 gives {21, 16}.
  int outer = datagram.bytes.empty() ? -1 : datagram.bytes[0];
  int inner = -1;
  if (outer == kGuaranteedWrapper && datagram.bytes.size() > 5) {
    inner = datagram.bytes[5];
  } else if (outer == kSequencedWrapper && datagram.bytes.size() > 4) {
    inner = datagram.bytes[4];
  }
  return {outer, inner};
}

// Counts over the whole log for one sending port; an inner opcode of -1 matches any wrapped
// packet, and also datagrams without a wrapper.
int CountSent(const MemorySwitch& network, uint16_t fromPort, int outer, int inner = -1) {
  int count = 0;
  for (const Datagram& datagram : network.sent) {
    auto [o, i] = Opcodes(datagram);
    count += datagram.from.port == fromPort && o == outer && (inner == -1 || i == inner) ? 1 : 0;
  }
  return count;
}

// The number goes high byte first: Message('S', 300) is 'S', 1, 44.
std::vector<uint8_t> Message(char tag, int number) {
  return {static_cast<uint8_t>(tag), static_cast<uint8_t>(number >> 8),
          static_cast<uint8_t>(number)};
}

// Every piece of data waiting at the peer, in order.
std::vector<std::vector<uint8_t>> ReceiveAll(tNetImp& peer) {
  std::vector<std::vector<uint8_t>> received;
  for (;;) {
    uint32_t kind, session, receiver, sender;
    uint8_t buffer[500];
    // Zero is also the sign that nothing waits, so a refused receive that leaves it alone ends the
    // loop instead of repeating it.
    int length = 0;
    EXPECT_EQ(peer.mReceive(kind, session, receiver, sender, buffer, sizeof buffer, length),
              kNetOk);
    if (length == 0) {
      return received;
    }
    received.emplace_back(buffer, buffer + length);
  }
}

// Sends data of kind 0 as the peer's own player. The receiver is a player id, 0 for everyone
// including the sender, or -1 for everyone else.
int Send(NetHarness& harness, int from, int mode, int32_t receiver,
         const std::vector<uint8_t>& data) {
  return harness.peer(from).mSend(0, mode, harness.session(from).localId, receiver,
                                  NetHarness::Id(from), data.data(), static_cast<int>(data.size()));
}

// Sequence numbers wrap at 256. mDistance takes the plain difference and adds 256 when it is below
// -64: from 250 to 5 is -245, so 11, while 64 to 0 stays -64 and 65 to 0 becomes 191.
// ReceiveDistance also turns anything above 191 negative, so 5 to 197 is 192 and becomes -64. Its
// results therefore run from -64 to 191.
TEST(tSequencedData, DistanceIsHowFarTheSecondLiesAhead) {
  // a, b, mDistance, ReceiveDistance
  const int cases[][4] = {{250, 5, 11, 11},   {5, 250, 245, -11}, {20, 10, -10, -10},
                          {7, 7, 0, 0},       {250, 26, 32, 32},  {0, 191, 191, 191},
                          {64, 0, -64, -64},  {65, 0, 191, 191},  {19, 243, 224, -32},
                          {5, 197, 192, -64}, {5, 196, 191, 191}};
  for (const auto& c : cases) {
    EXPECT_EQ(tSequencedData::mDistance(c[0], c[1]), c[2]) << c[0] << "," << c[1];
    EXPECT_EQ(tSequencedData::ReceiveDistance(c[0], c[1]), c[3]) << c[0] << "," << c[1];
  }
}

TEST(Delivery, AGuaranteedPacketToASilentPeerIsSentTenTimesASecondApart) {
  // The clock starts 4096 ms before the 32-bit wrap.
  NetHarness harness(2, {}, 0xFFFFF000);  // the sends cross the tick counter's wrap
  harness.SetUpSession();
  uint32_t start = harness.clock().NowMs();
  std::vector<uint32_t> sentAt;
  harness.network().drop = [&](const Datagram& datagram) {
    if (Opcodes(datagram).first == kGuaranteedWrapper) {
      // Unsigned subtraction stays right across the wrap: 0x388 minus 0xFFFFF000 is 5000.
      sentAt.push_back(harness.clock().NowMs() - start);
    }
    // Losing every datagram means no acknowledgement can ever stop the resends.
    return true;
  };
  ASSERT_EQ(Send(harness, 0, kDeliverGuaranteed, NetHarness::Id(1), Message('G', 1)), kNetOk);
  // The last send is at 9000, so this runs long enough to show that no eleventh follows at 10000.
  // Pumping before the clock moves puts the first send at 0.
  for (int ms = 0; ms <= 11000; ++ms) {
    harness.peer(0).mPump(0);
    harness.clock().Advance(1);
  }
  EXPECT_EQ(sentAt,
            (std::vector<uint32_t>{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000}));
  EXPECT_TRUE(harness.peer(0).ResendQueue().empty());
  // Giving up must return the packet's stream, or each silent peer would drain the pool.
  EXPECT_EQ(harness.peer(0).Pool()->FreeCount(), kStreamPoolSize);
}

TEST(Delivery, ABroadcastIsSentThreeTimesAQuarterSecondApart) {
  // The clock starts 256 ms before the top bit of the tick count flips, so the sends at 0 and 250
  // fall before it and the one at 500 after. A signed comparison of raw times would go wrong
  // there.
  NetHarness harness(1, {}, 0x7FFFFF00);
  std::vector<uint32_t> sentAt;
  uint32_t start = harness.clock().NowMs();
  harness.network().drop = [&](const Datagram&) {
    sentAt.push_back(harness.clock().NowMs() - start);
    return true;
  };
  // No session exists, so the packet is built by hand, with its opcode first and its destination
  // set before mTransmit.
  tNetStream* stream = harness.peer(0).PopStream();
  stream->mWrite8(uint8_t{64});
  stream->destination.kind = kAddressBroadcast;
  ASSERT_EQ(harness.peer(0).mTransmit(kDeliverPlain, stream), kNetOk);
  // Runs past 750, where a fourth send would fall.
  for (int ms = 0; ms <= 1000; ++ms) {
    harness.peer(0).mPump(0);
    harness.clock().Advance(1);
  }
  EXPECT_EQ(sentAt, (std::vector<uint32_t>{0, 250, 500}));
  EXPECT_TRUE(harness.peer(0).ResendQueue().empty());
}

TEST(Delivery, ASequencedPacketIsResentUntilItsSilentPeerTimesOut) {
  NetHarness harness(2);
  harness.SetUpSession();
  ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 0)), kNetOk);
  // Lets the handshake finish and the first packet be delivered and acknowledged, so that the
  // later count of one unacknowledged packet means the second message alone.
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  ASSERT_EQ(ReceiveAll(harness.peer(1)).size(), 1u);
  tNetPlayer* peer = harness.session(0).players[1];
  tSequencedData* channel = harness.peer(0).Channel(peer->channel);
  ASSERT_NE(channel, nullptr);
  ASSERT_EQ(channel->state, kChannelConnected);

  // Peer 1 falls silent; peer 0 goes on pumping every 10 ms.
  uint32_t silentSince = harness.clock().NowMs();
  ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 1)), kNetOk);
  while (harness.clock().NowMs() - silentSince < 12000) {
    harness.clock().Advance(10);
    harness.peer(0).mPump(0);
  }
  EXPECT_EQ(channel->unacked.size(), 1u);
  int resends = CountSent(harness.network(), NetHarness::Port(0), kSequencedWrapper, 20);
  EXPECT_GE(resends,
            12);  // the first send and one a second, beyond the ten a guaranteed packet gets
  // The peer is still being tried at 12 seconds and must be given up by 16.
  while (harness.clock().NowMs() - silentSince < 16000) {
    harness.clock().Advance(10);
    harness.peer(0).mPump(0);
  }
  EXPECT_EQ(harness.callback(0).Count(kPlayerTimedOut), 1);
  // The pointer still refers to the same channel entry, which the time-out has marked free and
  // emptied; the full stream count shows that the waiting packet went back to the pool too.
  EXPECT_EQ(channel->state, kChannelFree);
  EXPECT_TRUE(channel->unacked.empty());
  EXPECT_EQ(harness.peer(0).CountStreams(), kStreamPoolSize);
}

TEST(Delivery, TheFirstSendOpensTheChannelAndTheWindowHoldsThirtyTwo) {
  NetHarness harness(2);
  harness.SetUpSession();
  // Accepted although no channel is open: the packet is held until the handshake ends, and only
  // the request, opcode 16 in a guaranteed wrapper, goes out.
  ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 0)), kNetOk);
  harness.peer(0).mPump(0);
  ASSERT_EQ(harness.network().sent.size(), 1u);
  EXPECT_EQ(Opcodes(harness.network().sent[0]), (std::pair<int, int>{kGuaranteedWrapper, 16}));
  // While the channel is opening it holds a single packet, so a second is refused.
  EXPECT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 1)),
            kNetChannelBusy);

  harness.peer(1).mPump(0);  // answers the request
  harness.peer(0).mPump(0);  // connects and sends the first packet; peer 1 now stays silent
  tSequencedData* channel = harness.peer(0).Channel(harness.session(0).players[1]->channel);
  ASSERT_EQ(channel->state, kChannelConnected);
  ASSERT_EQ(channel->unacked.size(), 1u);
  // Messages 1 to 30 join message 0, which makes 31 unacknowledged. Message 31 fills the window at
  // 32, and message 32 is refused.
  for (int i = 1; i < 31; ++i) {
    ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', i)), kNetOk) << i;
  }
  EXPECT_EQ(channel->unacked.size(), 31u);
  EXPECT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 31)), kNetOk);
  EXPECT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 32)),
            kNetChannelBusy);

  // Once peer 1 takes them, the window opens again and all 32 arrive in order.
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  std::vector<std::vector<uint8_t>> received = ReceiveAll(harness.peer(1));
  // The refused message 32 was not kept anywhere; the caller has to offer it again, as the last
  // send does.
  ASSERT_EQ(received.size(), 32u);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(received[i], Message('S', i));
  }
  EXPECT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 32)), kNetOk);
}

TEST(Delivery, ASequencedSendToAllGoesToEveryoneOrToNoOne) {
  NetHarness harness(3);
  harness.SetUpSession();
  // Leaves the channel to player 1 half open, which is enough to block a send to all.
  ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 0)), kNetOk);
  size_t sentBefore = harness.network().sent.size();
  for (int32_t receiver : {0, -1}) {
    EXPECT_EQ(Send(harness, 0, kDeliverSequenced, receiver, Message('A', 1)), kNetChannelBusy);
  }
  harness.peer(0).mPump(0);
  // The refused sends must not have started a channel to player 2 either.
  EXPECT_EQ(harness.network().sent.size(), sentBefore + 1);  // only the channel request
  // With receiver 0 the sender would get its own copy; a refusal must not leave that behind.
  EXPECT_TRUE(harness.peer(0).DeliveryQueue().empty());

  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  EXPECT_EQ(Send(harness, 0, kDeliverSequenced, 0, Message('A', 1)), kNetOk);
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  // Peer 0 gets its own copy, peer 1 the first message and the one to all, peer 2 only the latter.
  // A higher count would mean that a refused send had reached someone.
  EXPECT_EQ(ReceiveAll(harness.peer(0)).size(), 1u);
  EXPECT_EQ(ReceiveAll(harness.peer(1)).size(), 2u);
  EXPECT_EQ(ReceiveAll(harness.peer(2)).size(), 1u);
}

TEST(Delivery, SendAndReceiveAnswers) {
  NetHarness harness(3);
  harness.SetUpSession();
  tNetImp& peer = harness.peer(0);
  uint32_t session = harness.session(0).localId;
  uint8_t data[20] = {1, 2, 3};
  struct Case {
    const char* name;
    int kind, mode;
    uint32_t session;
    int32_t receiver;
    uint32_t sender;
    int length;
    int answer;
  };
  // Each case breaks one rule and is otherwise valid, so its answer can come from that rule alone.
  const Case cases[] = {
      {"lobby text in a game", 1, 0, session, 0, 1, 3, kNetNotAllowed},
      {"kind 4", 4, 0, session, 0, 1, 3, kNetInvalidDataKind},
      {"no such session", 0, 0, session + 40, 0, 1, 3, kNetNoSession},
      {"sender not seated", 0, 0, session, 0, 9, 3, kNetNoSuchPlayer},
      {"receiver not seated", 0, 0, session, 9, 1, 3, kNetNoSuchPlayer},
      {"too long for a packet", 0, 0, session, 2, 1, 488, kNetTooLong},
      {"mode 3", 0, 3, session, 2, 1, 3, kNetFailure},
  };
  // Backs the 488-byte case, so the pointer passed always covers the stated length.
  std::vector<uint8_t> big(488);
  for (const Case& c : cases) {
    const uint8_t* bytes = c.length > 20 ? big.data() : data;
    EXPECT_EQ(peer.mSend(c.kind, c.mode, c.session, c.receiver, c.sender, bytes, c.length),
              c.answer)
        << c.name;
  }
  EXPECT_TRUE(harness.network().sent.empty());

  // Receiver -1 sends one datagram to each of the two other players and queues nothing locally.
  // Receiver 0 then adds two more, making four, plus the local copy.
  ASSERT_EQ(peer.mSend(0, kDeliverPlain, session, -1, 1, data, 3), kNetOk);
  EXPECT_EQ(CountSent(harness.network(), NetHarness::Port(0), 20), 2);
  EXPECT_TRUE(peer.DeliveryQueue().empty());
  ASSERT_EQ(peer.mSend(0, kDeliverPlain, session, 0, 1, data, 3), kNetOk);
  EXPECT_EQ(CountSent(harness.network(), NetHarness::Port(0), 20), 4);
  EXPECT_EQ(peer.DeliveryQueue().size(), 1u);  // its own copy, delivered here
  // Takes out the local copy, so the next receive meets the packet from player 2.
  ReceiveAll(peer);

  // A packet larger than the buffer stays until a buffer fits.
  ASSERT_EQ(harness.peer(1).mSend(0, kDeliverPlain, harness.session(1).localId, 1, 2, data, 20),
            kNetOk);
  // The starting values differ from the expected ones where it matters: kind starts at 9 so that
  // the 0 below proves it was written.
  uint32_t kind = 9, sessionId = 0, receiver = 0, sender = 0;
  uint8_t small[10];
  int length = -1;
  EXPECT_EQ(peer.mReceive(kind, sessionId, receiver, sender, small, sizeof small, length),
            kNetBufferTooSmall);
  uint8_t large[500];
  EXPECT_EQ(peer.mReceive(kind, sessionId, receiver, sender, large, sizeof large, length), kNetOk);
  EXPECT_EQ(length, 20);
  EXPECT_EQ(kind, 0u);
  EXPECT_EQ(sessionId, session);
  EXPECT_EQ(receiver, 1u);
  EXPECT_EQ(sender, 2u);
  EXPECT_EQ(large[2], 3);
}

TEST(Delivery, BothEndsOpeningAtOnceLoseNothing) {
  NetHarness harness(2);
  harness.SetUpSession();
  // Neither side has pumped yet, so both have a message waiting and a channel to open before
  // hearing from the other.
  ASSERT_EQ(Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', 0)), kNetOk);
  ASSERT_EQ(Send(harness, 1, kDeliverSequenced, NetHarness::Id(0), Message('S', 0)), kNetOk);
  for (int i = 0; i < 20; ++i) {
    harness.Step(10);
  }
  EXPECT_EQ(ReceiveAll(harness.peer(0)), (std::vector<std::vector<uint8_t>>{Message('S', 0)}));
  EXPECT_EQ(ReceiveAll(harness.peer(1)), (std::vector<std::vector<uint8_t>>{Message('S', 0)}));
  // A second message each way shows that the channels the crossing requests left behind still
  // work.
  for (int p = 0; p < 2; ++p) {
    ASSERT_EQ(Send(harness, p, kDeliverSequenced, NetHarness::Id(1 - p), Message('S', 1)), kNetOk);
  }
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  EXPECT_EQ(ReceiveAll(harness.peer(0)), (std::vector<std::vector<uint8_t>>{Message('S', 1)}));
  EXPECT_EQ(ReceiveAll(harness.peer(1)), (std::vector<std::vector<uint8_t>>{Message('S', 1)}));
}

TEST(Delivery, ARepeatedChannelRequestDoesNotResetTheChannel) {
  NetHarness harness(2);
  harness.SetUpSession();
  // The request's acknowledgement is lost, so the request is sent again; its copy arrives
  // after data has flowed on the channel.
  std::vector<Datagram> requests;
  harness.network().drop = [&requests](const Datagram& datagram) {
    if (Opcodes(datagram) == std::pair<int, int>{kGuaranteedWrapper, 16}) {
      requests.push_back(datagram);
    }
    // The request is recorded just above, so its first sending makes the count one, and opcode 22
    // is dropped until a resend makes it two.
    return Opcodes(datagram).first == 22 && requests.size() == 1;
  };
  std::vector<std::vector<uint8_t>> received;
  auto collect = [&] {
    for (auto& data : ReceiveAll(harness.peer(1))) {
      received.push_back(data);
    }
  };
  for (int i = 0, attempts = 0; i < 100 && attempts < 1000; ++attempts) {
    if (i == 5 && !requests.empty()) {
      // Copied before the clear, which would destroy the original.
      Datagram repeat = requests.front();
      requests.clear();
      harness.network().Send(repeat);
    }
    int answer = Send(harness, 0, kDeliverSequenced, NetHarness::Id(1), Message('S', i));
    ASSERT_TRUE(answer == kNetOk || answer == kNetChannelBusy) << answer;
    // Only an accepted message moves the number on; a busy channel gets the same one again. The
    // limit on attempts ends the loop if the channel never recovers.
    i += answer == kNetOk ? 1 : 0;
    harness.Step(10);
    collect();
  }
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
    collect();
  }
  ASSERT_EQ(received.size(), 100u);
  // A channel reset by the repeated request would show here as a lost, doubled or misplaced
  // message.
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(received[i], Message('S', i));
  }
}

// A peer that starts again on the channel index it had would be taken for one repeating its old
// request, and never answered.
TEST(Delivery, AFreedChannelRestsBeforeItIsReused) {
  NetHarness harness(2);
  harness.SetUpSession();
  tNetImp& net = harness.peer(0);
  tNetPlayer* peer = harness.session(0).players[1];
  const uint16_t first = net.mOpenSequencedChannel();
  // mFreeChannel is given the player, so the player must hold the index first.
  peer->channel = first;
  net.mFreeChannel(peer);
  EXPECT_NE(net.mOpenSequencedChannel(), first);
  // Exactly the resting time is enough. The index opened in between is still taken, so the first
  // one comes round again.
  harness.clock().Advance(kRepeatedRequestMs);
  EXPECT_EQ(net.mOpenSequencedChannel(), first);
}

}  // namespace
}  // namespace net

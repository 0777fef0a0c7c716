// The pump's timers on the virtual clock, across the tick counter's wrap: silent players time
// out after 15 s (a host hands its session over first), and players unheard of for a minute
// are forgotten. Also the host hand-over's choice of successor.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "net/net_result.h"
#include "tests/net/net_harness.h"

namespace net {
namespace {

constexpr uint32_t kNearTheWrap = 0xFFFFF000;

TEST(NetPump, ASilentPlayerTimesOutAfterFifteenSecondsOnce) {
  for (uint32_t silence : {15000u, 15001u}) {
    NetHarness harness(2, {}, kNearTheWrap);
    harness.SetUpSession(/*host=*/1);
    uint32_t start = harness.clock().NowMs();
    harness.peer(0).mPump(0);
    harness.clock().Set(start + silence);
    harness.peer(0).mPump(0);
    RecordingCallback& events = harness.callback(0);
    int expected = silence > 15000 ? 1 : 0;
    EXPECT_EQ(events.Count(kPlayerTimedOut), expected) << silence;
    if (expected == 0) {
      continue;
    }
    // The silent player was the host: the session is handed over (here, to this machine) first.
    ASSERT_GE(events.events.size(), 2u);
    EXPECT_EQ(events.events[events.events.size() - 2].code, kSessionHostChanged);
    EXPECT_EQ(events.events.back().code, kPlayerTimedOut);
    EXPECT_EQ(events.events.back().id, NetHarness::Id(1));
    EXPECT_EQ(harness.session(0).hosting, 1u);
    EXPECT_EQ(harness.peer(0).OwnPlayer()->host, 1u);
    EXPECT_EQ(harness.session(0).players.size(), 1u);
    for (int i = 0; i < 100; ++i) {
      harness.Step(250);
    }
    EXPECT_EQ(events.Count(kPlayerTimedOut), 1);
  }
}

TEST(NetPump, APumpFromInsideItsOwnCallbackReturnsAtOnce) {
  NetHarness harness(3, {}, kNearTheWrap);
  harness.SetUpSession(/*host=*/1);
  // Each callback puts a datagram in the library's way and pumps: a pump that did its work
  // would dispatch it and answer 28.
  struct Reentrant : RecordingCallback {
    tNetImp* net = nullptr;
    MemorySwitch* network = nullptr;
    std::vector<int> answers;
    void PumpInside() {
      network->Send({{os::kIpv4Loopback, 5000}, {os::kIpv4Loopback, NetHarness::Port(0)}, {2}});
      answers.push_back(net->mPump(0));
    }
    void mPlayerEvent(int code, const tPlayer& player) override {
      RecordingCallback::mPlayerEvent(code, player);
      PumpInside();
    }
    void mSessionEvent(int code, iString name, uint32_t flags, uint32_t id) override {
      RecordingCallback::mSessionEvent(code, name, flags, id);
      PumpInside();
    }
  } callback;
  callback.net = &harness.peer(0);
  callback.network = &harness.network();
  harness.peer(0).mSetCallback(&callback);
  // Peers 1 and 2 fall silent; the host (peer 1) goes first, then peer 2, each handing over.
  for (int i = 0; i < 100; ++i) {
    harness.clock().Advance(250);
    harness.peer(0).mPump(0);
  }
  EXPECT_EQ(callback.Count(kPlayerTimedOut), 2);
  EXPECT_EQ(callback.answers, std::vector<int>(callback.events.size(), kNetOk));
  EXPECT_EQ(harness.session(0).players.size(), 1u);
  harness.peer(0).mSetCallback(nullptr);
}

TEST(NetPump, ATimeOutCallbackCannotTakeTheTransportFromUnderThePump) {
  NetHarness harness(2);
  harness.SetUpSession();
  struct Releasing : RecordingCallback {
    tNetImp* net = nullptr;
    std::vector<int> answers;
    void mPlayerEvent(int code, const tPlayer& player) override {
      RecordingCallback::mPlayerEvent(code, player);
      answers.push_back(net->ReleaseTransport());
    }
  } callback;
  callback.net = &harness.peer(0);
  harness.peer(0).mSetCallback(&callback);
  harness.clock().Advance(15001);
  // The time-out comes in the first pass; the pump goes on receiving for 50 ms after it.
  EXPECT_EQ(harness.peer(0).mPump(50), kNetOk);
  EXPECT_EQ(callback.Count(kPlayerTimedOut), 1);
  EXPECT_EQ(callback.answers, (std::vector<int>{kNetNotAllowed}));
  EXPECT_NE(harness.peer(0).CurrentTransport(), nullptr);
  harness.peer(0).mSetCallback(nullptr);
  EXPECT_EQ(harness.peer(0).ReleaseTransport(), kNetOk);
}

TEST(NetPump, PlayersWhoAnswerPingsStay) {
  NetHarness harness(3, {}, kNearTheWrap);
  harness.SetUpSession();
  for (int i = 0; i < 400; ++i) {
    harness.Step(250);
  }
  for (int p = 0; p < 3; ++p) {
    EXPECT_EQ(harness.callback(p).Count(kPlayerTimedOut), 0);
    EXPECT_EQ(harness.session(p).players.size(), 3u);
    EXPECT_EQ(harness.peer(p).CountStreams(), kStreamPoolSize);
  }
  tNetPlayer* measured = harness.session(0).players[1];
  EXPECT_EQ(measured->roundTrip, 250);  // the answer comes back in the next step
}

TEST(NetPump, AStalePlayerIsDroppedAtTheMinuteCheck) {
  NetHarness harness(1, {}, kNearTheWrap);
  uint32_t start = harness.clock().NowMs();
  harness.peer(0).mPump(0);
  harness.clock().Set(start + 1000);
  tNetAddress somewhere = UdpAddress({os::kIpv4Loopback, 4000});
  tNetPlayer* ghost = harness.peer(0).mRegisterPlayer(
      harness.peer(0).mBuildNetPlayer(0, 0x77, iString("ghost"), iString(), 0, 0, somewhere));
  ASSERT_EQ(ghost->id, 2u);
  harness.clock().Set(start + 60000);
  harness.peer(0).mPump(0);
  EXPECT_EQ(harness.peer(0).Players().size(), 2u);
  harness.clock().Set(start + 120000);
  harness.peer(0).mPump(0);
  EXPECT_EQ(harness.peer(0).Players().size(), 1u);
  char expected[128];
  std::snprintf(
      expected, sizeof expected, "Dropping stale player 'ghost':2 - 0000000000000077 %08lx %08lx\n",
      static_cast<unsigned long>(start + 1000), static_cast<unsigned long>(start + 120000));
  EXPECT_EQ(harness.log(0).back(), expected);
}

TEST(HostHandOver, TheSuccessorIsTheNextIdAfterTheHost) {
  NetHarness harness(1);
  tNetImp& net = harness.peer(0);
  tNetSession session;
  auto seat = [&](uint32_t id) {
    tNetAddress address = UdpAddress({os::kIpv4Loopback, static_cast<uint16_t>(4000 + id)});
    session.players.push_back(net.mRegisterPlayer(
        net.mBuildNetPlayer(id, 0x500 + id, iString("p"), iString(), 0, 0, address)));
  };
  EXPECT_EQ(net.mHostSuccessor(&session), nullptr);
  seat(2);
  session.players[0]->host = 1;
  EXPECT_EQ(net.mHostSuccessor(&session)->id, 2u);
  seat(5);
  seat(9);
  auto setHost = [&](uint32_t id) {
    for (tNetPlayer* player : session.players) {
      player->host = player->id == id ? 1 : 0;
    }
  };
  // 7 joins between 5 and 9.
  net.mAddPlayerToSession(
      &session, net.mBuildNetPlayer(7, 0x507, iString("p"), iString(), 0, 0, tNetAddress()));
  const std::pair<uint32_t, uint32_t> cases[] = {{9, 2}, {5, 7}, {2, 5}, {7, 9}};
  for (const auto& [host, successor] : cases) {
    setHost(host);
    EXPECT_EQ(net.mHostSuccessor(&session)->id, successor) << host;
  }
}

TEST(HostHandOver, ASessionThatClosesWithItsHostIsClosedEverywhere) {
  NetHarness harness(3);
  harness.SetUpSession(/*host=*/0, kSessionGame | kSessionCloseWithHost);
  harness.peer(0).mHandOverHost(&harness.session(0), harness.peer(0).OwnPlayer());
  EXPECT_EQ(harness.callback(0).Count(kSessionClosed), 1);
  harness.PumpAll();
  // The announcements (72 with 5101) travel sequenced to both other players.
  int announcements = 0;
  for (const Datagram& datagram : harness.network().sent) {
    announcements +=
        datagram.bytes.size() > 6 && datagram.bytes[0] == 23 && datagram.bytes[4] == 72 ? 1 : 0;
  }
  EXPECT_EQ(announcements, 0);  // the channels are still being opened
  for (int i = 0; i < 5; ++i) {
    harness.Step(10);
  }
  announcements = 0;
  for (const Datagram& datagram : harness.network().sent) {
    if (datagram.bytes.size() > 6 && datagram.bytes[0] == 23 && datagram.bytes[4] == 72) {
      ++announcements;
      EXPECT_EQ(datagram.bytes[5] << 8 | datagram.bytes[6], kSessionClosed);
    }
  }
  EXPECT_EQ(announcements, 2);
}

}  // namespace
}  // namespace net

// Two libraries of a harness sending each other numbered messages, sequenced and guaranteed,
// until all arrived; what the loss soaks over every transport share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "net/net_result.h"
#include "tests/net/net_harness.h"

namespace net {

// Both peers send `sequenced` sequenced and `guaranteed` guaranteed messages to each other,
// resending whatever the library refused, until everything arrived or `pass` gives up.
class Exchange {
 public:
  Exchange(NetHarness& harness, int sequenced, int guaranteed)
      : harness_(harness), sequenced_(sequenced), guaranteed_(guaranteed) {}

  // One round: every peer sends what the library takes now, then takes what arrived.
  void Round() {
    for (int p = 0; p < 2; ++p) {
      Side& side = sides_[p];
      tNetImp& net = harness_.peer(p);
      uint32_t session = harness_.session(p).localId;
      uint32_t to = harness_.peer(1 - p).OwnPlayer()->id, from = net.OwnPlayer()->id;
      for (int burst = 0; burst < 8 && side.nextSequenced < sequenced_; ++burst) {
        std::vector<uint8_t> message = Message('S', side.nextSequenced);
        int answer = net.mSend(0, kDeliverSequenced, session, static_cast<int32_t>(to), from,
                               message.data(), 3);
        ASSERT_TRUE(answer == kNetOk || answer == kNetChannelBusy) << answer;
        if (answer != kNetOk) {
          break;
        }
        ++side.nextSequenced;
      }
      if (side.nextGuaranteed < guaranteed_) {
        std::vector<uint8_t> message = Message('G', side.nextGuaranteed);
        if (net.mSend(0, kDeliverGuaranteed, session, static_cast<int32_t>(to), from,
                      message.data(), 3) == kNetOk) {
          ++side.nextGuaranteed;
        }
      }
      Collect(p);
    }
  }

  bool Done() const {
    for (const Side& side : sides_) {
      if (static_cast<int>(side.sequencedIn.size()) < sequenced_ ||
          static_cast<int>(side.guaranteedIn.size()) < guaranteed_) {
        return false;
      }
    }
    return true;
  }

  void Check() const {
    for (const Side& side : sides_) {
      ASSERT_EQ(static_cast<int>(side.sequencedIn.size()), sequenced_);
      for (int i = 0; i < sequenced_; ++i) {
        ASSERT_EQ(side.sequencedIn[i], i) << "out of order or repeated";
      }
      EXPECT_EQ(static_cast<int>(side.guaranteedIn.size()), guaranteed_);
    }
  }

  void Collect(int p) {
    Side& side = sides_[p];
    for (;;) {
      uint32_t kind, session, receiver, sender;
      uint8_t buffer[500];
      int length = 0;
      ASSERT_EQ(
          harness_.peer(p).mReceive(kind, session, receiver, sender, buffer, sizeof buffer, length),
          kNetOk);
      if (length == 0) {
        return;
      }
      ASSERT_EQ(length, 3);
      int number = buffer[1] << 8 | buffer[2];
      if (buffer[0] == 'S') {
        side.sequencedIn.push_back(number);
      } else {
        side.guaranteedIn.insert(number);
      }
    }
  }

 private:
  static std::vector<uint8_t> Message(char tag, int number) {
    return {static_cast<uint8_t>(tag), static_cast<uint8_t>(number >> 8),
            static_cast<uint8_t>(number)};
  }

  struct Side {
    int nextSequenced = 0;
    int nextGuaranteed = 0;
    std::vector<int> sequencedIn;
    std::set<int> guaranteedIn;
  };
  NetHarness& harness_;
  int sequenced_;
  int guaranteed_;
  Side sides_[2];
};

// Peer 0 creates a game and peer 1 finds and joins it, on the real clock; returns once both
// list both players (a fatal failure otherwise). The enumeration is a plain broadcast, which a
// damaged line may lose: it is asked again until heard; the player lists follow the join as
// guaranteed packets, resent when the line loses them.
inline void MeetInOneGame(NetHarness& harness) {
  const uint8_t description[] = {1, 2, 3};
  ASSERT_EQ(harness.peer(0).mCreateGame(iString("game"), 0, iString(), 6, description, 3), kNetOk);
  std::vector<tSession> found;
  for (int attempt = 0; attempt < 10 && found.empty(); ++attempt) {
    ASSERT_EQ(harness.peer(1).mEnumerateGames(0, &found, 1), kNetOk);
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, iString("game"));
  ASSERT_EQ(harness.peer(1).mJoinGame(found[0].id, 0, iString()), kNetOk);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((harness.session(0).players.size() < 2 || harness.session(1).players.size() < 2) &&
         std::chrono::steady_clock::now() < deadline) {
    harness.PumpAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(harness.session(0).players.size(), 2u);
  ASSERT_EQ(harness.session(1).players.size(), 2u);
}

// Runs rounds on the real clock, pumping both libraries, until everything arrived or the time is
// up; the caller checks.
inline void RunInRealTime(Exchange& exchange, NetHarness& harness,
                          std::chrono::seconds limit = std::chrono::seconds(60)) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!exchange.Done() && std::chrono::steady_clock::now() < deadline) {
    exchange.Round();
    harness.PumpAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace net

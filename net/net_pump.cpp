// The pump that drives the library: receive and dispatch, resend, ping the players of the own
// sessions, time out the silent ones, and forget players not heard of for a minute.
//
// Ping request (opcode 32): u32 session's server id, u32 pinged player's id, u32 sender's time.
#include <vector>

#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "net/player_guid.h"
#include "os/ticks.h"

namespace net {
namespace {

constexpr uint32_t kPingPassMs = 250;
constexpr uint32_t kPingUnansweredMs = 1000;
constexpr uint32_t kStaleCheckMs = 60000;
constexpr uint32_t kStaleMs = 60000;
// A pass takes at most this many datagrams, so that a flood cannot keep the pump from
// returning; the rest wait for the next pass.
constexpr int kMaxDatagramsPerPass = 2 * kTransportPoolSize;

// Marks the library pumping, and busy, for the life of the object.
class PumpScope {
 public:
  PumpScope(bool& pumping, int& busy) : pumping_(pumping), busy_(busy) {
    pumping_ = true;
    ++busy_;
  }
  ~PumpScope() {
    pumping_ = false;
    --busy_;
  }
  PumpScope(const PumpScope&) = delete;
  PumpScope& operator=(const PumpScope&) = delete;

 private:
  bool& pumping_;
  int& busy_;
};

}  // namespace

void tNetImp::DrainTransport(int& answer) {
  uint8_t buffer[kNetStreamCapacity];
  for (int taken = 0; taken < kMaxDatagramsPerPass; ++taken) {
    int length = 0;
    tNetAddress sender;
    int received = transport_->mReceive(buffer, sizeof buffer, length, sender);
    if (received != kNetOk) {
      NotifyStatus(received);
    } else if (length > 0) {
      mHandlePacket(sender, buffer, length);
      answer = kNetDispatched;
    } else {
      return;
    }
  }
}

void tNetImp::PingPass(uint32_t now) {
  nextPingTime_ = now + kPingPassMs;
  for (auto& session : ownSessions_) {
    std::vector<tNetPlayer*> players = session->players;
    for (tNetPlayer* player : players) {
      if (player->local != 0) {
        continue;
      }
      tNetStream* ping = TimeBefore(player->nextPing, now) ? pool_->mPop() : nullptr;
      if (ping != nullptr) {
        player->nextPing = now + kPingUnansweredMs;
        ping->mWrite8(kOpPingRequest)
            .mWrite32(session->serverId)
            .mWrite32(player->id)
            .mWrite32(now);
        ping->destination = player->address;
        mTransmit(kDeliverPlain, ping);
      }
      if (Elapsed(now, player->lastHeard) > kPlayerTimeOutMs) {
        if (player->host != 0) {
          mHandOverHost(session.get(), player);
        }
        // Removing may delete the session; the scan of this pass ends here in any case.
        mRemovePlayerFromSession(session.get(), player, kPlayerTimedOut);
        return;
      }
    }
  }
}

void tNetImp::StaleCheck(uint32_t now) {
  nextStaleCheck_ = now + kStaleCheckMs;
  for (;;) {
    tNetPlayer* stale = nullptr;
    for (auto& player : players_) {
      if (player.get() != ownPlayer_ && Elapsed(now, player->lastHeard) > kStaleMs) {
        stale = player.get();
        break;
      }
    }
    if (stale == nullptr) {
      return;
    }
    log_.Log("Dropping stale player '%s':%d - %s %08lx %08lx\n", stale->name.DisplaySafe().c_str(),
             static_cast<int>(stale->id), FormatGuid(stale->guid).c_str(),
             static_cast<unsigned long>(stale->lastHeard), static_cast<unsigned long>(now));
    mDeletePlayer(stale);
  }
}

bool tNetImp::PumpUntil(const std::function<bool()>& done) {
  uint32_t start = os::TickMs();
  while (!done()) {
    if (Elapsed(os::TickMs(), start) >= kRequestWaitMs) {
      return false;
    }
    mPump(0);
    idle_();
  }
  return true;
}

int tNetImp::mPump(int waitMs) {
  uint32_t deadline = os::TickMs() + static_cast<uint32_t>(waitMs > 0 ? waitMs : 0);
  if (ownPlayer_ != nullptr && !(ownPlayer_->name == setPlayerName_)) {
    log_.Log("Name != set name %s %s\n", setPlayerName_.DisplaySafe().c_str(),
             ownPlayer_->name.DisplaySafe().c_str());
  }
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  if (mode_ == 0 && applicationName_.IsEmpty()) {
    return kNetNoApplicationName;
  }
  // A pump from inside a callback of this pump would walk and change the lists the outer pass
  // is walking; it returns at once instead.
  if (pumping_) {
    return kNetOk;
  }
  PumpScope scope(pumping_, busy_);
  int answer = kNetOk;
  for (;;) {
    uint32_t now = os::TickMs();
    DrainTransport(answer);
    mServeResendQueue(resend_);
    for (size_t i = 0; i < channels_.size(); ++i) {
      if (channels_[i]->state == kChannelConnected) {
        mServeResendQueue(channels_[i]->unacked);
      }
    }
    if (TimeReached(now, nextPingTime_)) {
      PingPass(now);
    }
    if (TimeReached(now, nextStaleCheck_)) {
      StaleCheck(now);
    }
    if (busy_ == 1) {
      CheckStreams();  // only when no operation outside the pump holds a stream
    }
    if (TimeReached(os::TickMs(), deadline)) {
      return answer;
    }
    idle_();
  }
}

}  // namespace net

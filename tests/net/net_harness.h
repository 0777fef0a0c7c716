// Several network libraries in one test on a virtual clock, joined by an in-memory switch, each
// with the same game session already set up (the first peer hosts it). Peer i's player has id
// i + 1 and its transport port 1000 + i.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/netimp.h"
#include "os/ticks.h"
#include "tests/net/memory_switch.h"

namespace net {

// Records what the library tells the game.
class RecordingCallback : public tNetCallback {
 public:
  struct Event {
    int code;
    uint32_t id;  // the player's id, or the session's local id
  };
  void mPlayerEvent(int code, const tPlayer& player) override {
    events.push_back({code, player.id});
  }
  void mSessionEvent(int code, iString, uint32_t, uint32_t sessionId) override {
    events.push_back({code, sessionId});
  }
  int mStatus(int code) override {
    events.push_back({code, 0});
    return 0;
  }
  int Count(int code) const {
    int count = 0;
    for (const Event& event : events) {
      count += event.code == code ? 1 : 0;
    }
    return count;
  }
  std::vector<Event> events;
};

constexpr uint32_t kHarnessServerId = 7;

class NetHarness {
 public:
  // Makes peer i's transport.
  using TransportMaker = std::function<std::unique_ptr<tNetTransport>(int peer)>;

  // Peers on the in-memory switch, on a virtual clock.
  NetHarness(int peers, SwitchFaults faults = {}, uint32_t startMs = 0) : network_(faults) {
    clock_.emplace(startMs);
    Init(peers, [this](int i) { return std::make_unique<SwitchTransport>(network_, Port(i)); });
  }
  // Peers on transports of the test's making, on the real clock.
  NetHarness(int peers, const char* transportName, TransportMaker maker)
      : transportName_(transportName) {
    Init(peers, std::move(maker));
  }

  static uint16_t Port(int i) { return static_cast<uint16_t>(1000 + i); }
  static uint64_t Guid(int i) { return 0x1000 + static_cast<uint64_t>(i); }
  static uint32_t Id(int i) { return static_cast<uint32_t>(i + 1); }

  // The game session on every peer, with every peer seated; peer `host` hosts it.
  void SetUpSession(int host = 0, uint32_t flags = kSessionGame) {
    for (size_t p = 0; p < peers_.size(); ++p) {
      tNetImp& peer = *peers_[p];
      auto session = std::make_unique<tNetSession>();
      session->name = iString("game");
      session->applicationName = iString("qor2");
      session->applicationValue = 1;
      session->serverId = kHarnessServerId;
      session->localId = peer.mNextFreeSessionId();
      session->flags = flags;
      session->maxPlayers = 6;
      session->hostGuid = Guid(host);
      session->hosting = static_cast<int>(p) == host ? 1 : 0;
      session->address =
          session->hosting != 0 ? LocalAddress() : addresses_[static_cast<size_t>(host)];
      tNetSession* raw = session.get();
      peer.OwnSessions().push_back(std::move(session));
      peer.SetCurrentGameSession(raw);
      for (size_t q = 0; q < peers_.size(); ++q) {
        tNetAddress address = p == q ? LocalAddress() : addresses_[q];
        auto player = peer.mBuildNetPlayer(Id(static_cast<int>(q)), Guid(static_cast<int>(q)),
                                           iString(("peer" + std::to_string(q)).c_str()), iString(),
                                           0, 0, address);
        player->host = static_cast<int>(q) == host ? 1 : 0;
        peer.mAddPlayerToSession(raw, std::move(player));
      }
    }
  }

  static tNetAddress LocalAddress() {
    tNetAddress address;
    address.kind = kAddressLocal;
    return address;
  }

  tNetImp& peer(int i) { return *peers_[static_cast<size_t>(i)]; }
  tNetSession& session(int i) { return *peer(i).CurrentGameSession(); }
  RecordingCallback& callback(int i) { return *callbacks_[static_cast<size_t>(i)]; }
  std::vector<std::string>& log(int i) { return logs_[static_cast<size_t>(i)]; }
  os::VirtualClock& clock() { return clock_->clock(); }
  MemorySwitch& network() { return network_; }
  // Each peer's answer to selecting its transport.
  const std::vector<int>& started() const { return started_; }

  // While a peer waits inside an operation, the other peers run beside it: each pass of the
  // wait moves the clock on a millisecond (on the real clock: sleeps one) and pumps them.
  void RunPeersWhileWaiting() {
    for (size_t p = 0; p < peers_.size(); ++p) {
      peers_[p]->SetIdleHook([this, p] {
        if (clock_) {
          clock().Advance(1);
        } else {
          os::SleepMs(1);
        }
        for (size_t q = 0; q < peers_.size(); ++q) {
          if (q != p) {
            peers_[q]->mPump(0);
          }
        }
      });
    }
  }
  // Every line every peer logged.
  std::vector<std::string> AllLogLines() const {
    std::vector<std::string> lines;
    for (const auto& log : logs_) {
      lines.insert(lines.end(), log.begin(), log.end());
    }
    return lines;
  }

  void PumpAll() {
    for (auto& peer : peers_) {
      peer->mPump(0);
    }
  }
  // Moves the virtual clock on, then pumps every peer.
  void Step(uint32_t ms) {
    clock().Advance(ms);
    PumpAll();
  }

 private:
  void Init(int peers, TransportMaker maker) {
    for (int i = 0; i < peers; ++i) {
      NetConfig config;
      config.loopbackOnly = true;
      config.guidSeed = static_cast<uint32_t>(i + 1);
      logs_.emplace_back();
      auto peer = std::make_unique<tNetImp>(
          config, [this, i](const char* line) { logs_[i].emplace_back(line); });
      callbacks_.push_back(std::make_unique<RecordingCallback>());
      peer->SetTransportFactory([maker, i](const NetConfig&, tNetLog&) {
        std::vector<std::unique_ptr<tNetTransport>> transports;
        transports.push_back(maker(i));
        return transports;
      });
      peer->mSetCallback(callbacks_.back().get());
      peer->mStartup();
      peer->OwnPlayer()->guid = Guid(i);
      peer->mSetGameName(iString("qor2"), 1);
      peer->mSetPlayerName(iString(("peer" + std::to_string(i)).c_str()), iString());
      started_.push_back(peer->SelectTransport(iString(transportName_)));
      tNetTransport* transport = peer->CurrentTransport();
      addresses_.push_back(transport != nullptr ? transport->mGetLocalAddress() : tNetAddress());
      peers_.push_back(std::move(peer));
    }
  }

  std::optional<os::ScopedVirtualClock> clock_;
  const char* transportName_ = "IP";
  MemorySwitch network_;
  std::vector<int> started_;
  std::vector<tNetAddress> addresses_;
  std::vector<std::vector<std::string>> logs_;
  std::vector<std::unique_ptr<RecordingCallback>> callbacks_;
  std::vector<std::unique_ptr<tNetImp>> peers_;
};

}  // namespace net

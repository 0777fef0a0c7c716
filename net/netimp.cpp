// The library object's life: construction with the player GUID, start-up and tear-down, the
// setters, the choice of transport, and the one global instance.
#include "net/netimp.h"

#include <cassert>
#include <memory>

#include "net/ip_transport.h"
#include "net/ipx_transport.h"
#include "net/modem_transport.h"
#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_state.h"
#include "net/player_guid.h"
#include "net/serial_transport.h"
#include "os/ticks.h"

namespace net {
namespace {

// The line transports come first, then the network ones.
std::vector<std::unique_ptr<tNetTransport>> DefaultTransports(const NetConfig& config,
                                                              tNetLog& log) {
  // mStartup calls this through transportFactory_ and keeps only the transports whose mInitialise
  // succeeds.
  std::vector<std::unique_ptr<tNetTransport>> transports;
  transports.push_back(std::make_unique<tSerialTransport>(config, log));
  transports.push_back(std::make_unique<tModemTransport>(config, log));
  transports.push_back(std::make_unique<tIPTransport>(config, log));
  transports.push_back(std::make_unique<tIPXTransport>(config, log));
  return transports;
}

// The static is created on first use, and the reference lets callers fill or reset the one
// instance.
std::unique_ptr<tNetImp>& GlobalNet() {
  static std::unique_ptr<tNetImp> instance;
  return instance;
}

}  // namespace

// Only settings are made here; the pool, the own player and the transports come with mStartup.
tNetImp::tNetImp(NetConfig config, NetLogSink logSink)
    : config_(std::move(config)),
      transportFactory_(DefaultTransports),
      idle_([] { os::SleepMs(1); }) {
  log_.SetSink(std::move(logSink));
  serverAddress_.kind = kAddressServer;
  guid_ = MakePlayerGuid(config_.guidSeed.value_or(DefaultGuidSeed()), MachineGuidLowHalf(), log_);
}

tNetImp::~tNetImp() {
  // mDestroyAll backs out while the library is busy, so the count is zeroed first to let the
  // tear-down run.
  busy_ = 0;
  mDestroyAll();
}

int tNetImp::mStartup() {
  // Starting again tears everything down first, which must not happen under the pump's walk.
  if (Busy()) {
    return kNetNotAllowed;
  }
  if (ownPlayer_ != nullptr) {
    // A second start-up without a tear-down would leave two own players and two of each
    // transport; begin from nothing instead.
    mDestroyAll();
  }
  try {
    if (!pool_) {
      pool_ = std::make_unique<StreamPool>();
      minimumFreeStreams_ = kMinimumFreeStreams;
    }
    // Marks both replies as received, so no request counts as outstanding.
    replyReceived_ = true;
    replyResult_ = kNetNoReplyYet;
    leaveReplyReceived_ = true;
    nextPlayerId_ = 0;
    nextSessionId_ = 0;
    tNetAddress local;
    local.kind = kAddressLocal;
    // Not added to players_, so the look-ups do not find it.
    nullPlayer_ = mBuildNetPlayer(0, 0, iString("fNullPlayer"), iString(), 0, 0, local);
    auto own = mBuildNetPlayer(0, guid_, iString("fPlayer"), iString(), 0, 0, local);
    own->local = 1;
    // The counter is 0 and players_ is empty, so the own player gets id 1.
    own->id = mNextFreePlayerId();
    ownPlayer_ = own.get();
    players_.push_back(std::move(own));
    applicationName_ = iString();
    transport_ = nullptr;
    ipFlag_ = false;
    currentGame_ = nullptr;
    currentLocation_ = nullptr;
    serverPlayer_ = nullptr;
    nextGuaranteedId_ = 1;
    // The counter is raised before use, so the first local session id handed out is 2.
    nextSessionId_ = 1;
    // The first ping pass and stale check are due at once (0 would not be, past 2^31 ms).
    nextPingTime_ = os::TickMs();
    nextStaleCheck_ = nextPingTime_;
    for (auto& transport : transportFactory_(config_, log_)) {
      // A transport that fails to initialise is left out, and start-up still succeeds.
      if (transport->mInitialise() == kNetOk) {
        transports_.Add(std::move(transport));
      }
    }
  } catch (const NetError&) {
    log_.Log("mStartup: Caught an exception\n");
    return kNetException;
  }
  return kNetOk;
}

// Order matters: streams go back to the pool before their holders are cleared and the pool is
// freed, and transport_ is nulled before the list that owns the transport is emptied. The
// callback, the names and guid_ survive.
int tNetImp::mDestroyAll() {
  if (Busy()) {
    return kNetNotAllowed;
  }
  ownSessions_.clear();
  foundSessions_.clear();
  servers_.clear();
  players_.clear();
  ownPlayer_ = nullptr;
  serverPlayer_ = nullptr;
  currentGame_ = nullptr;
  currentLocation_ = nullptr;
  if (pool_) {
    for (tNetStream* stream : delivery_) {
      pool_->mPush(stream);
    }
    for (tNetStream* stream : resend_) {
      pool_->mPush(stream);
    }
    for (auto& channel : channels_) {
      channel->ReleaseStreams(*pool_);
    }
  }
  delivery_.clear();
  resend_.clear();
  channels_.clear();
  nullPlayer_.reset();
  transport_ = nullptr;
  ipFlag_ = false;
  transports_.Clear();
  pool_.reset();
  return kNetOk;
}

int tNetImp::mSetCallback(tNetCallback* callback) {
  // A null callback turns the events off, and NotifyStatus then answers 0.
  callback_ = callback;
  return kNetOk;
}

// mStartup empties this name, so set it afterwards. While mode_ is 0, selecting a transport,
// connecting and pumping are all refused without it.
int tNetImp::mSetGameName(const iString& name, uint32_t value) {
  applicationName_ = name;
  applicationValue_ = value;
  return kNetOk;
}

int tNetImp::mSetPlayerName(const iString& name, const iString& password) {
  // Kept apart from the own player's name, which mRegisterPlayer can overwrite; mPump logs when
  // the two differ.
  setPlayerName_ = name;
  log_.Log("Setting name to %s\n", name.DisplaySafe().c_str());
  if (ownPlayer_ != nullptr) {
    ownPlayer_->name = name;
  }
  password_ = password;
  return kNetOk;
}

// Only a flag of 0 is accepted. The own player then gets back the GUID made at construction.
int tNetImp::mLeaveServerMode(int flag) {
  if (flag != 0) {
    return kNetNotAllowed;
  }
  mode_ = 0;
  if (ownPlayer_ != nullptr) {
    ownPlayer_->guid = guid_;
  }
  return kNetOk;
}

int tNetImp::SelectTransport(const iString& name) {
  if (transport_ != nullptr) {
    return kNetTransportSelection;
  }
  if (mode_ == 0 && applicationName_.IsEmpty()) {
    return kNetNoApplicationName;
  }
  tNetTransport* transport = transports_.Find(name);
  if (transport == nullptr) {
    return kNetUnknownTransport;
  }
  // transport_ is set only after a successful start, so a failure leaves the choice open for
  // another try.
  int started = transport->mStartup();
  if (started != kNetOk) {
    return started;
  }
  transport_ = transport;
  // mConnect reads this flag to decide whether its first argument names a server or is passed
  // straight to the transport.
  ipFlag_ = name == iString("IP");
  return kNetOk;
}

int tNetImp::ReleaseTransport() {
  // The pump calls through the transport after its callbacks return.
  if (Busy()) {
    return kNetNotAllowed;
  }
  if (transport_ == nullptr) {
    return kNetTransportSelection;
  }
  // The transport is let go whatever mShutdown answers; the result is only passed on.
  int answer = transport_->mShutdown();
  transport_ = nullptr;
  ipFlag_ = false;
  return answer;
}

// An index past the end gives null, so callers must check.
tSequencedData* tNetImp::Channel(uint16_t index) const {
  return index < channels_.size() ? channels_[index].get() : nullptr;
}

// Adds up the free streams and those in the delivery list, the resend list and the channels. A
// stream held by a running operation is in none of them, so the sum is full only between
// operations.
int tNetImp::CountStreams() const {
  if (!pool_) {
    return 0;
  }
  int count = pool_->FreeCount() + static_cast<int>(delivery_.size() + resend_.size());
  for (const auto& channel : channels_) {
    count += channel->StreamCount();
  }
  return count;
}

void tNetImp::CheckStreams() const {
  assert((!pool_ || CountStreams() == kStreamPoolSize) && "network stream lost or counted twice");
}

// Throws instead of answering null, so callers need no check but must be ready for NetError.
// PingPass pops from the pool directly, as it can simply skip a ping.
tNetStream* tNetImp::PopStream() {
  tNetStream* stream = pool_ ? pool_->mPop() : nullptr;
  if (stream == nullptr) {
    throw NetError("no free stream");
  }
  return stream;
}

// The raised count makes calls from inside the callback, such as mConnect or mDestroyAll, answer
// kNetNotAllowed instead of changing lists in use. It is a count, not a flag, because callbacks
// also run inside the pump.
void tNetImp::NotifyPlayer(int code, const tNetPlayer& player) {
  if (callback_ != nullptr) {
    ++busy_;
    callback_->mPlayerEvent(code, player.Description());
    --busy_;
  }
}

void tNetImp::NotifySession(int code, const tNetSession& session) {
  if (callback_ != nullptr) {
    ++busy_;
    callback_->mSessionEvent(code, session.name, session.flags, session.localId);
    --busy_;
  }
}

int tNetImp::NotifyStatus(int code) {
  int answer = 0;
  if (callback_ != nullptr) {
    ++busy_;
    answer = callback_->mStatus(code);
    --busy_;
  }
  return answer;
}

// Throws NetError while an instance exists; DestroyGlobalNet must come first.
tNetImp& CreateGlobalNet() {
  if (GlobalNet()) {
    throw NetError("a second network library was refused");
  }
  GlobalNet() = std::make_unique<tNetImp>();
  SetNetLibrary(GlobalNet().get());
  return *GlobalNet();
}

void DestroyGlobalNet() {
  // The shared pointer is withdrawn before the object is freed, and only if it still points to
  // this instance.
  if (NetLibrary() == GlobalNet().get()) {
    SetNetLibrary(nullptr);
  }
  GlobalNet().reset();
}

tNetImp* theNet() { return GlobalNet().get(); }

int SelectNetTransport(const iString& name) {
  return theNet() != nullptr ? theNet()->SelectTransport(name) : kNetNoTransport;
}

// Without a library this gives the same code as a release with no transport selected.
int ReleaseNetTransport() {
  return theNet() != nullptr ? theNet()->ReleaseTransport() : kNetTransportSelection;
}

}  // namespace net

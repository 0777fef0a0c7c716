// Moving packets: the application's send and receive, the one routine every packet leaves
// through, and the resend queue of guaranteed packets and broadcasts.
//
// Data header written by mSend: u8 opcode (20, 25, 26, 27 for kinds 0 to 3), u32 the session's
// server id, u32 receiver code (a player id, 0 all, 0xFFFFFFFF all but the sender), u32 sender
// id, then the data. Guaranteed wrapper: u8 21, u32 id, the packet.
#include <vector>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {
namespace {

constexpr int kDataHeaderSize = 13;
constexpr int kGuaranteedHeaderSize = 5;
constexpr int kGuaranteedSends = 11;  // ten sends, then dropped
constexpr int kBroadcastSends = 4;    // three sends
constexpr uint32_t kResendMs = 1000;
constexpr uint32_t kBroadcastResendMs = 250;
constexpr uint8_t kDataOpcodes[] = {kOpData, kOpLobbyText, kOpText, kOpServerCommand};

}  // namespace

bool tNetImp::IsLocal(const tNetAddress& address) const {
  return address.kind == kAddressLocal || (address.kind == kAddressServer && mode_ == 0);
}

int tNetImp::mSend(int kind, int mode, uint32_t sessionId, int32_t receiver, uint32_t sender,
                   const uint8_t* data, int length) {
  if (transport_ == nullptr) {
    return kNetNoTransport;
  }
  tNetSession* session = mFindSessionById(sessionId);
  if (session == nullptr) {
    return kNetNoSession;
  }
  if (kind < 0 || kind > 3) {
    return kNetInvalidDataKind;
  }
  if (kind == 1 && (session->flags & kSessionLocation) == 0) {
    return kNetNotAllowed;
  }
  if (pool_->FreeCount() < minimumFreeStreams_) {
    return kNetLowOnResources;
  }
  if (mFindPlayerInSession(session, sender) == nullptr) {
    return kNetNoSuchPlayer;
  }
  if (length < 0 || length > kNetStreamCapacity - kDataHeaderSize ||
      (length > 0 && data == nullptr)) {
    return kNetTooLong;
  }
  bool toServer = kind == 1 || kind == 3;
  if (!toServer && (mode < kDeliverPlain || mode > kDeliverSequenced)) {
    return kNetFailure;
  }

  // Everyone the data goes to, checked before anything is sent.
  std::vector<tNetPlayer*> targets;
  if (!toServer) {
    if (receiver == 0 || receiver == -1) {
      for (tNetPlayer* player : session->players) {
        if (receiver == 0 || player->id != sender) {
          targets.push_back(player);
        }
      }
      // A sequenced send to several players goes to all of them or to none: a refused one is
      // sent again to every receiver later, and a receiver that took the first copy would apply
      // it twice.
      if (mode == kDeliverSequenced) {
        for (const tNetPlayer* player : targets) {
          if (!CanSeqSend(*player)) {
            return kNetChannelBusy;
          }
        }
      }
    } else {
      tNetPlayer* player = mFindPlayerInSession(session, static_cast<uint32_t>(receiver));
      if (player == nullptr) {
        return kNetNoSuchPlayer;
      }
      targets.push_back(player);
    }
  }

  auto build = [&](tNetStream* stream) {
    stream->mWrite8(kDataOpcodes[kind])
        .mWrite32(session->serverId)
        .mWrite32(receiver)
        .mWrite32(sender);
    stream->mWriteBytes(data, length);
    stream->routing.localSessionId = session->localId;
    stream->routing.senderId = sender;
  };
  try {
    if (toServer) {
      tNetStream* stream = PopStream();
      build(stream);
      stream->destination = serverAddress_;
      stream->routing.receiverId = 0;
      return mTransmit(kDeliverSequenced, stream);
    }
    int answer = kNetOk;
    for (tNetPlayer* player : targets) {
      tNetStream* stream = PopStream();
      build(stream);
      stream->destination = player->address;
      stream->routing.receiverId = player->id;
      int sent = mTransmit(mode, stream);
      if (sent != kNetOk) {
        answer = sent;
      }
    }
    return answer;
  } catch (const NetError&) {
    log_.Log("mSend: low on resources.\n");
    return kNetLowOnResources;
  }
}

int tNetImp::mReceive(uint32_t& kind, uint32_t& sessionId, uint32_t& receiver, uint32_t& sender,
                      uint8_t* buffer, int size, int& length) {
  mPump(0);
  length = 0;
  if (delivery_.empty()) {
    return kNetOk;
  }
  tNetStream* stream = delivery_.front();
  if (stream->mGetPosition() > size) {
    return kNetBufferTooSmall;
  }
  delivery_.pop_front();
  kind = stream->routing.dataKind;
  sessionId = stream->routing.localSessionId;
  receiver = stream->routing.receiverId;
  sender = stream->routing.senderId;
  length = stream->mGetPosition();
  std::copy(stream->mGetBuffer(), stream->mGetBuffer() + length, buffer);
  pool_->mPush(stream);
  return kNetOk;
}

int tNetImp::mTransmit(int mode, tNetStream* stream) {
  // Whatever happens below, the stream goes back to the pool unless a queue keeps it.
  auto giveBack = [this, stream](int answer) {
    pool_->mPush(stream);
    return answer;
  };
  if (stream->destination.kind == kAddressUnresolved) {
    tNetPlayer* player = mFindPlayerInSession(mFindSessionById(stream->routing.localSessionId),
                                              stream->routing.receiverId);
    if (player == nullptr) {
      log_.Log("mTransmit: invalid player!\n");
      return giveBack(kNetNoSuchPlayer);
    }
    stream->destination = player->address;
  }
  if (IsLocal(stream->destination)) {
    mHandlePacket(stream->destination, stream->mGetBuffer(), stream->mGetPosition());
    return giveBack(kNetOk);
  }
  if (transport_ == nullptr) {
    return giveBack(kNetNoTransport);
  }
  uint32_t now = os::TickMs();
  switch (mode) {
    case kDeliverPlain:
      if (stream->destination.kind == kAddressBroadcast) {
        stream->routing.guaranteedId = 0;
        stream->queueKind = kQueueNone;
        stream->sendsLeft = kBroadcastSends;
        stream->nextSend =
            now;  // due at the next service; 0 would wait once the counter passes 2^31
        resend_.push_back(stream);
        return kNetOk;
      }
      transport_->mTransmit(stream->destination, stream->mGetBuffer(), stream->mGetPosition());
      return giveBack(kNetOk);
    case kDeliverGuaranteed: {
      if (stream->mGetPosition() > kNetStreamCapacity - kGuaranteedHeaderSize) {
        return giveBack(kNetTooLong);
      }
      tNetStream* wrapper = pool_->mPop();
      if (wrapper == nullptr) {
        return giveBack(kNetLowOnResources);
      }
      wrapper->mWrite8(kOpGuaranteed).mWrite32(nextGuaranteedId_);
      wrapper->mWriteBytes(stream->mGetBuffer(), stream->mGetPosition());
      wrapper->destination = stream->destination;
      wrapper->routing = stream->routing;
      wrapper->routing.guaranteedId = nextGuaranteedId_;
      wrapper->sendsLeft = kGuaranteedSends;
      wrapper->nextSend = now;
      wrapper->queueKind = kQueueGuaranteed;
      resend_.push_back(wrapper);
      ++nextGuaranteedId_;
      return giveBack(kNetOk);
    }
    case kDeliverSequenced: {
      int answer = mSeqSend(stream);
      return answer == kNetOk ? kNetOk : giveBack(answer);
    }
    default:
      return giveBack(kNetFailure);
  }
}

int tNetImp::SendPacket(int mode, const tNetAddress& destination, uint32_t sessionId,
                        uint32_t receiverId, const std::function<void(tNetStream&)>& write) {
  tNetStream* stream = PopStream();
  try {
    write(*stream);
  } catch (const NetError&) {
    pool_->mPush(stream);
    throw;
  }
  stream->destination = destination;
  stream->routing.localSessionId = sessionId;
  stream->routing.receiverId = receiverId;
  return mTransmit(mode, stream);
}

int tNetImp::mServeResendQueue(std::deque<tNetStream*>& queue) {
  if (transport_ == nullptr || queue.empty()) {
    return 0;
  }
  uint32_t now = os::TickMs();
  size_t present = queue.size();
  for (size_t i = 0; i < present; ++i) {
    tNetStream* stream = queue[i];
    if (!TimeReached(now, stream->nextSend)) {
      continue;
    }
    // A sequenced packet is never given up: a dropped one would stall its channel for good.
    // It is resent until acknowledged or until its channel is freed with its peer.
    if (stream->queueKind != kQueueSequenced && --stream->sendsLeft <= 0) {
      pool_->mPush(stream);
      queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
    transport_->mTransmit(stream->destination, stream->mGetBuffer(), stream->mGetPosition());
    stream->nextSend =
        now + (stream->destination.kind == kAddressBroadcast ? kBroadcastResendMs : kResendMs);
  }
  return 1;
}

}  // namespace net

// Handlers of the packets that carry data and secure it: application data (20, 25, 26, 27),
// the guaranteed wrapper and its acknowledgement (21, 22), the sequenced wrapper and its
// acknowledgement (23, 24). Each reads every field before it changes anything.
//
//   20/25/26/27: u32 server session id, u32 receiver code, u32 sender id, the data (the rest)
//   21: u32 guaranteed id, the wrapped packet      22: u32 guaranteed id
//   23: u16 receiver's channel index, u8 sequence, the wrapped packet
//   24: u16 receiver's channel index, u8 sequence
#include <algorithm>

#include "net/net_error.h"
#include "net/net_result.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {
namespace {

// The unread rest of a stream.
const uint8_t* Rest(const tNetStream& stream) {
  return stream.mGetBuffer() + stream.mGetPosition();
}

}  // namespace

void tNetImp::mHandleData(uint32_t kind, tNetStream& stream, const tNetAddress& sender) {
  uint32_t serverId = 0, receiver = 0, senderId = 0;
  try {
    stream.mRead32(serverId).mRead32(receiver).mRead32(senderId);
  } catch (const NetError&) {
    log_.Log("mHandleData: Error unpacking packet!\n");
    return;
  }
  tNetSession* session = mFindSessionByServerId(serverId);
  if (session == nullptr) {
    log_.Log("mHandleData: received data for unknown remote session %d!\n",
             static_cast<int>(serverId));
    return;
  }
  tNetPlayer* player = mFindPlayerInSession(session, senderId);
  // Data between players must come from the member it names. Lobby text and server commands
  // are relayed by the server, so they come from its address instead.
  if ((kind == 0 || kind == 2) && player != nullptr && player->address.kind == kAddressTransport &&
      !SameAddress(player->address, sender)) {
    log_.Log("mHandleData: sender address mismatch\n");
    return;
  }
  tNetStream* copy = pool_->mPop();
  if (copy == nullptr) {
    log_.Log("mHandleData: Caught an exception\n");
    return;
  }
  copy->mSetData(Rest(stream), stream.mRemaining());
  copy->mSetPosition(stream.mRemaining());
  copy->routing = tRoutingRecord{kind, senderId, session->localId, receiver, 0};
  delivery_.push_back(copy);
  if (player != nullptr) {
    player->lastHeard = os::TickMs();
  } else {
    log_.Log("mHandleData: Data from unknown player!\n");
  }
}

void tNetImp::mHandleGuaranteedData(tNetStream& stream, const tNetAddress& sender, int depth) {
  uint32_t id = 0;
  try {
    stream.mRead32(id);
  } catch (const NetError&) {
    log_.Log("mHandleGuaranteedData: Error unpacking packet!\n");
    return;
  }
  // No record of ids seen is kept: a wrapper resent because its acknowledgement was lost is
  // acknowledged and handled again, and the inner packets' handlers bear repeats.
  if (tNetStream* ack = pool_->mPop()) {
    ack->mWrite8(kOpGuaranteedAck).mWrite32(id);
    ack->destination = sender;
    mTransmit(kDeliverPlain, ack);
  }
  mHandlePacket(sender, Rest(stream), stream.mRemaining(), depth + 1);
}

void tNetImp::RemoveResendStream(uint32_t guaranteedId) {
  auto match =
      std::find_if(resend_.begin(), resend_.end(), [guaranteedId](const tNetStream* queued) {
        return queued->queueKind == kQueueGuaranteed &&
               queued->routing.guaranteedId == guaranteedId;
      });
  if (match != resend_.end()) {
    pool_->mPush(*match);
    resend_.erase(match);
  }
}

void tNetImp::mHandleGuaranteedDataAck(tNetStream& stream) {
  uint32_t id = 0;
  try {
    stream.mRead32(id);
  } catch (const NetError&) {
    log_.Log("mHandleGuaranteedDataAck: Error unpacking packet!\n");
    return;
  }
  RemoveResendStream(id);
}

void tNetImp::SendSequencedAck(const tSequencedData& channel, uint8_t sequence,
                               const tNetAddress& to, uint16_t index) {
  tNetStream* ack = pool_->mPop();
  if (ack == nullptr) {
    log_.Log("mHandleSequencedData: %d failed sending ACK\n", int{index});
    return;
  }
  ack->mWrite8(kOpSequencedAck).mWrite16(channel.peerIndex).mWrite8(sequence);
  ack->destination = to;
  mTransmit(kDeliverPlain, ack);
}

void tNetImp::mHandleSequencedData(tNetStream& stream, const tNetAddress& sender, int depth) {
  uint16_t index = 0;
  uint8_t sequence = 0;
  try {
    stream.mRead16(index).mRead8(sequence);
  } catch (const NetError&) {
    log_.Log("mHandleSequencedData: Error unpacking packet!\n");
    return;
  }
  if (Channel(index) == nullptr) {
    return;
  }
  int distance = tSequencedData::ReceiveDistance(Channel(index)->receiveSeq, sequence);
  if (distance >= kSequenceWindow) {
    return;
  }
  auto canAck = [this, index] {
    const tSequencedData* channel = Channel(index);
    return channel->peerIndex != kNoChannel && channel->state == kChannelConnected;
  };
  bool acknowledged = canAck();
  if (acknowledged) {
    SendSequencedAck(*Channel(index), sequence, sender, index);
  }
  if (distance < 0) {
    return;  // delivered before
  }
  if (distance > 0) {
    tSequencedData& channel = *Channel(index);
    auto place = channel.held.begin();
    for (; place != channel.held.end(); ++place) {
      int heldDistance = tSequencedData::mDistance(channel.receiveSeq, (*place)->seq);
      if (heldDistance == distance) {
        return;  // already held
      }
      if (heldDistance > distance) {
        break;
      }
    }
    tNetStream* copy = pool_->mPop();
    if (copy == nullptr) {
      return;
    }
    copy->mSetData(Rest(stream), stream.mRemaining());
    copy->mSetPosition(stream.mRemaining());
    copy->seq = sequence;
    copy->destination = sender;
    channel.held.insert(place, copy);
    return;
  }
  // The packet in turn, then every held one that now is. The channel is looked up again after
  // each dispatch: a handler may open channels (moving the array) or reset this one.
  mHandlePacket(sender, Rest(stream), stream.mRemaining(), depth + 1);
  ++Channel(index)->receiveSeq;
  while (!Channel(index)->held.empty() &&
         Channel(index)->held.front()->seq == Channel(index)->receiveSeq) {
    tNetStream* next = Channel(index)->held.front();
    Channel(index)->held.pop_front();
    mHandlePacket(next->destination, next->mGetBuffer(), next->mGetPosition(), depth + 1);
    pool_->mPush(next);
    ++Channel(index)->receiveSeq;
  }
  if (!acknowledged && canAck()) {
    SendSequencedAck(*Channel(index), sequence, sender, index);
  }
}

void tNetImp::mHandleSequencedDataAck(tNetStream& stream) {
  uint16_t index = 0;
  uint8_t sequence = 0;
  try {
    stream.mRead16(index).mRead8(sequence);
  } catch (const NetError&) {
    log_.Log("mHandleSequencedDataAck: Error unpacking packet!\n");
    return;
  }
  tSequencedData* channel = Channel(index);
  if (channel == nullptr) {
    return;
  }
  // Acknowledgements are selective: each takes out the one packet it names.
  auto match = std::find_if(
      channel->unacked.begin(), channel->unacked.end(),
      [sequence](const tNetStream* queued) { return (queued->seq & 0xFF) == sequence; });
  if (match != channel->unacked.end()) {
    pool_->mPush(*match);
    channel->unacked.erase(match);
  }
}

}  // namespace net

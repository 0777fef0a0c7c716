// The sending side of sequenced channels: opening a channel with a handshake, numbering packets
// and keeping the window of 32.
//
// Channel request (opcode 16, sent guaranteed): u64 GUID, str name, str record, u32 games
// begun, u32 games ended, u16 the requesting channel's index. Sequenced wrapper (opcode 23):
// u16 the receiver's channel index, u8 sequence, the packet.
#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {
namespace {

// Opens a channel on the first sequenced packet to a peer and numbers the packets after that.
// mSeqSend finds both players, then either sends a channel request and parks the packet as
// pending, or passes it to mSeqSendPacket, which wraps it and queues it in unacked. On kNetOk the
// stream has been taken over; on an error code the caller still has it. The 4 header bytes are
// opcode 1, channel index 2 and sequence 1.
constexpr int kSequencedHeaderSize = 4;

}  // namespace

uint16_t tNetImp::mOpenSequencedChannel() {
  uint32_t now = os::TickMs();
  for (auto& channel : channels_) {
    // A freed channel must rest first, or a new handshake on the same index could pass for a
    // repeat of the old one.
    if (channel->state == kChannelFree && Elapsed(now, channel->freedTime) >= kRepeatedRequestMs) {
      channel->ReleaseStreams(*pool_);
      channel->state = kChannelNew;
      channel->peerIndex = kNoChannel;
      channel->peerPlayer = nullptr;
      return channel->ownIndex;
    }
  }
  // Indexes stay below kNoChannel, so a real channel can't be mistaken for "none".
  if (channels_.size() >= kNoChannel) {
    throw NetError("no free sequenced channel");
  }
  uint16_t index = static_cast<uint16_t>(channels_.size());
  channels_.push_back(std::make_unique<tSequencedData>(index));
  return index;
}

bool tNetImp::CanSeqSend(const tNetPlayer& player) const {
  if (IsLocal(player.address)) {
    return true;
  }
  const tSequencedData* channel = player.channel != kNoChannel ? Channel(player.channel) : nullptr;
  // True here means only that the window is no obstacle; mSeqSend still decides what becomes of
  // the packet.
  if (channel == nullptr || channel->state == kChannelFree || channel->state == kChannelNew) {
    return true;
  }
  if (channel->state != kChannelConnected) {
    return false;
  }
  // Both tests are needed: the count bounds what is queued, the distance bounds how far numbering
  // runs past the oldest packet. With the front at 250 and sendSeq at 26, the distance is 32 and
  // the window is full; at 25 one more fits.
  return channel->unacked.empty() ||
         (static_cast<int>(channel->unacked.size()) < kSequenceWindow &&
          tSequencedData::mDistance(channel->unacked.front()->seq, channel->sendSeq) <
              kSequenceWindow);
}

int tNetImp::mSeqSend(tNetStream* stream) {
  tNetSession* session = mFindSessionById(stream->routing.localSessionId);
  tNetPlayer* peer = stream->routing.receiverId == 0
                         ? serverPlayer_
                         : mFindPlayerInSession(session, stream->routing.receiverId);
  tNetPlayer* sender = stream->routing.senderId == 0
                           ? ownPlayer_
                           : mFindPlayerInSession(session, stream->routing.senderId);
  if (peer == nullptr || sender == nullptr) {
    return kNetNoSuchPlayer;
  }
  uint16_t index = peer->channel;
  try {
    if (index == kNoChannel) {
      index = mOpenSequencedChannel();
      // Stored on the player before the handshake, so a retry after a failed request finds this
      // same channel instead of opening another.
      peer->channel = index;
      channels_[index]->peerPlayer = peer;
    }
    tSequencedData& channel = *channels_[index];
    if (channel.state != kChannelNew) {
      return mSeqSendPacket(channel, stream);
    }
    tNetStream* request = PopStream();
    request->mWrite8(kOpChannelRequest)
        .mWrite64(sender->guid)
        .mWriteString(sender->name)
        .mWriteString(sender->record)
        .mWrite32(sender->gamesBegun)
        .mWrite32(sender->gamesEnded)
        .mWrite16(channel.ownIndex);
    request->destination = peer->address;
    channel.state = kChannelConnecting;
    // Read before mTransmit, while the id the request will carry is still the next one.
    channel.requestId = nextGuaranteedId_;
    channel.pending = stream;
    int sent = mTransmit(kDeliverGuaranteed, request);
    if (sent != kNetOk) {
      // The request never left: the channel stays new and the caller keeps its packet.
      channel.state = kChannelNew;
      // Cleared because the caller keeps the stream on failure; left here, ReleaseStreams would
      // push it to the pool as well.
      channel.pending = nullptr;
    }
    return sent;
  } catch (const NetError&) {
    log_.Log("mSeqSend: %d Caught an exception\n", int{index});
    return kNetException;
  }
}

int tNetImp::mSeqSendPacket(tSequencedData& channel, tNetStream* stream) {
  if (channel.state == kChannelConnecting) {
    return kNetChannelBusy;
  }
  if (channel.state != kChannelConnected) {
    return kNetNoSuchPlayer;
  }
  if (!channel.unacked.empty() && (static_cast<int>(channel.unacked.size()) >= kSequenceWindow ||
                                   tSequencedData::mDistance(channel.unacked.front()->seq,
                                                             channel.sendSeq) >= kSequenceWindow)) {
    return kNetChannelBusy;
  }
  // A packet that cannot fit its wrapper would never go: say so instead of "busy, try again".
  if (stream->mGetPosition() > kNetStreamCapacity - kSequencedHeaderSize) {
    return kNetTooLong;
  }
  tNetStream* wrapper = pool_->mPop();
  if (wrapper == nullptr) {
    log_.Log("mSeqSendPacket: %d Caught an exception\n", int{channel.ownIndex});
    return kNetChannelBusy;
  }
  // peerIndex is the receiver's own number for the channel, not ours.
  wrapper->mWrite8(kOpSequenced).mWrite16(channel.peerIndex).mWrite8(channel.sendSeq);
  wrapper->mWriteBytes(stream->mGetBuffer(), stream->mGetPosition());
  wrapper->destination = stream->destination;
  wrapper->routing = stream->routing;
  wrapper->seq = channel.sendSeq;
  // Nothing is transmitted here: the wrapper is queued as due at once.
  wrapper->nextSend = os::TickMs();
  wrapper->queueKind = kQueueSequenced;
  channel.unacked.push_back(wrapper);
  // Being 8 bits wide, the number goes from 255 back to 0, which mDistance allows for.
  ++channel.sendSeq;
  // The bytes are copied into the wrapper by now, so the original goes back to the pool. The
  // caller must not touch it after kNetOk.
  pool_->mPush(stream);
  return kNetOk;
}

}  // namespace net

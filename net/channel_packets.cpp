// The handshake that opens a sequenced channel.
//
//   16 (request, sent guaranteed): u64 GUID, str name, str record, u32 games begun, u32 games
//      ended, u16 the requesting channel's own index
//   17 (answer, sent as the channel's first sequenced packet): u16 the requesting channel's
//      index, u16 the answering channel's own index
#include "net/net_error.h"
#include "net/net_result.h"
#include "net/net_time.h"
#include "net/netimp.h"
#include "net/opcodes.h"
#include "os/ticks.h"

namespace net {

void tNetImp::mHandleConnectSequenceRequest(tNetStream& stream, const tNetAddress& sender) {
  uint64_t guid = 0;
  iString name, record;
  uint32_t gamesBegun = 0, gamesEnded = 0;
  uint16_t requestingIndex = 0;
  try {
    stream.mRead64(guid)
        .mReadString(name)
        .mReadString(record)
        .mRead32(gamesBegun)
        .mRead32(gamesEnded)
        .mRead16(requestingIndex);
  } catch (const NetError&) {
    log_.Log("mHandleConnectSequenceRequest: Error unpacking packet!\n");
    return;
  }
  uint32_t now = os::TickMs();
  if (const tNetPlayer* known = mFindPlayerByGuid(guid)) {
    // A request names its player by GUID; one from another address would move that player's
    // address (and everything sent to it) to whoever sent it.
    if (known == ownPlayer_ ||
        (known->address.kind == kAddressTransport && !SameAddress(known->address, sender))) {
      log_.Log("mHandleConnectSequenceRequest: sender address mismatch\n");
      return;
    }
    const tSequencedData* channel =
        known->channel != kNoChannel ? Channel(known->channel) : nullptr;
    // Resetting here would take the channel back to sequence 0 while the peer goes on from
    // where it is, and the channel would wait for ever for packets already delivered.
    if (channel != nullptr && channel->state == kChannelConnected &&
        channel->peerIndex == requestingIndex &&
        Elapsed(now, channel->handshakeTime) < kRepeatedRequestMs) {
      return;
    }
  }
  try {
    tNetPlayer* player =
        mRegisterPlayer(mBuildNetPlayer(0, guid, name, record, gamesBegun, gamesEnded, sender));
    if (player->channel == kNoChannel) {
      player->channel = mOpenSequencedChannel();
    }
    uint16_t index = player->channel;
    tSequencedData& channel = *channels_[index];
    channel.mReset(*pool_);
    channel.peerIndex = requestingIndex;
    channel.peerPlayer = player;
    channel.state = kChannelConnected;
    channel.handshakeTime = now;
    tNetStream* answer = PopStream();
    answer->mWrite8(kOpChannelAnswer).mWrite16(requestingIndex).mWrite16(channel.ownIndex);
    answer->destination = sender;
    if (mSeqSendPacket(channel, answer) != kNetOk) {
      pool_->mPush(answer);
      log_.Log("mHandleConnectSequenceRequest: %d failed sending response\n", int{requestingIndex});
      return;
    }
    // Both ends opened at once: our own first packet waits here, and no answer to our request
    // will connect the channel now. Send it after the answer.
    SendPending(channel);
  } catch (const NetError&) {
    log_.Log("mHandleConnectSequenceRequest: %d failed sending response\n", int{requestingIndex});
  }
}

void tNetImp::mHandleConnectSequenceResponse(tNetStream& stream) {
  uint16_t index = 0, answeringIndex = 0;
  try {
    stream.mRead16(index).mRead16(answeringIndex);
  } catch (const NetError&) {
    log_.Log("mHandleConnectSequenceResponse: Error unpacking packet!\n");
    return;
  }
  tSequencedData* channel = Channel(index);
  if (channel == nullptr || channel->state != kChannelConnecting) {
    return;
  }
  channel->state = kChannelConnected;
  channel->peerIndex = answeringIndex;
  channel->handshakeTime = os::TickMs();
  // The answer shows the request arrived; resending it would only look like a new start.
  RemoveResendStream(channel->requestId);
  SendPending(*channel);
}

void tNetImp::SendPending(tSequencedData& channel) {
  tNetStream* pending = channel.pending;
  channel.pending = nullptr;
  if (pending != nullptr && mSeqSendPacket(channel, pending) != kNetOk) {
    pool_->mPush(pending);
  }
}

}  // namespace net

// One sequenced channel towards one peer: numbered packets delivered in order, at most 32 on
// their way at a time. The channel array of the library never shrinks; a freed channel is
// reused by the next peer that needs one.
#pragma once

#include <cstdint>
#include <deque>

#include "net/net_records.h"
#include "net/pool.h"
#include "net/stream.h"

namespace net {

using StreamPool = tBuffer<tNetStream, 1000>;

constexpr int kSequenceWindow = 32;
// A channel request from a connected peer with the same channel index within this time of the
// handshake is a resent or overtaken request, not a new start. So that a new start is never
// taken for one, a freed channel is not reused before this time has passed.
constexpr uint32_t kRepeatedRequestMs = 12000;

enum tChannelState : uint32_t {
  kChannelFree = 0,
  kChannelNew = 1,
  kChannelConnecting = 2,
  kChannelConnected = 3
};

class tSequencedData {
 public:
  explicit tSequencedData(uint16_t index) : ownIndex(index) {}

  // How far b lies ahead of a, modulo 256; from -64 (just behind) to 255.
  static int mDistance(int a, int b);
  // mDistance for a received packet, read so that one up to 64 behind the expected sequence is
  // behind across the wrap too. Resent until acknowledged, a packet whose acknowledgement was
  // lost can arrive after the receiver passed 255; read as far ahead it would be dropped
  // unacknowledged, and its sender's window would stay full for good.
  static int ReceiveDistance(int expected, int sequence);
  // Both sequences 0; every held and unacknowledged stream back to the pool.
  int mReset(StreamPool& pool);
  // As mReset, and the pending stream back too.
  void ReleaseStreams(StreamPool& pool);
  // Streams the channel holds, for the pool's accounting.
  int StreamCount() const;

  uint32_t state = kChannelNew;
  uint16_t ownIndex;
  uint16_t peerIndex = kNoChannel;  // the peer's index for this channel, once the handshake gave it
  tNetPlayer* peerPlayer = nullptr;
  uint8_t receiveSeq = 0;
  std::deque<tNetStream*> held;  // arrived early, ordered by distance; at most 31
  uint8_t sendSeq = 0;
  std::deque<tNetStream*> unacked;  // oldest first
  tNetStream* pending = nullptr;    // the first packet, sent once the handshake completes
  // The handshake that connected the channel, to tell a repeated request from a new one.
  uint32_t handshakeTime = 0;
  // When the channel was last freed: it rests before it is reused (kRepeatedRequestMs).
  uint32_t freedTime = 0;
  // The guaranteed id of the wrapper that carries our own channel request.
  uint32_t requestId = 0;
};

}  // namespace net

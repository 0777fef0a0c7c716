// Sequenced channels: distances between sequence numbers and giving streams back.
#include "net/sequenced_channel.h"

namespace net {

// Measures distances between 8-bit sequence numbers across the wrap and returns a channel's
// streams to the pool. From 250 to 3 the raw -247 becomes 9. ReleaseStreams builds on mReset,
// which leaves the pending stream and the channel's state alone.
int tSequencedData::mDistance(int a, int b) {
  int d = (b & 0xFF) - (a & 0xFF);
  return d < -64 ? d + 256 : d;
}

int tSequencedData::ReceiveDistance(int expected, int sequence) {
  int d = mDistance(expected, sequence);
  // Expected 2, received 250: 248 becomes -8, so it counts as behind.
  return d >= 256 - 64 ? d - 256 : d;
}

int tSequencedData::mReset(StreamPool& pool) {
  receiveSeq = 0;
  sendSeq = 0;
  for (tNetStream* stream : held) {
    pool.mPush(stream);
  }
  for (tNetStream* stream : unacked) {
    pool.mPush(stream);
  }
  held.clear();
  unacked.clear();
  return 0;
}

void tSequencedData::ReleaseStreams(StreamPool& pool) {
  mReset(pool);
  if (pending != nullptr) {
    pool.mPush(pending);
    pending = nullptr;
  }
}

int tSequencedData::StreamCount() const {
  return static_cast<int>(held.size() + unacked.size()) + (pending != nullptr ? 1 : 0);
}

}  // namespace net

// The batch the delivery benchmarks time: sequenced messages from one library of a harness to
// the other, each sent as soon as the window lets it, until all arrived.
#pragma once

#include <thread>

#include "net/net_result.h"
#include "tests/net/net_harness.h"

namespace bench_support {

// Sends `count` messages of 32 bytes from peer `from` to the other; answers how many arrived.
inline int DeliverSequenced(net::NetHarness& harness, int from, int count) {
  net::tNetImp& sender = harness.peer(from);
  net::tNetImp& receiver = harness.peer(1 - from);
  const uint32_t session = harness.session(from).localId;
  const auto to = static_cast<int32_t>(net::NetHarness::Id(1 - from));
  uint8_t message[32] = {};
  int sent = 0, received = 0;
  while (received < count) {
    while (sent < count &&
           sender.mSend(0, net::kDeliverSequenced, session, to, net::NetHarness::Id(from), message,
                        sizeof message) == net::kNetOk) {
      ++sent;
    }
    sender.mPump(0);
    for (;;) {
      uint32_t kind, id, receiverId, senderId;
      uint8_t buffer[500];
      int length = 0;
      receiver.mReceive(kind, id, receiverId, senderId, buffer, sizeof buffer, length);
      if (length == 0) {
        break;
      }
      ++received;
    }
    std::this_thread::yield();
  }
  return received;
}

}  // namespace bench_support

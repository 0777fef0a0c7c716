// Feeds arbitrary datagrams to a started network library with a game session of two players
// (the test harness's, on its in-memory network and virtual clock).
// The input is a run of records: a control byte (bit 0: from the member's address or a
// stranger's; bits 1-3: how many 300 ms to move the clock on and pump after it), a big-endian
// u16 length, then the datagram. After every step each of the 1000 streams must be on the free
// stack or in one of the library's queues.
#include <cstddef>
#include <cstdint>

#include "tests/net/net_harness.h"

namespace {

void CheckStreams(const net::tNetImp& library) {
  if (library.CountStreams() != net::kStreamPoolSize) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net::NetHarness harness(2, {}, 0xFFFFF000);
  harness.SetUpSession();
  net::tNetImp* library = &harness.peer(0);
  const net::tNetAddress member = harness.peer(1).CurrentTransport()->mGetLocalAddress();
  const net::tNetAddress stranger = net::UdpAddress({os::kIpv4Loopback, 3000});
  size_t at = 0;
  while (at + 3 <= size) {
    uint8_t control = data[at];
    size_t length = static_cast<size_t>(data[at + 1]) << 8 | data[at + 2];
    at += 3;
    if (length > size - at) {
      length = size - at;
    }
    library->mHandlePacket((control & 1) != 0 ? stranger : member, data + at,
                           static_cast<int>(length));
    at += length;
    CheckStreams(*library);
    for (int steps = (control >> 1) & 7; steps > 0; --steps) {
      harness.clock().Advance(300);
      library->mPump(0);
      CheckStreams(*library);
    }
    uint32_t kind, session, receiver, sender;
    uint8_t buffer[500];
    int received = 0;
    library->mReceive(kind, session, receiver, sender, buffer, sizeof buffer, received);
    CheckStreams(*library);
  }
  return 0;
}

// Two libraries on a damaged null-modem line: they connect as the front end will, one creates a
// game, the other finds and joins it, and 500 sequenced messages each way arrive in order while
// the line flips bits and splits what it passes on into reads of random sizes.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/net_result.h"
#include "net/serial_transport.h"
#include "tests/net/message_exchange.h"
#include "tests/net/net_harness.h"
#include "tests/support/pty_relay.h"

namespace net {
namespace {

TEST(SerialSoak, TwoLibrariesMeetAndExchangeInOrderOverADamagedLine) {
  testing_support::LineFaults faults;
  faults.bitFlips = 0.005;
  faults.splitReads = true;
  faults.seed = 2024;
  testing_support::PtyRelay relay(faults);
  ASSERT_TRUE(relay.ok());

  // Each library has its own COM1: its end of the cable.
  NetConfig configs[2];
  tNetLog logs[2];
  std::vector<std::string> lines[2];
  tSerialTransport* transports[2] = {};
  for (int p = 0; p < 2; ++p) {
    configs[p].serialPorts = {{"COM1", relay.SlavePath(p)}};
    logs[p].SetSink([&lines, p](const char* line) { lines[p].emplace_back(line); });
  }
  NetHarness harness(2, "Serial", [&](int p) {
    auto transport = std::make_unique<tSerialTransport>(configs[p], logs[p]);
    transports[p] = transport.get();
    return transport;
  });
  ASSERT_EQ(harness.started(), (std::vector<int>{kNetOk, kNetOk}));
  for (int p = 0; p < 2; ++p) {
    std::vector<iString> devices;
    ASSERT_EQ(harness.peer(p).CurrentTransport()->mEnumerateDevices(iString(), 0, devices), kNetOk);
    ASSERT_EQ(devices, std::vector<iString>{iString("COM1")});
    ASSERT_EQ(harness.peer(p).mConnect(devices[0], iString("baud=9600 parity=N data=8 stop=1")),
              kNetOk);
  }
  // While one library waits for an answer, the other runs, on the real clock.
  harness.RunPeersWhileWaiting();

  MeetInOneGame(harness);
  ASSERT_FALSE(HasFatalFailure());

  Exchange exchange(harness, 500, 0);
  RunInRealTime(exchange, harness, std::chrono::seconds(60));
  exchange.Check();

  // The last acknowledgements settle; then each line is given up and what it received taken.
  for (int i = 0; i < 200; ++i) {
    harness.PumpAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(transports[p]->counters().crcErrors.load(), 0u);
    bool reported = false;
    for (const std::string& line : lines[p]) {
      reported = reported || line.rfind("CRC Error! ", 0) == 0;
    }
    EXPECT_TRUE(reported);
    ASSERT_EQ(harness.peer(p).mDisconnect(), kNetOk);
    uint8_t buffer[500];
    int length = 0;
    tNetAddress sender;
    do {
      ASSERT_EQ(transports[p]->mReceive(buffer, sizeof buffer, length, sender), kNetOk);
    } while (length > 0);
    EXPECT_EQ(
        transports[p]->FreePackets() + static_cast<int>(transports[p]->OutgoingPieces().size()),
        kTransportPoolSize);
    EXPECT_EQ(harness.peer(p).CountStreams(), kStreamPoolSize);
  }
}

}  // namespace
}  // namespace net

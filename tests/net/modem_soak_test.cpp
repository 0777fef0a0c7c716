// Two libraries on simulated modems: one waits for a call, the other dials it, as the front end
// will have them; then one creates a game, the other finds and joins it, and 500 sequenced
// messages each way arrive in order within a minute of the connection, while the telephone line
// flips bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/modem_transport.h"
#include "net/net_result.h"
#include "tests/net/message_exchange.h"
#include "tests/net/net_harness.h"
#include "tests/support/sim_modem.h"

namespace net {
namespace {

using Clock = std::chrono::steady_clock;

// The codes of the modem's line among everything the library told the game.
std::vector<int> LineCodes(const RecordingCallback& callback) {
  std::vector<int> codes;
  for (const RecordingCallback::Event& event : callback.events) {
    if (event.code >= kModemConnected && event.code <= kModemRinging) {
      codes.push_back(event.code);
    }
  }
  return codes;
}

TEST(ModemSoak, TwoLibrariesCallEachOtherAndExchangeInOrderOverANoisyLine) {
  testing_support::LineFaults faults;
  faults.bitFlips = 0.005;
  faults.seed = 2025;
  testing_support::SimModem sim(2, faults);
  ASSERT_TRUE(sim.ok());

  NetConfig configs[2];
  tNetLog logs[2];
  std::vector<std::string> lines[2];
  tModemTransport* transports[2] = {};
  for (int p = 0; p < 2; ++p) {
    configs[p].modemLines = {
        {"Modem on line " + std::to_string(p), sim.Path(p), 115200, false, false, 100}};
    logs[p].SetSink([&lines, p](const char* line) { lines[p].emplace_back(line); });
  }
  NetHarness harness(2, "Modem", [&](int p) {
    auto transport = std::make_unique<tModemTransport>(configs[p], logs[p]);
    transports[p] = transport.get();
    return transport;
  });
  ASSERT_EQ(harness.started(), (std::vector<int>{kNetOk, kNetOk}));
  for (int p = 0; p < 2; ++p) {
    std::vector<iString> devices;
    ASSERT_EQ(harness.peer(p).CurrentTransport()->mEnumerateDevices(iString(), 0, devices), kNetOk);
    ASSERT_EQ(devices.size(), 1u);
    const char* number = p == 0 ? "HOST" : "555-0100";
    ASSERT_EQ(harness.peer(p).mConnect(devices[0], iString(number)), kNetOk);
  }
  // While one library waits for an answer, the other runs, on the real clock.
  harness.RunPeersWhileWaiting();
  auto connected = [&] {
    return harness.callback(0).Count(kModemConnected) == 1 &&
           harness.callback(1).Count(kModemConnected) == 1;
  };
  Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
  while (!connected() && Clock::now() < limit) {
    harness.PumpAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(connected());
  Clock::time_point connectedAt = Clock::now();
  EXPECT_EQ(LineCodes(harness.callback(0)),
            (std::vector<int>{kModemRinging, kModemOffering, kModemAccepted, kModemConnected}));
  EXPECT_EQ(LineCodes(harness.callback(1)),
            (std::vector<int>{kModemDialing, kModemRingBack, kModemConnected}));

  MeetInOneGame(harness);
  ASSERT_FALSE(HasFatalFailure());

  Exchange exchange(harness, 500, 0);
  auto left = std::chrono::duration_cast<std::chrono::seconds>(
      connectedAt + std::chrono::seconds(60) - Clock::now());
  RunInRealTime(exchange, harness, left);
  exchange.Check();
  EXPECT_LT(Clock::now() - connectedAt, std::chrono::seconds(60));

  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_GT(
        transports[p]->counters().crcErrors.load() + transports[p]->counters().badFrames.load(),
        0u);
    EXPECT_EQ(harness.callback(p).Count(kModemDisconnected), 0);
  }
  // The caller hangs up; the host's modem loses its carrier and the host's game hears of it.
  ASSERT_EQ(harness.peer(1).mDisconnect(), kNetOk);
  EXPECT_FALSE(transports[1]->CallInProgress());
  limit = Clock::now() + std::chrono::seconds(5);
  while (harness.callback(0).Count(kModemDisconnected) == 0 && Clock::now() < limit) {
    harness.peer(0).mPump(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(harness.callback(0).Count(kModemDisconnected), 1);
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), "Remote Party Disconnected\n"), 1);
  EXPECT_FALSE(transports[0]->CallInProgress());
}

}  // namespace
}  // namespace net

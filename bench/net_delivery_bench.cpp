// The network library's delivery: sequenced messages a second between two libraries over
// loopback UDP, and what one pump costs with 100 streams waiting in the resend queue (against a
// pump with nothing queued).
#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

#include "net/ip_transport.h"
#include "net/net_result.h"
#include "tests/net/net_harness.h"

namespace {

void BM_SequencedMessagesOverLoopbackUdp(benchmark::State& state) {
  std::vector<net::NetConfig> configs(2);
  for (net::NetConfig& config : configs) {
    config.loopbackOnly = true;
    config.ipPort = 0;  // any free port
  }
  net::tNetLog log;
  net::NetHarness harness(
      2, "IP", [&](int i) { return std::make_unique<net::tIPTransport>(configs[i], log); });
  harness.SetUpSession();
  net::tNetImp& sender = harness.peer(0);
  net::tNetImp& receiver = harness.peer(1);
  const uint32_t session = harness.session(0).localId;
  uint8_t message[32] = {};
  int64_t delivered = 0;
  for (auto _ : state) {
    // A batch of 1000 messages, each sent as soon as the window lets it.
    int sent = 0, received = 0;
    while (received < 1000) {
      while (sent < 1000 && sender.mSend(0, net::kDeliverSequenced, session, 2, 1, message,
                                         sizeof message) == net::kNetOk) {
        ++sent;
      }
      sender.mPump(0);
      for (;;) {
        uint32_t kind, id, to, from;
        uint8_t buffer[500];
        int length = 0;
        receiver.mReceive(kind, id, to, from, buffer, sizeof buffer, length);
        if (length == 0) {
          break;
        }
        ++received;
      }
      std::this_thread::yield();
    }
    delivered += received;
  }
  state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_SequencedMessagesOverLoopbackUdp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PumpWithQueuedStreams(benchmark::State& state) {
  net::NetHarness harness(2);
  harness.SetUpSession();
  net::tNetImp& net = harness.peer(0);
  uint8_t message[32] = {};
  for (int64_t i = 0; i < state.range(0); ++i) {
    net.mSend(0, net::kDeliverGuaranteed, harness.session(0).localId, 2, 1, message,
              sizeof message);
  }
  net.mPump(0);  // sends each once; none is due again for a second
  harness.network().sent.clear();
  for (auto _ : state) {
    benchmark::DoNotOptimize(net.mPump(0));
  }
  state.counters["queued"] = static_cast<double>(net.ResendQueue().size());
}
BENCHMARK(BM_PumpWithQueuedStreams)->Arg(0)->Arg(100);

}  // namespace

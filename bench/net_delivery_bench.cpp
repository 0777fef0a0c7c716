// The network library's delivery: sequenced messages a second between two libraries over
// loopback UDP, and what one pump costs with 100 streams waiting in the resend queue (against a
// pump with nothing queued).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/sequenced_delivery.h"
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
  int64_t delivered = 0;
  for (auto _ : state) {
    delivered += bench_support::DeliverSequenced(harness, 0, 1000);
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

// Line framing: encoding and decoding 500-byte payloads, random and all 0xFF (every byte escaped),
// against memcpy of the same bytes; then sequenced messages a second and the round trip of one
// message between two libraries on serial transports over a fault-free pseudo-terminal relay.
// A 500-byte frame takes about 87 ms on a 115200-baud line.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/sequenced_delivery.h"
#include "net/kiss.h"
#include "net/net_result.h"
#include "net/serial_transport.h"
#include "tests/net/net_harness.h"
#include "tests/support/pty_relay.h"

namespace {

// With marks set the payload stays all 0xFF. Otherwise a fixed seed fills it, so the encoder, the
// decoder and the memcpy baseline work on the same random bytes in each run.
std::vector<uint8_t> Payload(bool marks) {
  std::vector<uint8_t> payload(500, 0xFF);
  if (!marks) {
    std::mt19937 random(500);
    for (uint8_t& byte : payload) {
      byte = static_cast<uint8_t>(random());
    }
  }
  return payload;
}

void BM_KissEncode(benchmark::State& state) {
  const std::vector<uint8_t> payload = Payload(state.range(0) != 0);
  net::tKISS kiss;
  // Room for the worst payload: 500 bytes that each become two when escaped make 1000, which
  // leaves 6 for the framing.
  uint8_t frame[1006];
  int size = 0;
  for (auto _ : state) {
    kiss.mEncode(payload.data(), 500, frame, sizeof frame, size);
    benchmark::DoNotOptimize(frame);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 500);
  state.counters["frame"] = size;
}
BENCHMARK(BM_KissEncode)->ArgName("marks")->Arg(0)->Arg(1);

void BM_KissDecode(benchmark::State& state) {
  const std::vector<uint8_t> payload = Payload(state.range(0) != 0);
  net::tKISS kiss;
  uint8_t frame[1006];
  int size = 0;
  // The frame is built once, before the timed loop, so that only decoding is measured.
  kiss.mEncode(payload.data(), 500, frame, sizeof frame, size);
  uint8_t out[512];
  int delivered = 0;
  for (auto _ : state) {
    for (int i = 0; i < size; ++i) {
      // The decoder takes one character at a time and keeps the partial frame in kiss between
      // calls, so the same object must see the whole frame in order.
      kiss.mAddCharacter(frame[i], out, sizeof out, delivered);
    }
    benchmark::DoNotOptimize(out);
  }
  // delivered starts at 0, so a decoder that never completes a frame is reported as an error and
  // not as a fast result.
  if (delivered != 500) {
    state.SkipWithError("the frame did not decode");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 500);
}
BENCHMARK(BM_KissDecode)->ArgName("marks")->Arg(0)->Arg(1);

void BM_MemcpyOf500Bytes(benchmark::State& state) {
  const std::vector<uint8_t> payload = Payload(false);
  uint8_t copy[500];
  for (auto _ : state) {
    std::memcpy(copy, payload.data(), sizeof copy);
    benchmark::DoNotOptimize(copy);
    // Makes the compiler treat memory as read and written here, so it cannot drop the repeated
    // copies of unchanged bytes.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 500);
}
BENCHMARK(BM_MemcpyOf500Bytes);

// Two libraries with their game session set up, each on its end of the relay's cable.
class SerialPair {
 public:
  SerialPair()
      : harness_(2, "Serial", [this](int p) {
          configs_[p].serialPorts = {{"COM1", relay_.SlavePath(p)}};
          return std::make_unique<net::tSerialTransport>(configs_[p], log_);
        }) {
    for (int p = 0; p < 2; ++p) {
      // Once one connection fails, the && skips the other. The outcome is kept in ok_, so callers
      // must ask ok() before they use the harness.
      ok_ = ok_ && harness_.peer(p).mConnect(net::iString("COM1"),
                                             net::iString("baud=115200 parity=N data=8 stop=1")) ==
                       net::kNetOk;
    }
    harness_.SetUpSession();
  }
  bool ok() const { return ok_ && relay_.ok(); }
  net::NetHarness& harness() { return harness_; }

 private:
  // The order of these members matters. The transport factory given to harness_ uses relay_,
  // configs_ and log_, so they are declared first: they are built before harness_ and destroyed
  // after it.
  testing_support::PtyRelay relay_;
  net::NetConfig configs_[2];
  net::tNetLog log_;
  net::NetHarness harness_;
  bool ok_ = true;
};

void BM_SequencedMessagesOverPtyRelay(benchmark::State& state) {
  SerialPair pair;
  if (!pair.ok()) {
    state.SkipWithError("no pseudo-terminals");
    return;
  }
  for (auto _ : state) {
    bench_support::DeliverSequenced(pair.harness(), 0, 1000);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
// Real time is used because the processor time of this thread would leave out any time spent
// waiting on the relay, and the message rate would come out too high.
BENCHMARK(BM_SequencedMessagesOverPtyRelay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RoundTripOverPtyRelay(benchmark::State& state) {
  SerialPair pair;
  if (!pair.ok()) {
    state.SkipWithError("no pseudo-terminals");
    return;
  }
  for (auto _ : state) {
    // One message each way, the second sent only after the first call has returned, so an
    // iteration is a full round trip.
    bench_support::DeliverSequenced(pair.harness(), 0, 1);
    bench_support::DeliverSequenced(pair.harness(), 1, 1);
  }
}
BENCHMARK(BM_RoundTripOverPtyRelay)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

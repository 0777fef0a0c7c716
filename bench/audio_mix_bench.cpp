// The mixer's cost for one 50 ms refill period (1,102 output frames) with 20 sounds playing, as
// the sound manager's 20 channels may be: mono and stereo, at their own rates, some panned and
// turned down. Against the budget of 50 ms of real time per call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "os/audio_mixer.h"

namespace {

constexpr size_t kFramesPerRefill = os::kAudioOutputRate / 20;

void BM_MixTwentyChannels(benchmark::State& state) {
  const bool atOutputRate = state.range(0) != 0;
  os::AudioMixer mixer;
  for (int channel = 0; channel < 20; ++channel) {
    const int channels = channel % 3 == 0 ? 2 : 1;
    const int rate = atOutputRate ? os::kAudioOutputRate : 11025 + channel * 1500;
    const size_t bytes = static_cast<size_t>(rate) * 2 * channels;  // a second of sound
    const uint32_t id = mixer.Create(bytes, {channels, rate}, "bench");
    size_t size = 0;
    uint8_t* data = mixer.Bytes(id, &size);
    for (size_t i = 0; i < size; ++i) {
      data[i] = static_cast<uint8_t>(i * 7 + channel);
    }
    if (!atOutputRate) {
      mixer.SetVolume(id, -100 * channel);
      mixer.SetPan(id, (channel - 10) * 300);
    }
    mixer.Play(id, true);
  }
  std::vector<int16_t> out(kFramesPerRefill * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kFramesPerRefill);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFramesPerRefill * 20));
  // Time per call as a percentage of the 50 ms it serves.
  state.counters["percent_of_period"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 2000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixTwentyChannels)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("at_output_rate")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// The sound manager's cost to the game: a unit's play call, which only merges a small record into
// the queue, against copying that record; and one 50 ms service with 20 channels busy and the
// music under a fade, against the period it serves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "os/headless_audio.h"
#include "sound/sound_manager.h"
#include "world/unit.h"

namespace {

// A sample that plays until stopped and costs nothing, so the manager's own work is measured.
class SilentSample : public sound::ChannelSample {
 public:
  bool HasBuffer() const override { return true; }
  void Play() override {}
  void Stop() override {}
  void SetPan(int pan) override { benchmark::DoNotOptimize(pan); }
  void SetVolume(int percent) override { benchmark::DoNotOptimize(percent); }
  void SetFrequency(int percent) override { benchmark::DoNotOptimize(percent); }
  uint32_t IsPlaying() const override { return 1; }
  bool StreamFinished() const override { return false; }
};

constexpr world::UnitSoundEntry kTable[] = {{1, 2682}, {3, 2683}, {12, 2685}, {0, 3116}};

// A manager with sound, making silent samples.
std::unique_ptr<sound::SoundManager> MakeManager() {
  auto device = std::make_unique<os::HeadlessAudioDevice>();
  os::SetAudioDevice(std::move(device));
  auto manager = std::make_unique<sound::SoundManager>();
  manager->SetSampleFactory([](const sound::SampleSource&) { return std::make_unique<SilentSample>(); });
  manager->Init();
  return manager;
}

void BM_PlayUnitSound(benchmark::State& state) {
  auto manager = MakeManager();
  world::UNITINFO unit;
  unit.sound_table = kTable;
  unit.grid_x = 30;
  unit.grid_y = 12;
  for (auto _ : state) {
    manager->PlayUnitSound(unit, 12, false);  // merged into the queued shot after the first
  }
  manager.reset();
  os::SetAudioDevice(nullptr);
}
BENCHMARK(BM_PlayUnitSound);

void BM_CopyRequestBaseline(benchmark::State& state) {
  sound::SoundRequest from;
  sound::SoundRequest to;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&from);
    std::memcpy(&to, &from, sizeof to);
    benchmark::DoNotOptimize(&to);
  }
}
BENCHMARK(BM_CopyRequestBaseline);

void BM_UpdateTwentyBusyChannels(benchmark::State& state) {
  auto manager = MakeManager();
  for (int i = 0; i < sound::SoundManager::kChannelCount; ++i) {
    sound::SoundRequest request;
    request.soundId = 2600 + i;
    request.kind = sound::kSoundUnitEffect;
    request.event = 100 + i;
    request.volume = 80;
    request.baseVolume = 100;
    manager->StartRequest(request);
  }
  for (auto _ : state) {
    manager->PlayInterfaceSound(sound::kSoundButtonPress);  // waits: every channel is busy
    manager->Update();
  }
  state.counters["percent_of_period"] =
      benchmark::Counter(static_cast<double>(state.iterations()) / 2000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  manager.reset();
  os::SetAudioDevice(nullptr);
}
BENCHMARK(BM_UpdateTwentyBusyChannels)->Unit(benchmark::kMicrosecond);

}  // namespace

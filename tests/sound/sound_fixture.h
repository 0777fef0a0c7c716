// A sound manager of its own for each test, on a virtual clock, with samples the test controls
// (each reports playing until the test stops it, and streams until the test ends it), a map view
// and threat data the test sets, resource files holding the music file names and the unit sound
// volumes, and a clean world model.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/resource_archive.h"
#include "core/resource_names.h"
#include "os/headless_audio.h"
#include "os/ticks.h"
#include "sound/sound_host_services.h"
#include "sound/sound_manager.h"
#include "tests/support/test_world.h"
#include "tools/resource_writer.h"
#include "world/unit.h"

namespace sound {

// What a test sees of one sample the manager made.
struct FakeSampleState {
  SampleSource source;
  bool playing = false;
  bool finished = false;  // a stream that has played to its end
  bool stopped = false;
  int plays = 0;
  int pan = -1;
  int volume = -1;
  int frequency = -1;
};

class FakeSample : public ChannelSample {
 public:
  FakeSample(std::shared_ptr<FakeSampleState> state, bool hasBuffer)
      : state_(std::move(state)), hasBuffer_(hasBuffer) {}
  bool HasBuffer() const override { return hasBuffer_; }
  void Play() override {
    state_->playing = true;
    ++state_->plays;
  }
  void Stop() override {
    state_->playing = false;
    state_->stopped = true;
  }
  void SetPan(int pan) override { state_->pan = pan; }
  void SetVolume(int percent) override { state_->volume = percent; }
  void SetFrequency(int percent) override { state_->frequency = percent; }
  uint32_t IsPlaying() const override { return state_->playing ? 1 : 0; }
  bool StreamFinished() const override { return state_->finished; }
  FakeSampleState& State() { return *state_; }

 private:
  std::shared_ptr<FakeSampleState> state_;
  bool hasBuffer_;
};

class FakeHost : public SoundHostServices {
 public:
  MapViewArea MapView() override { return view; }
  int16_t GetSquareDanger(const world::UNITINFO& unit, int x, int y) override {
    return danger ? danger(unit, x, y) : kNoDangerData;
  }
  std::string MusicFolder() override { return "music/"; }

  MapViewArea view{0, 0, 20, 20};  // centre (10, 10)
  std::function<int16_t(const world::UNITINFO&, int, int)> danger;
};

// The music file-name texts name "<resource name>.acm"; "ALN6_MSC" holds a path and names
// nothing the manager may open. SOUNDVOL gives TANK14 a variation and SCOUT5 a pitch variation.
inline std::vector<uint8_t> SoundTestResources() {
  tools::ResourceFileWriter file;
  for (int id = kFirstMusicTrack; id <= 3150; ++id) {
    const std::string name = core::ResourceName(id);
    file.Add(name, core::kResourceKindFileName,
             tools::WriteFileNameResource(id == 3133 ? "../" + name : name + ".acm"));
  }
  // The volume figures are read only for sounds the files hold.
  for (const char* sound : {"TANK14", "SCOUT5", "TANK1", "TANK16"}) {
    file.Add(sound, core::kResourceKindSound, tools::WriteSoundResource(std::vector<int16_t>(64), 1, 22050));
  }
  file.Add("SOUNDVOL", core::kResourceKindText,
           tools::WriteTextResource("[Unit Volumes]\nTANK14=80,50\nSCOUT5=90,0,100\nTANK1=60\nTANK16=100,255\n"));
  return file.Build();
}

class SoundManagerTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kSeed = 4242;

  SoundManagerTest() {
    os::SetAudioDevice(std::make_unique<os::HeadlessAudioDevice>());
    world::InstallServices<SoundHostServices>(&host);
    testWorld.UseResourceFile(SoundTestResources());
    manager.SetSampleFactory([this](const SampleSource& source) {
      auto state = std::make_shared<FakeSampleState>();
      state->source = source;
      made.push_back(state);
      return std::make_unique<FakeSample>(state, failing.count(source.soundId) == 0);
    });
    manager.Init();
    manager.SeedRandom(kSeed);
  }
  ~SoundManagerTest() override {
    world::InstallServices<SoundHostServices>(nullptr);
    os::SetAudioDevice(nullptr);
  }

  // The sample on the channel, which must have one.
  FakeSampleState& OnChannel(int channel) {
    auto* sample = dynamic_cast<FakeSample*>(manager.Channel(channel).sample.get());
    if (sample == nullptr) {
      ADD_FAILURE() << "no sample on channel " << channel;
      static FakeSampleState none;
      return none;
    }
    return sample->State();
  }

  // The newest sample made for a sound id.
  FakeSampleState& Made(int32_t soundId) {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if ((*it)->source.soundId == soundId) {
        return **it;
      }
    }
    ADD_FAILURE() << "no sample made for " << soundId;
    static FakeSampleState none;
    return none;
  }

  int BusyChannels() const {
    int busy = 0;
    for (int i = 0; i < SoundManager::kChannelCount; ++i) {
      busy += manager.Channel(i).sample ? 1 : 0;
    }
    return busy;
  }

  std::vector<int32_t> QueuedIds() const {
    std::vector<int32_t> ids;
    for (const SoundRequest& request : manager.QueuedRequests()) {
      ids.push_back(request.soundId);
    }
    return ids;
  }

  // Updates every `stepMs` until the clock has moved `ms` on.
  void RunFor(uint32_t ms, uint32_t stepMs = 50) {
    for (uint32_t done = 0; done < ms; done += stepMs) {
      clock.clock().Advance(stepMs);
      manager.Update();
    }
  }

  os::ScopedVirtualClock clock{10000};
  testing_support::TestWorld testWorld;
  FakeHost host;
  std::set<int32_t> failing;  // sound ids whose samples come without a buffer
  std::vector<std::shared_ptr<FakeSampleState>> made;
  SoundManager manager;
};

// A sound table of the tests' own: events 1 (TANK1), 3 (TANK5), 5 (TANK7), 12 (TANK14), 14
// (TANK16) and 8 (SCOUT5).
inline const world::UnitSoundEntry kTestSoundTable[] = {
    {1, 2682}, {3, 2683}, {5, 2684}, {12, 2685}, {14, 2687}, {8, 2675}, {0, 3116},
};

}  // namespace sound

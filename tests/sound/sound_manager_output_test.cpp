// The sound manager through the real sound output on the headless device and the sample data: a
// unit's shot plays placed in the stereo field; a music track streams from its file to its end,
// after which the rotation skips the tracks whose files are missing until it finds one; and the
// game thread's calls meet another thread's updates and the stream refills without harm.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "os/headless_audio.h"
#include "os/ticks.h"
#include "sound/acm_encoder.h"
#include "sound/sound_host_services.h"
#include "sound/sound_manager.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"
#include "world/unit.h"
#include "world/unit_sound_tables.h"

namespace sound {
namespace {

class MusicFolderHost : public SoundHostServices {
 public:
  explicit MusicFolderHost(std::string folder) : folder_(std::move(folder)) {}
  MapViewArea MapView() override { return {0, 0, 20, 20}; }
  std::string MusicFolder() override { return folder_; }

 private:
  std::string folder_;
};

class ManagerOutputTest : public ::testing::Test {
 protected:
  ManagerOutputTest() : host_(dir_.path().string() + "/") {
    auto device = std::make_unique<os::HeadlessAudioDevice>();
    device->UseClockTimers();
    device_ = device.get();
    os::SetAudioDevice(std::move(device));
    world_.UseSampleResources();
    world::InstallServices<SoundHostServices>(&host_);
    manager_ = std::make_unique<SoundManager>();
    manager_->Init();
    manager_->SeedRandom(99);
  }
  ~ManagerOutputTest() override {
    manager_.reset();
    world::InstallServices<SoundHostServices>(nullptr);
    os::SetAudioDevice(nullptr);
  }

  // The clock in 50 ms steps: the stream refills, then the manager's update.
  void Run(uint32_t ms) {
    for (uint32_t done = 0; done < ms; done += 50) {
      clock_.clock().Advance(50);
      device_->Pump();
      manager_->Update();
    }
  }

  std::vector<std::string> Calls(const std::string& label) {
    std::vector<std::string> calls;
    for (const auto& entry : device_->Log()) {
      if (entry.label == label) {
        calls.push_back(entry.operation + " " + entry.arguments);
      }
    }
    return calls;
  }

  os::ScopedVirtualClock clock_{1000};
  testing_support::TempDir dir_;
  testing_support::TestWorld world_;
  MusicFolderHost host_;
  os::HeadlessAudioDevice* device_ = nullptr;
  std::unique_ptr<SoundManager> manager_;
};

TEST_F(ManagerOutputTest, AUnitsShotPlaysOncePlacedByItsDistance) {
  world::UNITINFO tank;
  tank.sound_table = world::UnitTypeSoundTable(38);
  tank.grid_x = 38;  // 28 squares right of the view's centre
  tank.grid_y = 10;
  manager_->PlayUnitSound(tank, world::kSoundEventFiring, false);
  manager_->Update();
  const std::vector<std::string> calls = Calls("sound 2685");  // "TANK14"
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "create 11024 bytes, 1 channels, 22050 Hz") << "a quarter second";
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pan 1000"), calls.end()) << "pan 75: right";
  EXPECT_NE(std::find(calls.begin(), calls.end(), "play once"), calls.end());
  Run(300);
  ASSERT_NE(manager_->Channel(0).sample, nullptr);
  EXPECT_EQ(manager_->Channel(0).sample->IsPlaying(), 0u) << "played out";
  manager_->PlayInterfaceSound(kSoundButtonPress);
  manager_->Update();
  EXPECT_EQ(manager_->Channel(0).soundId, kSoundButtonPress) << "its channel taken by the next sound";
  const std::vector<std::string> after = Calls("sound 2685");
  EXPECT_NE(std::find(after.begin(), after.end(), "release "), after.end()) << "its buffer released";
}

TEST_F(ManagerOutputTest, ATrackStreamsToItsEndAndTheRotationSkipsMissingFiles) {
  // One second of stereo under the menu track's name; every other track's file is missing.
  std::vector<int16_t> second(2 * 22050);
  for (size_t i = 0; i < second.size(); ++i) {
    second[i] = static_cast<int16_t>((i / 2) % 100 * 50);
  }
  dir_.Write("MENU.ACM", EncodeAcmLossless(second, 2, 22050));
  manager_->PlayMusic(kFirstMusicTrack, true);
  manager_->Update();
  ASSERT_EQ(manager_->MusicId(), kFirstMusicTrack);
  Run(1000);
  EXPECT_EQ(manager_->MusicId(), kFirstMusicTrack) << "still streaming after a second";
  int updates = 0;
  while (manager_->MusicId() == kFirstMusicTrack && updates < 100) {
    Run(50);
    ++updates;
  }
  EXPECT_LT(updates, 100) << "the track ended";
  updates = 0;
  while (manager_->MusicId() != kFirstMusicTrack && updates < 100) {
    Run(50);
    ++updates;
  }
  ASSERT_EQ(manager_->MusicId(), kFirstMusicTrack) << "the only track there is comes round again";
  EXPECT_EQ(manager_->TrackMark(0), kMarkPlayed);
  int failed = 0;
  for (int track = 1; track < kMusicTrackCount; ++track) {
    EXPECT_NE(manager_->TrackMark(track), kMarkPlayed) << track << ": a missing track never plays";
    failed += manager_->TrackMark(track) == kMarkFailed ? 1 : 0;
  }
  EXPECT_GT(failed, 0) << "the tracks tried on the way were marked";
}

// The game thread asks for sounds while the background thread serves the manager, and the
// stream refills run on timer threads of their own (the sanitizer builds check for races).
TEST(ManagerThreads, TheGameThreadPlaysWhileAnotherThreadServesTheManager) {
  testing_support::TempDir dir;
  std::vector<int16_t> second(2 * 22050, 1000);
  dir.Write("MENU.ACM", EncodeAcmLossless(second, 2, 22050));
  MusicFolderHost host(dir.path().string() + "/");
  testing_support::TestWorld world;
  world.UseSampleResources();
  world::InstallServices<SoundHostServices>(&host);
  os::SetAudioDevice(std::make_unique<os::HeadlessAudioDevice>());
  {
    SoundManager manager;
    manager.Init();
    std::atomic<bool> running{true};
    std::thread background([&] {
      while (running) {
        manager.Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    world::UNITINFO tank;
    tank.sound_table = world::UnitTypeSoundTable(38);
    for (int i = 0; i < 200; ++i) {
      manager.PlayInterfaceSound(i % 2 == 0 ? kSoundButtonPress : 3156);
      manager.PlayUnitSound(tank, i % 3 == 0 ? world::kSoundEventFiring : world::kSoundEventIdle, false);
      manager.PlayVoice(1982, 1996, static_cast<int16_t>(i % 50));
      if (i % 20 == 0) {
        manager.PlayMusic(kFirstMusicTrack, i % 40 == 0);
      }
      if (i % 50 == 49) {
        manager.StopAll();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    running = false;
    background.join();
    manager.Shutdown();
    EXPECT_FALSE(manager.SoundAvailable());
  }
  world::InstallServices<SoundHostServices>(nullptr);
  os::SetAudioDevice(nullptr);
}

}  // namespace
}  // namespace sound

// The sound at start-up and at the end of the program: the output opens with the manager and an
// interface sound reaches it; the quit routines every ordinary end runs close both; without an
// output the game runs silent.
#include "game/sound_start.h"

#include <gtest/gtest.h>

#include <memory>

#include "os/headless_audio.h"
#include "platform/program_entry.h"
#include "sound/sound_manager.h"
#include "tests/support/test_world.h"

namespace game {
namespace {

bool Played(os::HeadlessAudioDevice& device, const std::string& label) {
  for (const auto& entry : device.Log()) {
    if (entry.label == label && entry.operation == "play") {
      return true;
    }
  }
  return false;
}

TEST(StartSound, OpensTheOutputAndTheManagerAndTheQuitRoutinesCloseThem) {
  testing_support::TestWorld world;
  world.UseSampleResources();
  auto owned = std::make_unique<os::HeadlessAudioDevice>();
  os::HeadlessAudioDevice& device = *owned;
  os::SetAudioDevice(std::move(owned));
  sound::SoundManager& manager = sound::GlobalSoundManager();

  StartSound();
  EXPECT_TRUE(manager.SoundAvailable());
  EXPECT_TRUE(device.IsOpen());
  manager.PlayInterfaceSound(sound::kSoundButtonPress);
  manager.Update();
  EXPECT_TRUE(Played(device, "sound 3155"));

  platform::RunQuitRoutines();
  EXPECT_FALSE(manager.SoundAvailable());
  EXPECT_FALSE(os::GetAudioDevice().IsOpen()) << "the output closed with the manager";
  manager.PlayInterfaceSound(sound::kSoundButtonPress);
  manager.Update();
  EXPECT_TRUE(manager.QueuedRequests().empty());
  os::SetAudioDevice(nullptr);
}

TEST(StartSound, WithoutAnOutputTheGameRunsSilent) {
  auto owned = std::make_unique<os::HeadlessAudioDevice>();
  owned->FailOpen(true);
  os::SetAudioDevice(std::move(owned));
  StartSound();
  EXPECT_FALSE(sound::GlobalSoundManager().SoundAvailable());
  sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundButtonPress);
  sound::GlobalSoundManager().Update();
  EXPECT_TRUE(sound::GlobalSoundManager().QueuedRequests().empty());
  platform::RunQuitRoutines();
  os::SetAudioDevice(nullptr);
}

}  // namespace
}  // namespace game

// The sound manager's queue: interface sounds as requests, merged and ordered as the Part says,
// and dropped by the service while no sound is available.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/settings.h"

namespace sound {
namespace {

SoundRequest Request(int32_t id, int32_t kind, int32_t event = 0, int16_t priority = 0, uint16_t volume = 100) {
  SoundRequest r;
  r.soundId = id;
  r.kind = kind;
  r.event = event;
  r.priority = priority;
  r.volume = volume;
  return r;
}

std::vector<int32_t> Ids(const SoundManager& manager) {
  std::vector<int32_t> ids;
  for (const SoundRequest& r : manager.QueuedRequests()) {
    ids.push_back(r.soundId);
  }
  return ids;
}

TEST(SoundManager, InterfaceSoundsQueueAsCentredFullVolumeRequestsUnlessEffectsAreOff) {
  SoundManager manager;
  std::vector<SoundRequest> seen;
  manager.SetRequestObserver([&seen](const SoundRequest& r) { seen.push_back(r); });
  manager.PlayInterfaceSound(kSoundButtonPress);
  ASSERT_EQ(manager.QueuedRequests().size(), 1u);
  const SoundRequest queued = manager.QueuedRequests()[0];
  EXPECT_EQ(queued.soundId, kSoundButtonPress);
  EXPECT_EQ(queued.kind, kSoundInterface);
  EXPECT_EQ(queued.volume, 100);
  EXPECT_EQ(queued.baseVolume, 100);
  EXPECT_EQ(queued.pitch, 100);
  EXPECT_EQ(queued.pan, 50);

  manager.PlayInterfaceSound(kSoundList);
  EXPECT_EQ(Ids(manager), std::vector<int32_t>{kSoundButtonPress}) << "absorbed by the queued one";
  EXPECT_EQ(seen.size(), 2u) << "the observer sees every call";

  const int32_t before = core::GlobalSettings().SetSettingInt(core::SettingKey::disable_fx, 1);
  manager.PlayInterfaceSound(kSoundList);
  core::GlobalSettings().SetSettingInt(core::SettingKey::disable_fx, before);
  EXPECT_EQ(seen.size(), 2u) << "effects off: nothing posted";

  manager.Update();
  EXPECT_TRUE(manager.QueuedRequests().empty()) << "without sound every request is dropped";
}

TEST(SoundManager, RequestsMergeByEventAndKindAndQueueByPriority) {
  SoundManager manager;
  manager.QueueRequest(Request(10, kSoundUnitEffect, 4, 0, 30));
  manager.QueueRequest(Request(11, kSoundUnitEffect, 4, 0, 70));
  ASSERT_EQ(Ids(manager), std::vector<int32_t>{10});
  EXPECT_EQ(manager.QueuedRequests()[0].volume, 70) << "the louder volume stays";
  manager.QueueRequest(Request(20, kSoundUnitState, 5));
  manager.QueueRequest(Request(21, kSoundUnitState, 6));
  EXPECT_EQ(Ids(manager), (std::vector<int32_t>{10, 21})) << "a new continuous sound replaces the queued one";
  manager.QueueRequest(Request(30, kSoundMusic));
  manager.QueueRequest(Request(31, kSoundMusic));
  EXPECT_EQ(Ids(manager), (std::vector<int32_t>{10, 21, 31}));
  manager.QueueRequest(Request(40, kSoundVoice, 0, 40));
  manager.QueueRequest(Request(41, kSoundVoice, 0, 40));
  manager.QueueRequest(Request(42, kSoundVoice, 0, 50));
  EXPECT_EQ(Ids(manager), (std::vector<int32_t>{42, 40, 41, 10, 21, 31}));
  manager.QueueRequest(Request(-1, kSoundVoice));
  EXPECT_EQ(manager.QueuedRequests().size(), 6u);
  for (int i = 0; i < 30; ++i) {
    manager.QueueRequest(Request(100 + i, kSoundVoice));
  }
  EXPECT_EQ(manager.QueuedRequests().size(), static_cast<size_t>(SoundManager::kQueueLength));
  EXPECT_EQ(manager.QueuedRequests().back().soundId, 113) << "the 21st request is ignored";
}

}  // namespace
}  // namespace sound

// The sound manager's machinery: the distance rule, the queue's merge and order, the channels,
// the fades on the virtual clock, the volume table and the samples it makes, and the manager
// without sound.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "sound/sound_placement.h"
#include "tests/sound/sound_fixture.h"
#include "world/unit_values.h"

namespace sound {
namespace {

// Volume and baseVolume start equal, as for a sound that has lost nothing to distance; a test that
// needs the two apart sets them itself. Fields not set here, such as pan and pitch, keep the
// defaults of the struct.
SoundRequest Request(int32_t id, int32_t kind, int32_t event = 0, int16_t priority = 0,
                     uint16_t volume = 100) {
  SoundRequest r;
  r.soundId = id;
  r.kind = kind;
  r.event = event;
  r.priority = priority;
  r.volume = volume;
  r.baseVolume = volume;
  return r;
}

// The expected numbers fit two truncating formulas. Volume is 100 - d x 100 / 112 for a distance
// of d squares: 40 squares lose 35 and leave 65, 3 squares lose 2 and leave 98. Pan is (56 + dx) x
// 100 / 112 held to 25..75: 28 squares right give exactly 75, while 40 left would give 14 and stop
// at 25.
TEST(SoundPlacement, VolumeFallsWithDistanceAndPanFollowsTheSide) {
  const MapViewArea view{0, 0, 20, 20};  // centre (10, 10)
  struct Case {
    int x, y;
    bool reversed;
    int volume, pan;
  } cases[] = {
      {10, 10, false, 100, 50},                            // the centre
      {-30, 10, false, 65, 25},                            // 40 squares left: full left
      {38, 10, false, 75, 75},                             // 28 right: full right
      {38, 10, true, 75, 25},                              // reversed channels swap the sides
      {9, 10, false, 100, 49},                             // (55 x 100) / 112 truncates
      {7, 10, false, 98, 47},    {10, 66, false, 50, 50},  // 56 squares down
      {10, 122, false, 0, 50},                             // 112 squares: silent
      {10, 210, false, -78, 50},  // beyond: below silence, for the output to hold at its floor
  };
  for (const Case& c : cases) {
    const SoundPlacement placed = PlaceSound(100, c.x, c.y, view, c.reversed);
    EXPECT_EQ(placed.volume, c.volume) << c.x << "," << c.y;
    EXPECT_EQ(placed.pan, c.pan) << c.x << "," << c.y;
  }
  // The distance scales the sound's own volume and is not taken off it: 75 percent of 60 is 45,
  // where subtracting 25 would leave 35.
  EXPECT_EQ(PlaceSound(60, 38, 10, view, false).volume, 45);
}

TEST_F(SoundManagerTest, InterfaceSoundsQueueCentredAtFullVolumeUnlessEffectsAreOff) {
  std::vector<SoundRequest> seen;
  // The observer is told of a request before the merge, so it also counts those that end up
  // absorbed by a queued one.
  manager.SetRequestObserver([&seen](const SoundRequest& r) { seen.push_back(r); });
  manager.PlayInterfaceSound(kSoundButtonPress);
  ASSERT_EQ(QueuedIds(), std::vector<int32_t>{kSoundButtonPress});
  const SoundRequest queued = manager.QueuedRequests()[0];
  EXPECT_EQ(queued.kind, kSoundInterface);
  EXPECT_EQ(queued.volume, 100);
  EXPECT_EQ(queued.baseVolume, 100);
  EXPECT_EQ(queued.pitch, 100);
  EXPECT_EQ(queued.pan, 50);
  // The id differs from the queued one, so the merge here goes by kind, and the id that came first
  // stays.
  manager.PlayInterfaceSound(kSoundList);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{kSoundButtonPress}) << "absorbed by the queued one";
  EXPECT_EQ(seen.size(), 2u) << "the observer sees every request";

  // The setting is changed after the manager was set up and still takes effect, so it is read when
  // a sound is asked for. The request ends before the observer is told, which keeps the count at
  // 2.
  testWorld.SetSetting(core::SettingKey::disable_fx, 1);
  manager.PlayInterfaceSound(kSoundList);
  EXPECT_EQ(seen.size(), 2u) << "effects off: nothing posted";
}

// The queue carries over from step to step, so the order of the calls matters. Unit effects merge
// on the same event, keep the first id and take the louder volume; a continuous sound, music or a
// tag gives way to the newer one of its kind.
TEST_F(SoundManagerTest, RequestsMergeByEventAndKindAndQueueByPriority) {
  manager.QueueRequest(Request(10, kSoundUnitEffect, 12, 0, 30));
  manager.QueueRequest(Request(11, kSoundUnitEffect, 12, 0, 70));
  ASSERT_EQ(QueuedIds(), std::vector<int32_t>{10}) << "two units firing: one sound";
  EXPECT_EQ(manager.QueuedRequests()[0].volume, 70) << "at the louder volume";
  manager.QueueRequest(Request(12, kSoundUnitEffect, 12, 0, 40));
  EXPECT_EQ(manager.QueuedRequests()[0].volume, 70) << "a quieter one after it leaves the volume";
  manager.QueueRequest(Request(20, kSoundUnitState, 3));
  manager.QueueRequest(Request(21, kSoundUnitState, 5));
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{10, 21}))
      << "a new continuous sound replaces the queued one";
  manager.QueueRequest(Request(30, kSoundMusic));
  manager.QueueRequest(Request(31, kSoundMusic));
  manager.QueueRequest(Request(35, kSoundMusicTag));
  manager.QueueRequest(Request(36, kSoundMusicTag));
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{10, 21, 31, 36}))
      << "music and tags take the new id";
  // Voices do not merge; they are placed by priority, and equal priorities keep their order of
  // arrival. 41 (priority 40) goes to the front, 42 (10) behind it, 43 (40) between those two,
  // while 40 with priority 0 stays behind the other entries of priority 0 that came before it.
  manager.QueueRequest(Request(40, kSoundVoice, 0, 0));
  manager.QueueRequest(Request(41, kSoundVoice, 0, 40));
  manager.QueueRequest(Request(42, kSoundVoice, 0, 10));
  manager.QueueRequest(Request(43, kSoundVoice, 0, 40));
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{41, 43, 42, 10, 21, 31, 36, 40}));
  manager.QueueRequest(Request(50, kSoundInterface));
  EXPECT_EQ(QueuedIds().back(), 50) << "a waiting voice, music or tag never swallows a click";
  manager.QueueRequest(Request(51, kSoundInterface));
  EXPECT_EQ(QueuedIds().back(), 50) << "a waiting click does";
  // A negative id means no sound and is turned away, so the count stays at the nine entries 41,
  // 43, 42, 10, 21, 31, 36, 40 and 50.
  manager.QueueRequest(Request(-1, kSoundVoice));
  EXPECT_EQ(QueuedIds().size(), 9u);
  // Voices are used because they would not merge away. Nine entries wait already, so 100 to 110
  // fill the queue to 20 and the remaining 19 requests are dropped; a full queue keeps what it
  // has.
  for (int i = 0; i < 30; ++i) {
    manager.QueueRequest(Request(100 + i, kSoundVoice));
  }
  EXPECT_EQ(QueuedIds().size(), static_cast<size_t>(SoundManager::kQueueLength));
  EXPECT_EQ(QueuedIds().back(), 110) << "the 21st request is ignored";
}

// The check against a playing sound is separate from the queue's merge: after the update the queue
// is empty, so only the sample still playing on its channel can hold the second request back.
TEST_F(SoundManagerTest, AnInterfaceSoundThatPlaysIsNotStartedTwice) {
  manager.PlayInterfaceSound(3156);
  manager.Update();
  ASSERT_TRUE(Made(3156).playing);
  manager.PlayInterfaceSound(3156);
  EXPECT_TRUE(QueuedIds().empty());
  // Clearing the flag on the fake stands for a sample that has played out; the manager learns of
  // it by asking the sample.
  Made(3156).playing = false;
  manager.PlayInterfaceSound(3156);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{3156}) << "once it has ended it plays again";
}

// The level settings are percentages applied on the way to the sample: 60 at an effects level of
// 50 gives 30, and 100 at a voice level of 80 gives 80. The channel keeps the request's own 60, so
// that a later change of level can be worked out from the unscaled volume.
TEST_F(SoundManagerTest, StartedSamplesTakeTheRequestsPanVolumeAndPitch) {
  testWorld.SetSetting(core::SettingKey::fx_sound_level, 50);
  testWorld.SetSetting(core::SettingKey::voice_level, 80);
  SoundRequest effect = Request(2685, kSoundUnitEffect, 12, 0, 60);
  effect.pan = 30;
  effect.pitch = 110;
  effect.x = 4;
  effect.y = 5;
  manager.QueueRequest(effect);
  manager.QueueRequest(Request(1990, kSoundVoice, 0, 0, 100));
  // One update starts both requests. They have equal priority, so the effect takes channel 0 and
  // the voice channel 1.
  manager.Update();
  const FakeSampleState& shot = Made(2685);
  EXPECT_EQ(shot.pan, 30);
  EXPECT_EQ(shot.volume, 30) << "the effects level of the request's volume";
  EXPECT_EQ(shot.frequency, 110);
  EXPECT_EQ(shot.plays, 1);
  EXPECT_EQ(Made(1990).volume, 80);
  const SoundChannel& channel = manager.Channel(0);
  EXPECT_EQ(channel.soundId, 2685);
  EXPECT_EQ(channel.x, 4);
  EXPECT_EQ(channel.y, 5);
  EXPECT_EQ(channel.volume, 60);
  EXPECT_EQ(manager.VoiceChannel(), 1);
  EXPECT_EQ(manager.VoiceId(), 1990);
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(SoundManagerTest, BusyChannelsAndABusyVoiceMakeRequestsWait) {
  for (int i = 0; i < SoundManager::kChannelCount; ++i) {
    // The events differ, so the requests do not merge and each takes a channel of its own.
    manager.QueueRequest(Request(3000 + i, kSoundUnitEffect, 100 + i));
  }
  manager.Update();
  ASSERT_EQ(BusyChannels(), 20);
  // StartRequest goes past the queue and reports why nothing started. kStartNoChannel is the
  // result that lets a queued request wait, where kStartNoSample makes it go.
  EXPECT_EQ(manager.StartRequest(Request(3155, kSoundInterface)), kStartNoChannel);
  manager.PlayInterfaceSound(3155);
  RunFor(200);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{3155}) << "it waits while all 20 play";
  // One update both clears the channel of the ended sound and starts the waiting click on it.
  // Sounds were started in order of id, so 3007 sat on channel 7.
  Made(3007).playing = false;
  manager.Update();
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(manager.Channel(7).soundId, 3155) << "the channel whose sound ended";
  EXPECT_TRUE(Made(3007).stopped);

  // The channels are freed so that the voice part below tests the limit of one voice at a time and
  // not a lack of channels. The click on channel 7 plays on.
  for (int i = 0; i < SoundManager::kChannelCount; ++i) {
    Made(3000 + i).playing = false;
  }
  manager.QueueRequest(Request(1990, kSoundVoice));
  manager.Update();
  ASSERT_EQ(manager.VoiceId(), 1990);
  manager.QueueRequest(Request(1991, kSoundVoice));
  manager.QueueRequest(Request(1992, kSoundVoice));
  // The click is queued behind two voices that cannot start yet. The update must pass over a
  // waiting request and go on to the next, or one long voice would hold up the interface sounds.
  manager.QueueRequest(Request(3156, kSoundInterface));
  RunFor(100);
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{1991, 1992}))
      << "voices wait in order; the click went";
  // Ending the voice lets in just the next one: 1991 becomes the current voice in the same update,
  // so 1992 waits again.
  Made(1990).playing = false;
  manager.Update();
  EXPECT_EQ(manager.VoiceId(), 1991);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1992});
}

TEST_F(SoundManagerTest, ARequestWhoseSampleCannotBeMadeIsDropped) {
  // Ids in this set are those for which the fixture's factory gives no usable sample.
  failing.insert(3156);
  manager.PlayInterfaceSound(3156);
  // Asked directly, while the queued request still waits, to see the result code itself. The
  // update then meets the same failure and must drop the request; kept, it would be tried again at
  // each update.
  EXPECT_EQ(manager.StartRequest(Request(3156, kSoundInterface)), kStartNoSample);
  manager.Update();
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(BusyChannels(), 0);
}

// Two continuous sounds merge only while both wait in the queue. Here the first has already
// started, so the second gets its own channel and becomes the tracked one, and the old channel
// fades out beside it.
TEST_F(SoundManagerTest, ANewContinuousSoundRetiresTheOldOneOver500Ms) {
  SoundRequest engine = Request(2682, kSoundUnitState, 1, 0, 40);
  // Volume and baseVolume are set apart to show that the fade lowers both by the same factor: 80 x
  // 450 / 500 is 72 and 40 x 450 / 500 is 36.
  engine.baseVolume = 80;  // 56 squares away
  manager.QueueRequest(engine);
  manager.Update();
  ASSERT_EQ(manager.TrackedChannel(), 0);
  manager.QueueRequest(Request(2683, kSoundUnitState, 3, 0, 80));
  manager.Update();
  EXPECT_EQ(manager.TrackedChannel(), 1);
  EXPECT_EQ(manager.Channel(0).fadeDownMs, 500);
  RunFor(50);
  EXPECT_EQ(manager.Channel(0).baseVolume, 72) << "450 / 500 of each";
  EXPECT_EQ(manager.Channel(0).volume, 36);
  // The fade works on the volume already lowered by the update before, so the factors multiply. A
  // straight fall from 40 would stand at 20 after 250 of the 500 ms; the compounded one must be
  // below that.
  RunFor(200);
  EXPECT_TRUE(Made(2682).playing);
  EXPECT_LT(manager.Channel(0).volume, 20) << "faster than a straight fall";
  EXPECT_LT(Made(2682).volume, 14);
  RunFor(250);
  EXPECT_TRUE(Made(2682).stopped) << "gone at 500 ms";
  EXPECT_FALSE(manager.Channel(0).sample);
  EXPECT_TRUE(Made(2683).playing);
}

// The music under tag row 0 (fade-down 250, hold 6000, fade-up 7000 ms), updated every 25 ms;
// each phase starts at the update that ended the one before.
TEST_F(SoundManagerTest, MusicUnderATagFadesDownHoldsAndComesBack) {
  // A level of 50 keeps the channel's volume and the sample's apart in the checks below: the fade
  // moves the channel's, and the sample gets half of it.
  testWorld.SetSetting(core::SettingKey::music_level, 50);
  // A badly hit unit asks for a hit tag; the rows drawn before row 0 are used up on the way.
  auto* values = new world::UnitValues;
  // The unit has 1 of its 10 hits left, which counts as badly hit.
  values->hits = 10;
  world::UNITINFO unit;
  unit.base_values = values;
  unit.hits = 1;
  // The row cannot be chosen directly, so tags are asked for until row 0 comes up, at most three
  // times. StopAll clears the tag of the attempt before, so that a new one can be asked for.
  for (int attempt = 0; attempt < 3 && manager.CurrentTagRow() != 0; ++attempt) {
    manager.StopAll();
    manager.PlayDamageMusicTag(unit);
  }
  ASSERT_EQ(manager.CurrentTagRow(), 0);
  // This drops the tag left waiting by the loop; the current row stays 0, and the fade times below
  // come from it.
  manager.StopAll();
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.Update();
  ASSERT_EQ(manager.MusicChannel(), 0);
  FakeSampleState& music = OnChannel(0);
  // The music has to be on its channel before the tag starts, since it is the start of the tag
  // that sets the fade on the music.
  manager.QueueRequest(Request(3136, kSoundMusicTag));
  manager.Update();
  ASSERT_EQ(manager.TagId(), 3136);
  // A reference and not a copy, so the checks below see the channel as it stands after each run.
  const SoundChannel& channel = manager.Channel(0);

  // This fade runs straight, unlike the one that retires a continuous sound: after 125 of 250 ms
  // the volume is 50, after 225 it is 10.
  RunFor(125, 25);
  EXPECT_EQ(channel.volume, 50);
  EXPECT_EQ(music.volume, 25) << "the music level of the faded volume";
  RunFor(100, 25);
  EXPECT_EQ(channel.volume, 10);
  RunFor(25, 25);
  EXPECT_EQ(channel.volume, 0);
  EXPECT_EQ(channel.fadeDownMs, 0);
  // The hold ends at the first update past 6000 ms, not at 6000 itself, so it takes one more step
  // of 25 ms.
  RunFor(6000, 25);
  EXPECT_EQ(channel.holdMs, 6000) << "6000 ms into the hold it still holds";
  RunFor(25, 25);
  EXPECT_EQ(channel.holdMs, 0);
  EXPECT_EQ(channel.volume, 0);
  RunFor(3500, 25);
  EXPECT_EQ(channel.volume, 50);
  // 6975 of 7000 ms is 99.6 percent, which truncates to 99; the fade is still on until the last
  // step brings it to 100 and clears fadeUpMs.
  RunFor(3475, 25);
  EXPECT_EQ(channel.volume, 99);
  EXPECT_EQ(channel.fadeUpMs, 7000);
  RunFor(25, 25);
  EXPECT_EQ(channel.volume, 100);
  EXPECT_EQ(channel.fadeUpMs, 0);
  EXPECT_EQ(music.volume, 50);
}

// A line gives volume, variation and pitch in that order, and values left off its end are 0. An id
// without a line, or outside the table, gets 100, 0, 0.
TEST_F(SoundManagerTest, InitReadsTheUnitSoundVolumesAndOtherIdsTakeTheDefaults) {
  struct Case {
    int32_t id;
    int volume, variation, pitch;
  } cases[] = {
      {2685, 80, 50, 0},                                        // "TANK14=80,50"
      {2675, 90, 0, 100},                                       // "SCOUT5=90,0,100"
      {2682, 60, 0, 0},                                         // "TANK1=60"
      {2589, 100, 0, 0},                                        // no line
      {3116, 100, 0, 0},                                        // "FXS_END": the table's last slot
      {3155, 100, 0, 0},  {-1, 100, 0, 0}, {70000, 100, 0, 0},  // outside the table
  };
  for (const Case& c : cases) {
    const SoundVolumeRecord record = manager.VolumeRecord(c.id);
    EXPECT_EQ(record.volume, c.volume) << c.id;
    EXPECT_EQ(record.variation, c.variation) << c.id;
    EXPECT_EQ(record.pitch, c.pitch) << c.id;
  }
  EXPECT_TRUE(manager.SoundAvailable());
}

// The device must refuse to open before Init runs, since Init is where the manager finds out
// whether there is sound.
TEST_F(SoundManagerTest, WithoutAnOutputEveryRequestIsDroppedAndUnitSoundsAreNeverAsked) {
  auto device = std::make_unique<os::HeadlessAudioDevice>();
  device->FailOpen(true);
  os::SetAudioDevice(std::move(device));
  SoundManager silent;
  // The factory records each call in made, so an empty list at the end shows that the manager did
  // not even try to make a sample.
  silent.SetSampleFactory([this](const SampleSource& source) {
    made.push_back(std::make_shared<FakeSampleState>());
    return std::make_unique<FakeSample>(made.back(), true);
    (void)source;
  });
  silent.Init();
  EXPECT_FALSE(silent.SoundAvailable());
  EXPECT_EQ(silent.VolumeRecord(2685).volume, 100) << "no table read";
  world::UNITINFO unit;
  unit.sound_table = kTestSoundTable;
  // Unit sounds stop before the queue, while interface sounds and music are still queued and then
  // thrown away by the next update, so the queue cannot fill up without an output.
  silent.PlayUnitSound(unit, 12, false);
  EXPECT_TRUE(silent.QueuedRequests().empty());
  silent.PlayInterfaceSound(3155);
  silent.PlayMusic(kFirstMusicTrack, true);
  EXPECT_EQ(silent.QueuedRequests().size(), 2u);
  silent.Update();
  EXPECT_TRUE(silent.QueuedRequests().empty());
  EXPECT_TRUE(made.empty()) << "no sample is made";
}

// The kind decides where a sample comes from: music and tags are named by a file in the music
// folder, other kinds by their sound id with the file name left empty. The two flags are loop and
// skipIntro, in that order.
TEST_F(SoundManagerTest, StreamedSamplesComeFromTheMusicFolderByTheirFileNameText) {
  std::unique_ptr<ChannelSample> sample;
  ASSERT_EQ(manager.CreateSample(3118, kSoundMusic, true, false, &sample), kStartDone);
  EXPECT_EQ(made.back()->source.fileName, "music/HMN1_MSC.acm");
  EXPECT_TRUE(made.back()->source.loop);
  ASSERT_EQ(manager.CreateSample(3136, kSoundMusicTag, false, false, &sample), kStartDone);
  EXPECT_EQ(made.back()->source.fileName, "music/HIT1_TAG.acm");
  // The count shows that both refusals below come before the factory is called.
  const size_t before = made.size();
  EXPECT_EQ(manager.CreateSample(3133, kSoundMusic, false, false, &sample), kStartNoSample)
      << "a name with a folder in it is refused";
  EXPECT_EQ(manager.CreateSample(3151, kSoundMusic, false, false, &sample), kStartNoSample)
      << "no file-name text";
  EXPECT_EQ(made.size(), before);

  ASSERT_EQ(manager.CreateSample(2682, kSoundUnitState, true, true, &sample), kStartDone);
  EXPECT_EQ(made.back()->source.soundId, 2682);
  EXPECT_TRUE(made.back()->source.fileName.empty());
  EXPECT_TRUE(made.back()->source.skipIntro);
  // The same flag reached through the queue: a request with this event has its sample made with
  // skipIntro, without the caller passing it.
  SoundRequest working = Request(2682, kSoundUnitState, kSkipIntroEvent);
  manager.QueueRequest(working);
  manager.Update();
  EXPECT_TRUE(made.back()->source.skipIntro) << "the working sound starts at its loop";
}

TEST_F(SoundManagerTest, VolumeSettingsReachTheSamplesOfTheirKinds) {
  const int kinds[] = {kSoundUnitEffect, kSoundUnitState, kSoundInterface,
                       kSoundVoice,      kSoundMusic,     kSoundMusicTag};
  // The kind constants serve as indexes into this array, so its order must follow their values.
  const int32_t ids[] = {2685, 2682, 3155, 1990, 3118, 3136};  // by kind
  for (int kind : kinds) {
    ASSERT_EQ(manager.StartRequest(Request(ids[kind], kind, 0, 0, 80)), kStartDone) << kind;
  }
  struct Case {
    int kind;
    std::vector<int> follow;  // the kinds whose samples take the new level
  } cases[] = {
      {kSoundInterface, {0, 1, 2}}, {kSoundVoice, {3}},     {kSoundMusic, {4, 5}},
      {kSoundMusicTag, {5}},        {kSoundUnitState, {1}},
  };
  for (const Case& c : cases) {
    for (int kind : kinds) {
      // No level can produce -1, so a sample that still has it was not touched by the SetVolume
      // below.
      Made(ids[kind]).volume = -1;
    }
    // The requests were started at 80, so a level of 50 gives 40. Setting the interface level
    // reaches all three effect kinds, and music reaches tags too, while a unit state or a tag can
    // also be set alone.
    manager.SetVolume(c.kind, 50);
    for (int kind : kinds) {
      const bool follows = std::find(c.follow.begin(), c.follow.end(), kind) != c.follow.end();
      EXPECT_EQ(Made(ids[kind]).volume, follows ? 40 : -1) << c.kind << " " << kind;
    }
  }
}

// One sound is left waiting while three play, so that StopAll has both a queue and channels to
// clear.
TEST_F(SoundManagerTest, StopAllAndShutdownLeaveNothingPlaying) {
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.QueueRequest(Request(1990, kSoundVoice));
  manager.PlayInterfaceSound(3155);
  manager.Update();
  manager.PlayInterfaceSound(3156);
  ASSERT_EQ(BusyChannels(), 3);
  manager.StopAll();
  EXPECT_EQ(BusyChannels(), 0);
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(manager.MusicId(), -1);
  EXPECT_EQ(manager.VoiceId(), -1);
  EXPECT_EQ(manager.VoiceChannel(), -1);
  // The list shares ownership of the fake states, so they can still be read after the manager has
  // let go of the samples.
  for (const auto& state : made) {
    EXPECT_TRUE(state->stopped);
  }

  // StopAll leaves the manager usable, so a new sound starts here; Shutdown does not, and also
  // puts the volume table back to its defaults.
  manager.PlayInterfaceSound(3155);
  manager.Update();
  manager.Shutdown();
  EXPECT_TRUE(Made(3155).stopped);
  EXPECT_FALSE(manager.SoundAvailable());
  EXPECT_EQ(manager.VolumeRecord(2685).volume, 100);
  const size_t before = made.size();
  manager.PlayInterfaceSound(3156);
  manager.Update();
  EXPECT_EQ(made.size(), before) << "nothing is made once shut down";
}

}  // namespace
}  // namespace sound

// Unit sounds: the table's sound for an event, continuous sounds remembered and retired, random
// volume and pitch within their bounds, the water sounds of amphibious units, positions that
// follow the map view, and the effects switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/settings.h"
#include "tests/sound/sound_fixture.h"
#include "world/screen_state.h"
#include "world/unit_flags.h"

namespace sound {
namespace {

// Feeds hand-made units to the sound manager and checks what it queues, plays and notes on the
// unit. PlayUnitSound turns an event number into a request through the unit's sound table, and
// Update moves waiting requests to channels. Two memories outlast a call: the manager's queue and
// channels, and the unit's own sound field, which holds its last continuous event. Tests that
// repeat an event therefore clear both, with StopAll and by setting the field to 0.
class UnitSoundTest : public SoundManagerTest {
 protected:
  UnitSoundTest() { Place(unit, 10, 10, 0x2001); }

  static void Place(world::UNITINFO& u, int16_t x, int16_t y, uint16_t id) {
    u.sound_table = kTestSoundTable;
    u.flags = world::kMobileLandUnit;
    u.grid_x = x;
    u.grid_y = y;
    u.id = id;
  }

  // A wrong count is reported without ending the test, so an empty queue yields a default request
  // instead of a read past the end.
  SoundRequest OnlyRequest() {
    const std::vector<SoundRequest> queued = manager.QueuedRequests();
    EXPECT_EQ(queued.size(), 1u);
    return queued.empty() ? SoundRequest{} : queued[0];
  }

  world::UNITINFO unit;
};

TEST_F(UnitSoundTest, EventsPlayTheirTableSoundsOnceContinuouslyOrLooped) {
  struct Case {
    int event;
    int32_t soundId;
    int kind;
    uint8_t loop;
    uint8_t remembered;  // the unit's sound field afterwards
  } cases[] = {
      {12, 2685, kSoundUnitEffect, 0, 0},  // firing: once
      {1, 2682, kSoundUnitState, 1, 1},    // idle: continuous and looped
      {5, 2684, kSoundUnitState, 0, 5},    // stopping: continuous
  };
  for (const Case& c : cases) {
    manager.StopAll();
    unit.sound = 0;
    manager.PlayUnitSound(unit, c.event, false);
    const SoundRequest request = OnlyRequest();
    EXPECT_EQ(request.soundId, c.soundId) << c.event;
    EXPECT_EQ(request.kind, c.kind) << c.event;
    EXPECT_EQ(request.loop, c.loop) << c.event;
    EXPECT_EQ(request.event, c.event);
    EXPECT_EQ(request.unitId, 0x2001);
    EXPECT_EQ(request.priority, 0);
    EXPECT_EQ(unit.sound, c.remembered) << c.event;
  }
  manager.StopAll();
  // The field still holds 5 from the last case; at 0, the check below shows that the forced play
  // wrote nothing.
  unit.sound = 0;
  manager.PlayUnitSound(unit, 1, true);
  EXPECT_EQ(OnlyRequest().kind, kSoundUnitEffect) << "forced to play once";
  EXPECT_EQ(OnlyRequest().loop, 0);
  EXPECT_EQ(unit.sound, 0) << "and not remembered";
}

TEST_F(UnitSoundTest, TheSoundIsPlacedByTheUnitsDistanceFromTheViewCentre) {
  Place(unit, 38, 38, 0x2001);  // 28 squares right and down of (10, 10)
  manager.PlayUnitSound(unit, 1, false);  // TANK1: volume 60, no variation
  const SoundRequest request = OnlyRequest();
  EXPECT_EQ(request.baseVolume, 60);
  // The volume falls with distance: 60 - 60 x 28 / 112 = 45. The offset is diagonal, yet a unit 28
  // squares away along one axis gets the same 45, so the two offsets are not added.
  EXPECT_EQ(request.volume, 45);
  EXPECT_EQ(request.pan, 75);
  EXPECT_EQ(request.pitch, 100);
  EXPECT_EQ(request.x, 38);
  EXPECT_EQ(request.y, 38);

  world::UNITINFO far;
  Place(far, -300, 10, 0x2002);
  // The first unit's request still waits, so this one is read from the back of the queue.
  manager.PlayUnitSound(far, 14, false);
  EXPECT_EQ(manager.QueuedRequests().back().volume, 0) << "beyond the map's width: silent";

  testWorld.SetSetting(core::SettingKey::Channels_Reversed, 1);
  manager.StopAll();
  // Event 1 is still remembered from the first call and would be skipped; the mirrored pan is then
  // 100 - 75 = 25.
  unit.sound = 0;
  manager.PlayUnitSound(unit, 1, false);
  EXPECT_EQ(OnlyRequest().pan, 25) << "a unit to the right plays on the left";
}

TEST_F(UnitSoundTest, RandomVolumeAndPitchStayWithinTheirBounds) {
  struct Case {
    int event;
    int loVolume, hiVolume, loPitch, hiPitch;
  } cases[] = {
      {12, 60, 80, 100, 100},  // TANK14=80,50: 80 - 40 x 50 % to 80
      {8, 90, 90, 88, 125},    // SCOUT5=90,0,100: pitch 100 - 12 to 100 + 25
      {14, 0, 100, 100, 100},  // TANK16=100,255: the variation reaches below silence, held at 0
  };
  for (const Case& c : cases) {
    std::vector<int> volumes;
    std::vector<int> pitches;
    // Both ends of a range must be hit exactly, not just respected, so the draws have to be many:
    // if the 21 volumes from 60 to 80 are equally likely, 400 draws almost surely include 60 and
    // 80.
    for (int i = 0; i < 400; ++i) {
      manager.StopAll();
      unit.sound = 0;
      manager.PlayUnitSound(unit, c.event, true);
      volumes.push_back(OnlyRequest().baseVolume);
      pitches.push_back(OnlyRequest().pitch);
    }
    EXPECT_EQ(*std::min_element(volumes.begin(), volumes.end()), c.loVolume) << c.event;
    EXPECT_EQ(*std::max_element(volumes.begin(), volumes.end()), c.hiVolume) << c.event;
    EXPECT_EQ(*std::min_element(pitches.begin(), pitches.end()), c.loPitch) << c.event;
    EXPECT_EQ(*std::max_element(pitches.begin(), pitches.end()), c.hiPitch) << c.event;
  }
}

TEST_F(UnitSoundTest, AmphibiousUnitsOnWaterPlayTheNextSoundForTheirMovingEvents) {
  // With both flags set, image_base 8 selects the water sounds and 0 the land ones. On water event
  // 3 shifts from 2683 to 2684 and event 5 from 2684 to 2685, while firing, event 12, keeps 2685.
  unit.flags = world::kMobileLandUnit | world::kMobileSeaUnit;
  struct Case {
    int16_t imageBase;
    int event;
    int32_t soundId;
  } cases[] = {{8, 3, 2684}, {0, 3, 2683}, {8, 5, 2685}, {8, 12, 2685}};
  for (const Case& c : cases) {
    manager.StopAll();
    // The field stores the event, not the sound, so without this reset the second case, event 3
    // again, would queue nothing although its sound differs.
    unit.sound = 0;
    unit.image_base = c.imageBase;
    manager.PlayUnitSound(unit, c.event, false);
    EXPECT_EQ(OnlyRequest().soundId, c.soundId) << c.imageBase << " " << c.event;
  }
}

TEST_F(UnitSoundTest, NothingPlaysForARememberedEventMissingSoundsOrEffectsOff) {
  std::vector<SoundRequest> seen;
  manager.SetRequestObserver([&seen](const SoundRequest& r) { seen.push_back(r); });
  manager.PlayUnitSound(unit, 3, false);
  manager.PlayUnitSound(unit, 3, false);
  EXPECT_EQ(seen.size(), 1u) << "the continuous sound it already has";
  // A missing one-shot event leaves the remembered 3 alone, whereas a missing continuous one ends
  // the unit's sound.
  manager.PlayUnitSound(unit, 13, false);  // a one-shot event the table lacks
  manager.PlayUnitSound(unit, 19, false);  // no such event
  manager.PlayUnitSound(unit, -1, false);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(unit.sound, 3);

  world::UNITINFO silentType;
  Place(silentType, 10, 10, 0x2002);
  silentType.sound_table = nullptr;
  manager.PlayUnitSound(silentType, 12, false);
  EXPECT_EQ(seen.size(), 1u);

  testWorld.SetSetting(core::SettingKey::disable_fx, 1);
  manager.PlayUnitSound(unit, 5, false);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(unit.sound, 5) << "remembered even while effects are off";
}

TEST_F(UnitSoundTest, StoppingFadesTheTrackedSoundAndDropsTheUnitsWaitingRequests) {
  manager.PlayUnitSound(unit, 1, false);
  // Puts the idle sound on channel 0, so that there is a tracked channel to fade. No further
  // Update runs before the stop, which keeps the next three requests waiting.
  manager.Update();
  ASSERT_EQ(manager.TrackedChannel(), 0);
  world::UNITINFO other;
  Place(other, 12, 12, 0x2002);
  manager.PlayUnitSound(unit, 12, false);   // this unit's shot: kind 0, stays
  manager.PlayUnitSound(unit, 3, false);    // this unit's move: kind 1, goes
  manager.PlayUnitSound(other, 14, false);  // another unit's: stays
  ASSERT_EQ(QueuedIds(), (std::vector<int32_t>{2685, 2683, 2687}));

  // Event 0 asks for silence: the channel is no longer tracked at once, but its sample stops only
  // after the 500 ms fade.
  manager.PlayUnitSound(unit, 0, false);
  EXPECT_EQ(unit.sound, 0);
  EXPECT_EQ(manager.TrackedChannel(), -1);
  EXPECT_EQ(manager.Channel(0).fadeDownMs, 500);
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{2685, 2687}));
  RunFor(500);
  EXPECT_TRUE(Made(2682).stopped);

  // A continuous event the table lacks: what played no longer fits.
  manager.PlayUnitSound(unit, 1, false);
  manager.Update();
  ASSERT_EQ(manager.TrackedChannel(), 0);
  manager.PlayUnitSound(unit, 15, false);
  EXPECT_EQ(manager.Channel(0).fadeDownMs, 500);
  EXPECT_EQ(unit.sound, 0);
}

TEST_F(UnitSoundTest, PlayingSoundsFollowTheMapViewAndTheTrackedUnit) {
  testWorld.SetSetting(core::SettingKey::fx_sound_level, 50);
  Place(unit, 38, 10, 0x2001);
  manager.PlayUnitSound(unit, 1, false);  // TANK1, base 60
  manager.PlayInterfaceSound(3155);
  manager.Update();
  // Held by reference, so the later checks read what the manager has sent since. The volume here
  // is 45 x 50 % = 22.5, cut to 22.
  FakeSampleState& engine = Made(2682);
  EXPECT_EQ(engine.pan, 75);
  EXPECT_EQ(engine.volume, 22) << "(60 - 60 x 28 / 112) x 50 %";

  // The centre becomes ((28 + 48) / 2, (0 + 20) / 2) = (38, 10), so the distance is 0 and the
  // volume 60 x 50 % = 30.
  host.view = {28, 0, 48, 20};  // centred on the unit
  manager.UpdateSoundPositions();
  EXPECT_EQ(engine.pan, 50);
  EXPECT_EQ(engine.volume, 30);
  EXPECT_EQ(manager.Channel(0).volume, 45) << "the stored volume stays";
  EXPECT_EQ(Made(3155).pan, 50) << "interface sounds have no place";

  unit.grid_x = 10;
  manager.UpdateUnitSoundPosition(unit);
  EXPECT_EQ(manager.Channel(0).x, 10);
  EXPECT_EQ(engine.pan, 25);
  EXPECT_EQ(engine.volume, 22);
}

TEST_F(UnitSoundTest, TheEffectsSwitchSilencesEffectsAndBringsBackTheSelectedUnitsSound) {
  auto* selected = new world::UNITINFO;
  Place(*selected, 10, 10, 0x2003);
  world::GameScreenState().SelectedUnit = selected;
  manager.PlayMusic(kFirstMusicTrack, false);
  manager.PlayUnitSound(*selected, 3, false);
  manager.PlayInterfaceSound(3155);
  manager.Update();
  // Asked for after Update, so the shot and the voice still wait when effects go off, while the
  // sounds before them already play.
  manager.PlayUnitSound(unit, 12, false);
  manager.QueueRequest(SoundRequest{1990, 100, 100, 100, kSoundVoice});

  testWorld.SetSetting(core::SettingKey::disable_fx, 1);
  manager.SetEffectsDisabled(true);
  EXPECT_TRUE(Made(2683).stopped);
  EXPECT_TRUE(Made(3155).stopped);
  EXPECT_FALSE(Made(kFirstMusicTrack).stopped);
  EXPECT_EQ(manager.TrackedChannel(), -1);
  EXPECT_EQ(QueuedIds(), std::vector<int32_t>{1990}) << "the waiting shot goes, the voice stays";
  EXPECT_EQ(selected->sound, 3);

  // The setting is cleared before the call because a unit sound asked for while disable_fx is set
  // is remembered but not queued.
  testWorld.SetSetting(core::SettingKey::disable_fx, 0);
  manager.SetEffectsDisabled(false);
  EXPECT_EQ(QueuedIds(), (std::vector<int32_t>{1990, 2683})) << "its moving sound again";
  EXPECT_EQ(selected->sound, 3);
}

}  // namespace
}  // namespace sound

// Unit sounds: a unit's sound for an event of its type's table, with its preset volume and random
// variations, placed by its distance from the centre of the map view; the one continuous unit
// sound the manager tracks, and the effects switch.
#include "sound/sound_manager.h"

#include <algorithm>

#include "core/settings.h"
#include "os/ticks.h"
#include "sound/sound_placement.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_sound_tables.h"

namespace sound {
namespace {

// How each event 0 to 18 plays: once, continuously (as kind 1, remembered in the unit's `sound`
// field) and looped.
constexpr uint8_t kOneShot = 1;
constexpr uint8_t kContinuous = 2;
constexpr uint8_t kLooped = 4;
constexpr uint8_t kUnitSoundEventFlags[] = {0, 6, 6, 6, 6, 2, 2, 2, 6, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
constexpr int kEventCount = static_cast<int>(sizeof kUnitSoundEventFlags);

// A table holds at most 19 pairs before its end.
constexpr int kMaxTablePairs = 19;

// A unit that is both a land and a sea unit, showing its water look, plays the water version of
// its moving sounds: the next id.
constexpr uint32_t kAmphibiousFlags = world::kMobileLandUnit | world::kMobileSeaUnit;
constexpr int16_t kWaterImageBase = 8;
constexpr int kLastWaterEvent = 5;

bool EffectsOff() { return core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fx) != 0; }

bool ChannelsReversed() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::Channels_Reversed) != 0;
}

// The sound id of the event in the table, or -1.
int32_t FindUnitSound(const world::UnitSoundEntry* table, int event) {
  for (int i = 0; i < kMaxTablePairs; ++i) {
    if (table[i].event == 0 || table[i].resource == world::kSoundTableEnd) {
      break;
    }
    if (table[i].event == event) {
      return table[i].resource;
    }
  }
  return -1;
}

}  // namespace

void SoundManager::PlayUnitSound(world::UNITINFO& unit, int event, bool forceOneShot) {
  if (event < 0 || event >= kEventCount) {
    return;  // no such event: nothing to play or to stop
  }
  std::lock_guard lock(mutex_);
  const uint8_t tableFlags = kUnitSoundEventFlags[event];
  const uint8_t flags = forceOneShot ? kOneShot : tableFlags;
  if ((flags & kContinuous) != 0) {
    const uint8_t remembered = unit.sound;
    unit.sound = static_cast<uint8_t>(event);
    if (remembered == event) {
      return;
    }
  }
  if (event == world::kSoundEventStop) {
    StopUnitSound(unit);
    return;
  }
  if (EffectsOff() || !soundAvailable_ || unit.sound_table == nullptr) {
    return;
  }
  int32_t soundId = FindUnitSound(unit.sound_table, event);
  if (soundId < 0) {
    if (tableFlags != kOneShot) {
      StopUnitSound(unit);  // what played for the unit before no longer fits
    }
    return;
  }
  if (event <= kLastWaterEvent && (unit.flags & kAmphibiousFlags) == kAmphibiousFlags &&
      unit.image_base == kWaterImageBase) {
    ++soundId;
  }
  const SoundVolumeRecord figures = VolumeRecord(soundId);
  int baseVolume = figures.volume;
  if (figures.variation != 0) {
    // A variation above 200 % would reach below silence.
    baseVolume = Draw(std::max(0, figures.volume - figures.volume / 2 * figures.variation / 100),
                      figures.volume);
  }
  int pitch = 100;
  if (figures.pitch != 0) {
    pitch = Draw(100 - 12 * figures.pitch / 100, 100 + 25 * figures.pitch / 100);
  }
  const SoundPlacement placement = PlaceSound(baseVolume, unit.grid_x, unit.grid_y,
                                              world::Services<SoundHostServices>().MapView(),
                                              ChannelsReversed());
  SoundRequest request;
  request.soundId = soundId;
  request.volume = static_cast<uint16_t>(std::max(0, placement.volume));
  request.baseVolume = static_cast<uint16_t>(baseVolume);
  request.pitch = static_cast<uint16_t>(pitch);
  request.kind = (flags & kContinuous) != 0 ? kSoundUnitState : kSoundUnitEffect;
  request.pan = static_cast<int16_t>(placement.pan);
  request.loop = (flags & kLooped) != 0 ? 1 : 0;
  request.x = unit.grid_x;
  request.y = unit.grid_y;
  request.event = event;
  request.unitId = static_cast<int16_t>(unit.id);
  QueueRequest(request);
}

void SoundManager::StopUnitSound(world::UNITINFO& unit) {
  std::lock_guard lock(mutex_);
  if (trackedChannel_ >= 0) {
    channels_[trackedChannel_].fadeDownMs = kRetireFadeMs;
    channels_[trackedChannel_].fadeStart = os::TickMs();
    trackedChannel_ = -1;
  }
  unit.sound = 0;
  const int16_t unitId = static_cast<int16_t>(unit.id);
  RemoveQueued([unitId](const SoundRequest& request) {
    return request.unitId == unitId && request.kind != kSoundUnitEffect;
  });
}

void SoundManager::SetEffectsDisabled(bool off) {
  std::lock_guard lock(mutex_);
  if (off) {
    for (int i = 0; i < kChannelCount; ++i) {
      if (channels_[i].sample && channels_[i].kind <= kSoundInterface) {
        FreeChannel(i);
      }
    }
    trackedChannel_ = -1;
    // What waits would otherwise still be heard once.
    RemoveQueued([](const SoundRequest& request) { return request.kind <= kSoundInterface; });
    return;
  }
  auto* unit = dynamic_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (unit == nullptr) {
    return;
  }
  const int remembered = unit->sound;
  PlayUnitSound(*unit, world::kSoundEventStop, false);
  if (remembered != world::kSoundEventStop) {
    PlayUnitSound(*unit, remembered, false);
  }
}

void SoundManager::UpdateSoundPositions() {
  std::lock_guard lock(mutex_);
  for (SoundChannel& channel : channels_) {
    if (channel.sample && channel.kind <= kSoundUnitState) {
      PlaceChannel(channel);
    }
  }
}

void SoundManager::UpdateUnitSoundPosition(const world::UNITINFO& unit) {
  std::lock_guard lock(mutex_);
  if (trackedChannel_ < 0) {
    return;
  }
  SoundChannel& channel = channels_[trackedChannel_];
  channel.x = unit.grid_x;
  channel.y = unit.grid_y;
  PlaceChannel(channel);
}

// The channel's stored volume stays as it started; only the sample follows the distance.
void SoundManager::PlaceChannel(SoundChannel& channel) {
  const SoundPlacement placement =
      PlaceSound(channel.baseVolume, channel.x, channel.y,
                 world::Services<SoundHostServices>().MapView(), ChannelsReversed());
  channel.pan = static_cast<int16_t>(placement.pan);
  channel.sample->SetPan(placement.pan);
  channel.sample->SetVolume(std::max(0, placement.volume) * SoundLevelSetting(channel.kind) / 100);
}

}  // namespace sound

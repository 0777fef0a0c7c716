// The sound manager's queue, channels, service and fades.
#include "sound/sound_manager.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/resources.h"
#include "core/settings.h"
#include "core/sound_volumes.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "sound/sound_host_services.h"
#include "sound/sound_output.h"

namespace sound {
namespace {

bool IsUnitOrInterfaceKind(int kind) { return kind >= kSoundUnitEffect && kind <= kSoundInterface; }

int Setting(core::SettingKey key) { return core::GlobalSettings().GetSettingInt(key); }

}  // namespace

int SoundLevelSetting(int kind) {
  if (kind == kSoundVoice) {
    return Setting(core::SettingKey::voice_level);
  }
  return Setting(IsStreamedKind(kind) ? core::SettingKey::music_level
                                      : core::SettingKey::fx_sound_level);
}

SoundManager::SoundManager() : musicTags_(MusicTagTable()) { musicTrackPlayed_.fill(kMarkNotYetPlayed); }

SoundManager::~SoundManager() {
  std::lock_guard lock(mutex_);
  for (int i = 0; i < kChannelCount; ++i) {
    FreeChannel(i);
  }
}

void SoundManager::Init() {
  std::lock_guard lock(mutex_);
  soundAvailable_ = InitAudioOutput() != 0;
  random_.Seed(os::TickMs());
  if (!soundAvailable_ || !core::OpenSoundVolumes()) {
    return;
  }
  // The last record, of "FXS_END", ends every unit's list and keeps its defaults.
  for (int i = 0; i + 1 < kVolumeRecordCount; ++i) {
    uint8_t figures[3];
    core::GetUnitSoundVolume(kFirstVolumeSound + i, figures);
    volumes_[i] = {figures[0], figures[1], figures[2]};
  }
  core::CloseSoundVolumes();
}

void SoundManager::Shutdown() {
  std::lock_guard lock(mutex_);
  StopAll();
  volumes_.fill({});
  if (soundAvailable_) {
    CloseAudioOutput();
  }
  soundAvailable_ = false;
}

void SoundManager::StopAll() {
  std::lock_guard lock(mutex_);
  StopMusicAndTag();
  for (int i = 0; i < kChannelCount; ++i) {
    FreeChannel(i);
  }
  queueLength_ = 0;
}

void SoundManager::SetVolume(int kind, int percent) {
  std::lock_guard lock(mutex_);
  for (SoundChannel& channel : channels_) {
    const bool covered = channel.kind == kind ||
                         (kind == kSoundInterface && IsUnitOrInterfaceKind(channel.kind)) ||
                         (kind == kSoundMusic && channel.kind == kSoundMusicTag);
    if (channel.sample && covered) {
      channel.sample->SetVolume(channel.volume * percent / 100);
    }
  }
}

void SoundManager::PlayInterfaceSound(int32_t soundId) {
  if (Setting(core::SettingKey::disable_fx) != 0) {
    return;
  }
  QueueRequest(SoundRequest::Centred(soundId, kSoundInterface));
}

// Unit and interface sounds of one event merge into the latest queued one of those kinds, which
// keeps the louder volume, so a salvo plays once; scanning back, a new continuous unit sound
// replaces the first queued one it meets before that. (Voices, music and tags carry event 0 as
// interface sounds do, but never absorb them: a click must not vanish while a voice waits.) An
// interface sound already playing is not started twice. Music and tags take over a queued
// request of their kind. Anything else goes behind the last request of at least its priority.
void SoundManager::QueueRequest(const SoundRequest& request) {
  std::lock_guard lock(mutex_);
  if (observer_) {
    observer_(request);
  }
  if (request.soundId == -1 || queueLength_ >= kQueueLength) {
    return;
  }
  if (IsUnitOrInterfaceKind(request.kind)) {
    for (int i = queueLength_ - 1; i >= 0; --i) {
      SoundRequest& queued = queue_[i];
      if (IsUnitOrInterfaceKind(queued.kind) && queued.event == request.event) {
        queued.volume = std::max(queued.volume, request.volume);
        return;
      }
      if (queued.kind == kSoundUnitState && request.kind == kSoundUnitState) {
        queued = request;
        return;
      }
    }
    if (request.kind == kSoundInterface) {
      for (const SoundChannel& channel : channels_) {
        if (channel.sample && channel.soundId == request.soundId && channel.sample->IsPlaying() != 0) {
          return;
        }
      }
    }
  } else if (IsStreamedKind(request.kind)) {
    for (int i = 0; i < queueLength_; ++i) {
      if (queue_[i].kind == request.kind) {
        queue_[i].soundId = request.soundId;
        return;
      }
    }
  }
  int at = queueLength_;
  if (request.priority > 0) {
    at = 0;
    for (int i = queueLength_ - 1; i >= 0; --i) {
      if (queue_[i].priority >= request.priority) {
        at = i + 1;
        break;
      }
    }
  }
  std::move_backward(queue_.begin() + at, queue_.begin() + queueLength_,
                     queue_.begin() + queueLength_ + 1);
  queue_[at] = request;
  ++queueLength_;
}

int SoundManager::StartRequest(const SoundRequest& request) {
  std::lock_guard lock(mutex_);
  if (request.kind == kSoundVoice && voiceChannel_ >= 0 &&
      channels_[voiceChannel_].sample->IsPlaying() != 0) {
    return kStartNoChannel;
  }
  int free = -1;
  for (int i = 0; i < kChannelCount; ++i) {
    if (channels_[i].sample && channels_[i].sample->IsPlaying() == 0) {
      FreeChannel(i);
    }
    if (!channels_[i].sample && free < 0) {
      free = i;
    }
  }
  if (free < 0) {
    return kStartNoChannel;
  }
  std::unique_ptr<ChannelSample> sample;
  const int made = CreateSample(request.soundId, request.kind, request.loop != 0,
                                request.event == kSkipIntroEvent, &sample);
  if (made != kStartDone) {
    if (request.kind == kSoundMusic) {
      MusicFailed(request.soundId);
    } else if (request.kind == kSoundMusicTag) {
      TagFailed();
    }
    return made;
  }
  sample->SetPan(request.pan);
  sample->SetVolume(SoundLevelSetting(request.kind) * request.volume / 100);
  sample->SetFrequency(request.pitch);
  sample->Play();

  SoundChannel& channel = channels_[free];
  channel = SoundChannel{};
  channel.sample = std::move(sample);
  channel.soundId = request.soundId;
  channel.kind = request.kind;
  channel.x = request.x;
  channel.y = request.y;
  channel.volume = request.volume;
  channel.baseVolume = request.baseVolume;
  channel.loop = request.loop;
  channel.pan = request.pan;
  channel.priority = request.priority;
  switch (request.kind) {
    case kSoundUnitState:
      if (trackedChannel_ >= 0 && channels_[trackedChannel_].sample) {
        channels_[trackedChannel_].fadeDownMs = kRetireFadeMs;
        channels_[trackedChannel_].fadeStart = os::TickMs();
      }
      trackedChannel_ = free;
      break;
    case kSoundVoice:
      voiceChannel_ = free;
      voiceId_ = request.soundId;
      break;
    case kSoundMusic:
      MusicStarted(free);
      break;
    case kSoundMusicTag:
      TagStarted(free);
      break;
    default:
      break;
  }
  return kStartDone;
}

int SoundManager::CreateSample(int32_t soundId, int kind, bool loop, bool skipIntro,
                               std::unique_ptr<ChannelSample>* sample) {
  std::lock_guard lock(mutex_);
  if (!soundAvailable_) {
    return kStartNoSample;
  }
  SampleSource source{soundId, kind, loop, skipIntro, {}};
  if (IsStreamedKind(kind)) {
    // A bare file name only: the text comes from the resource files and is joined to a folder.
    const std::optional<std::string> name = core::LoadResourceFileName(soundId);
    if (!name) {
      return kStartNoSample;
    }
    source.fileName = world::Services<SoundHostServices>().MusicFolder() + *name;
  }
  std::unique_ptr<ChannelSample> made;
  try {
    made = factory_ ? factory_(source) : MakeSoundSample(source);
  } catch (const std::bad_alloc&) {
    return kStartNoSample;
  }
  if (!made || !made->HasBuffer()) {
    return kStartNoSample;  // the sample stops as it is deleted
  }
  *sample = std::move(made);
  return kStartDone;
}

void SoundManager::Update() {
  std::lock_guard lock(mutex_);
  // An existing music channel whose stream has ended moves on; so does a failed track.
  if ((musicChannel_ >= 0 && channels_[musicChannel_].sample->StreamFinished()) || nextTrack_) {
    PlayNextMusicTrack();
  }
  if (tagChannel_ >= 0 && channels_[tagChannel_].sample->StreamFinished()) {
    FreeChannel(tagChannel_);
  }
  int kept = 0;
  bool voiceWaits = false;
  for (int i = 0; i < queueLength_; ++i) {
    const SoundRequest request = queue_[i];
    const bool voice = request.kind == kSoundVoice;
    if ((voice && voiceWaits) || StartRequest(request) == kStartNoChannel) {
      queue_[kept++] = request;
      voiceWaits = voiceWaits || voice;
    }
  }
  queueLength_ = kept;
  RunFades();
}

// A retired continuous unit sound falls by the rest of its fade at every update, on its base
// volume and its volume alike, so it falls faster than linearly, and stops at base volume 0.
// Music under a tag falls linearly to 0, holds, then rises linearly to its base volume; each
// phase starts at the update that ended the one before.
void SoundManager::RunFades() {
  const uint32_t now = os::TickMs();
  for (int i = 0; i < kChannelCount; ++i) {
    SoundChannel& channel = channels_[i];
    if (!channel.sample) {
      continue;
    }
    const int64_t elapsed = platform::ElapsedMs(channel.fadeStart);
    int volume = channel.volume;
    if (channel.fadeDownMs > 0) {
      const int64_t length = channel.fadeDownMs;
      const int64_t rest = length - std::min(elapsed, length);
      if (channel.kind == kSoundUnitState) {
        channel.baseVolume = static_cast<uint16_t>(rest * channel.baseVolume / length);
        volume = static_cast<int>(rest * channel.volume / length);
        if (channel.baseVolume == 0) {
          FreeChannel(i);
          continue;
        }
      } else {
        volume = static_cast<int>(channel.baseVolume * rest / length);
        if (rest == 0) {
          channel.fadeDownMs = 0;
          channel.fadeStart = now;
        }
      }
    } else if (channel.holdMs > 0) {
      if (elapsed > channel.holdMs) {
        channel.holdMs = 0;
        channel.fadeStart = now;
      }
    } else if (channel.fadeUpMs > 0) {
      const int64_t length = channel.fadeUpMs;
      const int64_t done = std::min(elapsed, length);
      volume = static_cast<int>(channel.baseVolume * done / length);
      if (done == length) {
        channel.fadeUpMs = 0;
      }
    }
    if (volume != channel.volume) {
      channel.volume = static_cast<uint16_t>(volume);
      const core::SettingKey level = channel.kind == kSoundUnitState ? core::SettingKey::fx_sound_level
                                                                     : core::SettingKey::music_level;
      channel.sample->SetVolume(volume * Setting(level) / 100);
    }
  }
}

void SoundManager::FreeChannel(int index) {
  SoundChannel& channel = channels_[index];
  if (channel.sample) {
    channel.sample->Stop();
  }
  channel = SoundChannel{};
  if (musicChannel_ == index) {
    musicChannel_ = -1;
    musicId_ = -1;
  }
  if (tagChannel_ == index) {
    tagChannel_ = -1;
    tagId_ = -1;
  }
  if (voiceChannel_ == index) {
    voiceChannel_ = -1;
    voiceId_ = -1;
  }
  if (trackedChannel_ == index) {
    trackedChannel_ = -1;
  }
}

void SoundManager::StopMusicAndTag() {
  if (musicChannel_ >= 0) {
    FreeChannel(musicChannel_);
  }
  if (tagChannel_ >= 0) {
    FreeChannel(tagChannel_);
  }
  musicId_ = -1;
  tagId_ = -1;
}

void SoundManager::RemoveQueued(const std::function<bool(const SoundRequest&)>& drop) {
  const auto end = std::remove_if(queue_.begin(), queue_.begin() + queueLength_, drop);
  queueLength_ = static_cast<int>(end - queue_.begin());
}

int SoundManager::Draw(int lo, int hi) { return lo + random_.Choice(hi - lo + 1); }

void SoundManager::SetRequestObserver(std::function<void(const SoundRequest&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void SoundManager::SetSampleFactory(SampleFactory factory) {
  std::lock_guard lock(mutex_);
  factory_ = std::move(factory);
}

void SoundManager::SeedRandom(uint32_t seed) {
  std::lock_guard lock(mutex_);
  random_.Seed(seed);
}

std::vector<SoundRequest> SoundManager::QueuedRequests() const {
  std::lock_guard lock(mutex_);
  return {queue_.begin(), queue_.begin() + queueLength_};
}

SoundVolumeRecord SoundManager::VolumeRecord(int32_t soundId) const {
  std::lock_guard lock(mutex_);
  const int32_t slot = soundId - kFirstVolumeSound;
  return slot >= 0 && slot < kVolumeRecordCount ? volumes_[slot] : SoundVolumeRecord{};
}

SoundManager& GlobalSoundManager() {
  // The output's owner is made first, so that it outlives the manager, whose samples release
  // their buffers on it when the manager goes at exit.
  struct OutputFirst {
    OutputFirst() { os::GetAudioDevice(); }
  };
  struct Owner : OutputFirst {
    SoundManager manager;
  };
  static Owner owner;
  return owner.manager;
}

}  // namespace sound

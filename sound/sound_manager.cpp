// The sound manager's queue.
#include "sound/sound_manager.h"

#include <algorithm>
#include <utility>

#include "core/settings.h"

namespace sound {

void SoundManager::PlayInterfaceSound(int32_t soundId) {
  if (core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fx) != 0) {
    return;
  }
  SoundRequest request;
  request.soundId = soundId;
  request.volume = 100;
  request.baseVolume = 100;
  request.pitch = 100;
  request.kind = kSoundInterface;
  request.pan = 50;
  QueueRequest(request);
}

void SoundManager::QueueRequest(const SoundRequest& request) {
  std::lock_guard lock(mutex_);
  if (observer_) {
    observer_(request);
  }
  if (request.soundId == -1 || queueLength_ >= kQueueLength) {
    return;
  }
  if (request.kind == kSoundUnitEffect || request.kind == kSoundUnitState || request.kind == kSoundInterface) {
    for (int i = queueLength_ - 1; i >= 0; --i) {
      SoundRequest& queued = queue_[i];
      if (queued.event == request.event) {
        queued.volume = std::max(queued.volume, request.volume);
        return;
      }
      if (queued.kind == kSoundUnitState && request.kind == kSoundUnitState) {
        queued = request;
        return;
      }
    }
  } else if (request.kind == kSoundMusic || request.kind == kSoundMusicTag) {
    for (int i = 0; i < queueLength_; ++i) {
      if (queue_[i].kind == request.kind) {
        queue_[i].soundId = request.soundId;
        return;
      }
    }
  }
  // Priority 0 or less goes to the end; a higher one behind the last request of at least its own.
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
  std::move_backward(queue_.begin() + at, queue_.begin() + queueLength_, queue_.begin() + queueLength_ + 1);
  queue_[at] = request;
  ++queueLength_;
}

void SoundManager::Update() {
  std::lock_guard lock(mutex_);
  if (!soundAvailable_) {
    queueLength_ = 0;
  }
}

void SoundManager::SetRequestObserver(std::function<void(const SoundRequest&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

std::vector<SoundRequest> SoundManager::QueuedRequests() const {
  std::lock_guard lock(mutex_);
  return {queue_.begin(), queue_.begin() + queueLength_};
}

SoundManager& GlobalSoundManager() {
  static SoundManager manager;
  return manager;
}

}  // namespace sound

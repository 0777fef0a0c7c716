// The one sound manager through which the game plays sound: callers post play requests, which the
// manager merges and orders in a queue of 20; its periodic Update (the 50 ms background thread
// and every input poll) starts them. Every change to the queue is made under the manager's lock,
// which its owner may take again; a thread holding the display lock may take it, never the
// reverse.
//
// So far the manager holds the requests of the interface sounds the widgets play. Until the sound
// output is probed, no sound is available and Update drops what is queued, as a manager without
// sound does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "sound/sound_kind.h"

namespace sound {

// Interface sounds the widgets play.
constexpr int32_t kSoundButtonPress = 3155;  // "MBUTT0"
constexpr int32_t kSoundList = 3189;         // "KCARG0": lists, scrolling, map clicks

struct SoundRequest {
  int32_t soundId = -1;  // resource id; -1 is never queued
  uint16_t volume = 0;   // percent after the distance rule
  uint16_t baseVolume = 0;
  uint16_t pitch = 100;  // frequency percent
  int32_t kind = kSoundUnitEffect;  // SoundKind
  int16_t pan = 50;  // 0 to 100, 50 centre
  uint8_t loop = 0;
  int16_t x = 0;  // map square of the sound's unit
  int16_t y = 0;
  int16_t priority = 0;  // voices only
  int32_t event = 0;     // unit sound event; 0 for every other kind
  int16_t unitId = -1;
};

class SoundManager {
 public:
  static constexpr int kQueueLength = 20;

  // Queues an interface sound (kind 2 at volume, base volume and pitch 100, pan 50) unless the
  // setting disable_fx is on.
  void PlayInterfaceSound(int32_t soundId);

  // Merges or inserts a request. Ignored for sound id -1 or a full queue. Unit and interface
  // sounds (kinds 0 to 2) are absorbed by the latest queued request of the same event, which
  // keeps the larger volume; before that, a new continuous unit sound replaces a queued one.
  // Music and tags replace the sound id of a queued request of their kind. Anything else goes
  // behind the last request of at least its priority.
  void QueueRequest(const SoundRequest& request);

  // The periodic service: starts what is queued. Without sound, every queued request fails to
  // make its sample and is dropped.
  void Update();

  // Called with every request handed to QueueRequest, before it is merged; tests watch the
  // interface sounds through it. Null for none.
  void SetRequestObserver(std::function<void(const SoundRequest&)> observer);

  // The queued requests, oldest first.
  std::vector<SoundRequest> QueuedRequests() const;

 private:
  mutable std::recursive_mutex mutex_;
  std::array<SoundRequest, kQueueLength> queue_{};
  int queueLength_ = 0;
  bool soundAvailable_ = false;
  std::function<void(const SoundRequest&)> observer_;
};

// The game's one sound manager.
SoundManager& GlobalSoundManager();

}  // namespace sound

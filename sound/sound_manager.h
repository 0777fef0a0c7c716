// The one sound manager through which the game plays sound. Callers post play requests (a unit's
// sound for an event, an interface click, a voice, a music track or a music tag); the manager
// merges and orders them in a queue of 20, and its periodic Update (the 50 ms background thread
// and every input poll) starts them on 20 channels, sets their volumes from the settings, places
// unit sounds in the stereo field by their distance from the centre of the map view, runs the
// fades, retires finished sounds and keeps the music going.
//
// Every operation takes the manager's lock, which its owner may take again; a thread holding the
// display lock may take it, never the reverse. Unit operations (play, stop, positions, voices and
// tags for a unit) run on the main thread, which owns the units.
//
// Random choices (variations, voices, music tracks, tags) come from the manager's own generator:
// some run on the background thread and all depend on local settings, so they must neither race
// with the game's generator nor shift the sequence peers keep in step.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "sound/channel_sample.h"
#include "sound/sound_kind.h"
#include "world/random.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace sound {

// Interface sounds the widgets play.
constexpr int32_t kSoundButtonPress = 3155;  // "MBUTT0"
constexpr int32_t kSoundList = 3189;         // "KCARG0": lists, scrolling, map clicks

// Music ids. The random set is the 16 tracks "MENU_MSC" to "ALN5_MSC"; others play on request.
constexpr int32_t kFirstMusicTrack = 3117;  // "MENU_MSC"
constexpr int kMusicTrackCount = 16;
constexpr int32_t kWinMusic = 3134;   // "WINR_MSC"
constexpr int32_t kLoseMusic = 3135;  // "LOSE_MSC"

// Music tags: 15 rows of four categories; row 15 stands for none.
constexpr int kMusicTagCount = 15;
constexpr int kNoMusicTag = 15;
constexpr int kTagHit = 0;
constexpr int kTagSwell = 1;
constexpr int kTagTension = 2;
constexpr int kTagAction = 3;

// Marks of the music tracks and tag rows.
constexpr uint8_t kMarkPlayed = 0;
constexpr uint8_t kMarkNotYetPlayed = 1;
constexpr uint8_t kMarkFailed = 255;

// Voice groups: by unit event. 6 and 7 are defined but unused.
constexpr int kVoiceGroupSelected = 0;
constexpr int kVoiceGroupAttack = 2;
constexpr int kVoiceGroupHit = 3;
constexpr int kVoiceGroupMove = 4;
constexpr int kVoiceGroupCount = 8;

// Answers of StartRequest and CreateSample.
constexpr int kStartDone = 0;
constexpr int kStartNoSample = 6;   // the sample could not be made: the request is dropped
constexpr int kStartNoChannel = 11;  // no channel free, or the voice channel busy: it stays

// A unit sound of this event (the working sound) starts at its loop, without its intro.
constexpr int32_t kSkipIntroEvent = 8;
// A continuous unit sound that gives way fades out over this time.
constexpr int32_t kRetireFadeMs = 500;

// The unit-sound volume table covers the sound ids 2589 ("RADAR13") to 3116 ("FXS_END").
constexpr int32_t kFirstVolumeSound = 2589;
constexpr int kVolumeRecordCount = 528;

struct SoundRequest {
  int32_t soundId = -1;  // resource id; -1 is never queued
  uint16_t volume = 0;   // percent after the distance rule
  uint16_t baseVolume = 0;  // percent before it (after the random variation)
  uint16_t pitch = 100;  // frequency percent
  int32_t kind = kSoundUnitEffect;  // SoundKind
  int16_t pan = 50;  // 0 to 100, 50 centre
  uint8_t loop = 0;
  int16_t x = 0;  // map square of the sound's unit
  int16_t y = 0;
  int16_t priority = 0;  // voices only
  int32_t event = 0;     // unit sound event; 0 for every other kind
  int16_t unitId = -1;

  // A sound without a place: full volume and pitch, in the centre.
  static SoundRequest Centred(int32_t soundId, int32_t kind) {
    SoundRequest request;
    request.soundId = soundId;
    request.volume = 100;
    request.baseVolume = 100;
    request.kind = kind;
    return request;
  }
};

// One of the 20 channels; free while it has no sample. Times in ms on the tick counter.
struct SoundChannel {
  std::unique_ptr<ChannelSample> sample;
  int32_t soundId = -1;
  int32_t kind = kSoundUnitEffect;
  int16_t x = 0;
  int16_t y = 0;
  uint16_t volume = 0;      // current percent, distance and fades applied
  uint16_t baseVolume = 0;  // percent before distance and fades
  uint8_t loop = 0;
  int16_t pan = 50;
  int32_t fadeDownMs = 0;  // 0: no fade-down
  int32_t holdMs = 0;
  int32_t fadeUpMs = 0;
  uint32_t fadeStart = 0;  // when the current fade phase began
  int16_t priority = 0;
};

// A music tag row: what plays, and how the music under it fades down, holds and comes back.
struct MusicTag {
  int32_t category;
  int32_t soundId;
  uint8_t mark;
  int32_t fadeDownMs;
  int32_t holdMs;
  int32_t fadeUpMs;
};

// A unit sound's volume figures in percent: the preset volume, its random variation and the
// random pitch variation.
struct SoundVolumeRecord {
  uint8_t volume = 100;
  uint8_t variation = 0;
  uint8_t pitch = 0;
};

// The 15 rows as they stand at the start: none played yet.
const std::array<MusicTag, kMusicTagCount>& MusicTagTable();

// The volume setting of a kind, in percent: voice_level for voices, music_level for music and
// tags, fx_sound_level for the others.
int SoundLevelSetting(int kind);

using SampleFactory = std::function<std::unique_ptr<ChannelSample>(const SampleSource&)>;

class SoundManager {
 public:
  static constexpr int kQueueLength = 20;
  static constexpr int kChannelCount = 20;

  SoundManager();
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  // Opens the sound output: sound is available when it opened. Then reads every unit sound's
  // volume figures from "SOUNDVOL". Seeds the generator from the clock.
  void Init();
  // Stops and deletes every sample (none may outlive the output), forgets the volume table and
  // closes the output: no sound is available afterwards.
  void Shutdown();
  // Stops music, tag and every channel, empties the queue and forgets the voice.
  void StopAll();
  // A volume setting of a kind changed to `percent`: the samples of that kind follow it (the
  // effects setting, kind 2, covers kinds 0 to 2; the music setting, kind 4, covers tags).
  void SetVolume(int kind, int percent);
  // Off stops every unit and interface sound; on replays the selected unit's continuous sound.
  void SetEffectsDisabled(bool off);

  // The unit's sound for a sound event of its type's table, placed by the distance rule. Event 0
  // stops the unit's continuous sound; `forceOneShot` plays a continuous event once.
  void PlayUnitSound(world::UNITINFO& unit, int event, bool forceOneShot);
  // The continuous unit sound fades out over 500 ms; the unit's waiting requests go.
  void StopUnitSound(world::UNITINFO& unit);
  // A kind-2 request at full volume in the centre, unless the setting disable_fx is on.
  void PlayInterfaceSound(int32_t soundId);
  // After the map view moved: unit sounds are placed anew.
  void UpdateSoundPositions();
  // The continuous unit sound moves to the unit's square.
  void UpdateUnitSoundPosition(const world::UNITINFO& unit);

  // Merges or inserts a request (see the rules at the definition). Ignored for sound id -1 or a
  // full queue.
  void QueueRequest(const SoundRequest& request);
  // Starts a request on a free channel: kStartDone, kStartNoSample or kStartNoChannel.
  int StartRequest(const SoundRequest& request);
  // Makes the sample of a sound: a music or tag file named by the sound id's file-name text in
  // the music folder, or a sound resource. kStartDone with *sample set, or kStartNoSample.
  int CreateSample(int32_t soundId, int kind, bool loop, bool skipIntro,
                   std::unique_ptr<ChannelSample>* sample);
  // The periodic service: music, tag, queue, fades.
  void Update();

  // Music (music.cpp). `follow` plays once and then moves on to random tracks; without it the
  // track is asked to loop.
  void PlayMusic(int32_t id, bool follow);
  void SetMusicDisabled(bool off);
  void PlayNextMusicTrack();
  // A row of the category not yet played, or kNoMusicTag.
  int PickMusicTag(int category);
  // The tag triggers: an order given to a large attacking group, the selected unit hit, and
  // every frame of a turn (a swell or tension at most every 30 s).
  void PlayActionMusicTag(const world::UNITINFO& unit);
  void PlayDamageMusicTag(const world::UNITINFO& unit);
  void PlayAmbientMusicTag();

  // Voices (voices.cpp). A negative priority stops the range.
  void PlayVoice(int32_t first, int32_t last, int16_t priority);
  bool IsVoiceRangeActive(int32_t first, int32_t last);
  void StopVoiceRange(int32_t first, int32_t last);
  void SetVoiceDisabled(bool off);
  // A voice of the unit's voice set for an event group; false when there is none.
  bool PlayUnitVoice(const world::UNITINFO& unit, int group);
  // Column 0, 1 or 2 of the unit's voice row, by the danger at its square and its health.
  int PickVoiceColumn(const world::UNITINFO& unit, int group);

  // Tests: every request handed to QueueRequest, before it is merged (null for none); the
  // samples the manager makes (null: the sound output's); the generator's seed.
  void SetRequestObserver(std::function<void(const SoundRequest&)> observer);
  void SetSampleFactory(SampleFactory factory);
  void SeedRandom(uint32_t seed);

  // What the manager holds, for tests and the game's displays. Channel indexes are -1 for none.
  std::vector<SoundRequest> QueuedRequests() const;
  const SoundChannel& Channel(int index) const { return channels_[index]; }
  int MusicChannel() const { return musicChannel_; }
  int TagChannel() const { return tagChannel_; }
  int VoiceChannel() const { return voiceChannel_; }
  int TrackedChannel() const { return trackedChannel_; }
  int32_t MusicId() const { return musicId_; }
  int32_t TagId() const { return tagId_; }
  int32_t RememberedMusicId() const { return rememberedMusicId_; }
  int32_t VoiceId() const { return voiceId_; }
  bool NextTrackPending() const { return nextTrack_; }
  bool SoundAvailable() const { return soundAvailable_; }
  int CurrentTagRow() const { return currentTagRow_; }
  uint8_t TrackMark(int track) const { return musicTrackPlayed_[track]; }
  const MusicTag& TagRow(int row) const { return musicTags_[row]; }
  SoundVolumeRecord VolumeRecord(int32_t soundId) const;

 private:
  // Stops and deletes the channel's sample and clears every index held to the channel.
  void FreeChannel(int index);
  // Music and tag (ids -1, channels freed).
  void StopMusicAndTag();
  // Takes the requests `drop` answers true for out of the queue, keeping the others' order.
  void RemoveQueued(const std::function<bool(const SoundRequest&)>& drop);
  // Pan and sample volume of a unit sound's channel from its square and base volume.
  void PlaceChannel(SoundChannel& channel);
  // A value lo to hi, each equally likely.
  int Draw(int lo, int hi);
  // No tag trigger plays while music is off or a tag plays.
  bool TagsSilent() const;
  // A row of the category becomes the current tag row and its tag is queued.
  void QueueMusicTag(int category);
  // The sound manager's starts of music and tags (music.cpp).
  void MusicStarted(int channel);
  void TagStarted(int channel);
  void MusicFailed(int32_t soundId);
  void TagFailed();
  void RunFades();

  mutable std::recursive_mutex mutex_;
  std::array<SoundRequest, kQueueLength> queue_{};
  int queueLength_ = 0;
  std::array<SoundChannel, kChannelCount> channels_;
  int musicChannel_ = -1;
  int tagChannel_ = -1;
  int voiceChannel_ = -1;
  int trackedChannel_ = -1;  // the one continuous unit sound (kind 1)
  int32_t musicId_ = -1;
  int32_t tagId_ = -1;
  int32_t rememberedMusicId_ = -1;
  int32_t voiceId_ = -1;
  bool nextTrack_ = false;
  bool followMusic_ = false;
  bool soundAvailable_ = false;
  std::array<SoundVolumeRecord, kVolumeRecordCount> volumes_{};
  std::array<uint8_t, kMusicTrackCount> musicTrackPlayed_;
  std::array<MusicTag, kMusicTagCount> musicTags_;
  int currentTagRow_ = kNoMusicTag;
  uint32_t tagClock_ = 0;  // when the music last started or an ambient tag was decided
  world::RandomGenerator random_;
  std::function<void(const SoundRequest&)> observer_;
  SampleFactory factory_;
};

// The game's one sound manager.
SoundManager& GlobalSoundManager();

}  // namespace sound

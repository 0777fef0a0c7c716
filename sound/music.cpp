// Music and music tags: one track streams at a time and moves on to a random track not heard yet;
// a tag plays over it while the music fades down, holds and fades back up.
#include "sound/sound_manager.h"

#include "core/resources.h"
#include "core/settings.h"
#include "os/ticks.h"
#include "os/trace.h"
#include "platform/input.h"
#include "world/game_flow_state.h"
#include "world/unit.h"
#include "world/unit_values.h"

namespace sound {
namespace {

// An ambient tag is decided at most this often; an order in a group larger than this plays the
// action tag.
constexpr uint32_t kAmbientTagPeriodMs = 30000;
constexpr int kActionGroupSize = 5;
constexpr int32_t kOrderAttacking = 25;

bool MusicOff() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::disable_music) != 0;
}

// Accepts ids 3117 to 3132. Subtracting kFirstMusicTrack from such an id gives a valid index into
// musicTrackPlayed_; 3134 would give 17, past its 16 entries.
bool InRandomSet(int32_t id) {
  return id >= kFirstMusicTrack && id < kFirstMusicTrack + kMusicTrackCount;
}

SoundRequest StreamRequest(int32_t soundId, int kind, bool loop) {
  SoundRequest request = SoundRequest::Centred(soundId, kind);
  request.loop = loop ? 1 : 0;
  return request;
}

// Marks every played entry not yet played; false when none was played.
template <typename Marks>
bool RenewPlayed(Marks&& marks) {
  bool renewed = false;
  for (uint8_t& mark : marks) {
    // Entries marked failed keep their mark, so a track that could not start is not drawn again in
    // a later round.
    if (mark == kMarkPlayed) {
      mark = kMarkNotYetPlayed;
      renewed = true;
    }
  }
  return renewed;
}

}  // namespace

// The manager copies this table when it is built and changes marks only in its copy. Rows of one
// category must stay adjacent, because PickMusicTag draws from the range between the category's
// first and last row.
const std::array<MusicTag, kMusicTagCount>& MusicTagTable() {
  static const std::array<MusicTag, kMusicTagCount> table = {{
      {kTagHit, 3136, kMarkNotYetPlayed, 250, 6000, 7000},        // "HIT1_TAG"
      {kTagHit, 3137, kMarkNotYetPlayed, 1000, 5000, 3000},       // "HIT2_TAG"
      {kTagHit, 3138, kMarkNotYetPlayed, 250, 0, 6500},           // "HIT3_TAG"
      {kTagSwell, 3139, kMarkNotYetPlayed, 3000, 1000, 10000},    // "SWL1_TAG"
      {kTagSwell, 3140, kMarkNotYetPlayed, 6500, 0, 9000},        // "SWL2_TAG"
      {kTagSwell, 3141, kMarkNotYetPlayed, 6500, 500, 8000},      // "SWL3_TAG"
      {kTagSwell, 3142, kMarkNotYetPlayed, 6250, 0, 1000},        // "SWL4_TAG"
      {kTagSwell, 3143, kMarkNotYetPlayed, 10500, 0, 6500},       // "SWL5_TAG"
      {kTagSwell, 3144, kMarkNotYetPlayed, 12500, 0, 5000},       // "LSW1_TAG"
      {kTagTension, 3145, kMarkNotYetPlayed, 6000, 4000, 11000},  // "TEN1_TAG"
      {kTagTension, 3146, kMarkNotYetPlayed, 250, 18000, 8000},   // "TEN2_TAG"
      {kTagTension, 3147, kMarkNotYetPlayed, 250, 15000, 4250},   // "TEN3_TAG"
      {kTagTension, 3148, kMarkNotYetPlayed, 8000, 9750, 5000},   // "TEN4_TAG"
      {kTagAction, 3149, kMarkNotYetPlayed, 7000, 10000, 2750},   // "ACT1_TAG"
      {kTagAction, 3150, kMarkNotYetPlayed, 2500, 9500, 2000},    // "ACT2_TAG"
  }};
  return table;
}

void SoundManager::PlayMusic(int32_t id, bool follow) {
  std::lock_guard lock(mutex_);
  // musicId_ is set only once a track has started, so this catches a track already playing, not
  // one still waiting in the queue.
  if (id == -1 || id == musicId_) {
    return;
  }
  if (MusicOff()) {
    rememberedMusicId_ = id;
    followMusic_ = follow;
    return;
  }
  StopMusicAndTag();
  followMusic_ = follow;
  // A follow request from outside the set, such as 3134, opens a new round of random tracks.
  // PlayNextMusicTrack passes ids inside the set, so its calls leave the marks alone.
  if (follow && !InRandomSet(id)) {
    RenewPlayed(musicTrackPlayed_);  // failed tracks stay failed
  }
  QueueRequest(StreamRequest(id, kSoundMusic, !follow));
}

void SoundManager::SetMusicDisabled(bool off) {
  std::lock_guard lock(mutex_);
  if (!off) {
    // PlayMusic reads the setting again, so disable_music must already be cleared here; otherwise
    // the id is merely remembered once more. A remembered id of -1 plays nothing.
    PlayMusic(rememberedMusicId_, followMusic_);
    return;
  }
  // This has to come before StopMusicAndTag, which resets musicId_ to -1.
  rememberedMusicId_ = musicId_;
  // Music asked for but not started yet is what plays when music comes back; it must not start
  // while music is off.
  for (const SoundRequest& request : QueuedRequests()) {
    if (request.kind == kSoundMusic && musicId_ == -1) {
      rememberedMusicId_ = request.soundId;
    }
  }
  RemoveQueued([](const SoundRequest& request) { return IsStreamedKind(request.kind); });
  StopMusicAndTag();
}

void SoundManager::PlayNextMusicTrack() {
  std::lock_guard lock(mutex_);
  bool unplayed = false;
  for (uint8_t mark : musicTrackPlayed_) {
    unplayed = unplayed || mark == kMarkNotYetPlayed;
  }
  if (!unplayed && !RenewPlayed(musicTrackPlayed_)) {
    nextTrack_ = false;  // every track failed: the music stops
    return;
  }
  int track;
  // Ends only because at least one track is unplayed at this point, which the check above ensures.
  do {
    track = random_.Choice(kMusicTrackCount);
  } while (musicTrackPlayed_[track] != kMarkNotYetPlayed);
  musicTrackPlayed_[track] = kMarkPlayed;
  // After a renewal the draw can hit the track that has just ended. Its id is still in musicId_,
  // and PlayMusic would return early on a match.
  musicId_ = -1;
  PlayMusic(kFirstMusicTrack + track, followMusic_);
  nextTrack_ = false;
}

int SoundManager::PickMusicTag(int category) {
  std::lock_guard lock(mutex_);
  int first = -1;
  int last = -1;
  for (int row = 0; row < kMusicTagCount; ++row) {
    if (musicTags_[row].category == category) {
      first = first < 0 ? row : first;
      last = row;
    }
  }
  // With the table's rows, swell gives first 3 and last 8, so the draw below is 3 plus 0 to 5.
  if (first < 0) {
    return kNoMusicTag;
  }
  bool unplayed = false;
  for (int row = first; row <= last; ++row) {
    unplayed = unplayed || musicTags_[row].mark == kMarkNotYetPlayed;
  }
  if (!unplayed) {
    bool renewed = false;
    for (int row = first; row <= last; ++row) {
      if (musicTags_[row].mark == kMarkPlayed) {
        musicTags_[row].mark = kMarkNotYetPlayed;
        renewed = true;
      }
    }
    // Every row of the category has failed; going on would leave the draw below looping forever.
    if (!renewed) {
      return kNoMusicTag;
    }
  }
  int row;
  do {
    row = first + random_.Choice(last - first + 1);
  } while (musicTags_[row].mark != kMarkNotYetPlayed);
  // The row counts as played once picked, even if its tag never starts; TagFailed may later
  // overwrite the mark.
  musicTags_[row].mark = kMarkPlayed;
  return row;
}

void SoundManager::PlayActionMusicTag(const world::UNITINFO& unit) {
  std::lock_guard lock(mutex_);
  if (!TagsSilent() && unit.group_list != nullptr && unit.group_list->count > kActionGroupSize &&
      unit.orders == kOrderAttacking && unit.first_link != 0) {
    QueueMusicTag(kTagAction);
  }
}

void SoundManager::PlayDamageMusicTag(const world::UNITINFO& unit) {
  std::lock_guard lock(mutex_);
  if (TagsSilent()) {
    return;
  }
  const world::UnitValues* values = unit.BaseValues();
  const int typeHits = values != nullptr ? values->hits : 0;
  // The half is rounded down: with 25 type hits the limit is 12, so 11 hits left picks a hit tag
  // and 12 a tension tag. Without base values the limit is 0, which leads to tension unless hits
  // are negative.
  QueueMusicTag(unit.hits < typeHits / 2 ? kTagHit : kTagTension);
}

void SoundManager::PlayAmbientMusicTag() {
  std::lock_guard lock(mutex_);
  if (TagsSilent() || world::GameFlow().GameState != world::kGameStatePlayingTurn ||
      platform::ElapsedMs(tagClock_) < kAmbientTagPeriodMs) {
    return;
  }
  // The roll is 0 to 100: 25 values give a swell, 25 a tension and the other 51 nothing. The clock
  // restarts in each case, so a silent roll also costs a full period.
  const int roll = random_.Choice(101);
  if (roll < 25) {
    QueueMusicTag(kTagSwell);
  } else if (roll < 50) {
    QueueMusicTag(kTagTension);
  }
  tagClock_ = os::TickMs();
}

// A tag still waiting in the queue does not count as playing; a newer one then takes over its
// request.
bool SoundManager::TagsSilent() const { return MusicOff() || tagChannel_ >= 0; }

void SoundManager::QueueMusicTag(int category) {
  const int row = PickMusicTag(category);
  if (row == kNoMusicTag) {
    return;
  }
  // TagStarted and TagFailed find the row through this field, since the request carries only the
  // sound id.
  currentTagRow_ = row;
  QueueRequest(StreamRequest(musicTags_[row].soundId, kSoundMusicTag, false));
}

// StartRequest fills the channel before calling this, so its soundId is already valid. Restarting
// tagClock_ keeps ambient tags away for the first 30 seconds of a track.
void SoundManager::MusicStarted(int channel) {
  musicChannel_ = channel;
  musicId_ = channels_[channel].soundId;
  // A scripted run can tell which track plays.
  const std::optional<std::string> name = core::LoadResourceFileName(musicId_);
  os::Trace("music " + std::to_string(musicId_) + " " + os::TraceQuoted(name.value_or("")));
  tagClock_ = os::TickMs();
}

void SoundManager::TagStarted(int channel) {
  tagChannel_ = channel;
  tagId_ = channels_[channel].soundId;
  // RunFades works through these times on the music's channel. For row 0 that is 250 ms down, 6000
  // held and 7000 up, about 13 seconds in all. Without music the tag simply plays alone.
  if (musicChannel_ >= 0 && currentTagRow_ != kNoMusicTag) {
    SoundChannel& music = channels_[musicChannel_];
    const MusicTag& row = musicTags_[currentTagRow_];
    music.fadeDownMs = row.fadeDownMs;
    music.holdMs = row.holdMs;
    music.fadeUpMs = row.fadeUpMs;
    music.fadeStart = os::TickMs();
  }
}

void SoundManager::MusicFailed(int32_t soundId) {
  if (!followMusic_) {
    return;
  }
  if (InRandomSet(soundId)) {
    musicTrackPlayed_[soundId - kFirstMusicTrack] = kMarkFailed;
  }
  // The next Update sees this flag and picks another track; the failed request itself leaves the
  // queue.
  nextTrack_ = true;
}

void SoundManager::TagFailed() {
  if (currentTagRow_ != kNoMusicTag) {
    musicTags_[currentTagRow_].mark = kMarkFailed;
  }
}

}  // namespace sound

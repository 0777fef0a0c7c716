// The kinds of sound the sound manager plays: they decide the volume setting that applies and how
// a sound is played (music and music tags stream from files, the others are decoded whole from
// the resource files).
#pragma once

namespace sound {

enum SoundKind : int {
  kSoundUnitEffect = 0,
  kSoundUnitState = 1,
  kSoundInterface = 2,
  kSoundVoice = 3,
  kSoundMusic = 4,
  kSoundMusicTag = 5,
};

inline bool IsStreamedKind(int kind) { return kind == kSoundMusic || kind == kSoundMusicTag; }

}  // namespace sound

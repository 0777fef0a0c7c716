// Per-sound volume figures from one ini text.
#include "core/sound_volumes.h"

#include <algorithm>

#include "core/ini_file.h"
#include "core/resource_names.h"
#include "core/resources.h"

namespace core {
namespace {

constexpr uint8_t kDefaultVolume = 100;

IniFile& Text() {
  static IniFile text;
  return text;
}

}  // namespace

bool OpenSoundVolumes() { return Text().OpenResource(kSoundVolumesResource); }

void CloseSoundVolumes() { Text().Close(); }

void GetUnitSoundVolume(int soundId, uint8_t volumes[3]) {
  volumes[0] = kDefaultVolume;
  volumes[1] = 0;
  volumes[2] = 0;
  IniFile& text = Text();
  if (!Resources().IsBound(soundId) || !text.FindSection("Unit Volumes") ||
      !text.FindKey(ResourceName(soundId))) {
    return;
  }
  int32_t number = 0;
  for (int i = 0; i < 3 && text.ReadNumber(&number); ++i) {
    // A figure above 255 is loud, not quiet: it is held, not wrapped.
    volumes[i] = static_cast<uint8_t>(std::clamp<int32_t>(number, 0, 255));
  }
}

}  // namespace core

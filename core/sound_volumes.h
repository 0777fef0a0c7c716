// The sound volume text (resource "SOUNDVOL"): per sound, in section "Unit Volumes", a line keyed
// by the sound's resource name with up to three numbers in percent: the preset volume, the random
// volume and the random pitch. The sound manager reads every sound's figures once, then closes.
#pragma once

#include <cstdint>

namespace core {

// Loads the text from the resource files; false when the resource is missing.
bool OpenSoundVolumes();
void CloseSoundVolumes();

// Sets volumes to 100, 0, 0, then takes those of the numbers the sound's line gives, each held
// to 0 to 255. A sound that is not in the resource files, or has no line, keeps the defaults.
void GetUnitSoundVolume(int soundId, uint8_t volumes[3]);

}  // namespace core

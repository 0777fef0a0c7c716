// Where a unit's sound sits: its volume falls with its distance in squares from the centre of the
// map view, and it pans with how far it lies to the left or right.
#pragma once

#include <cstdint>

#include "sound/sound_host_services.h"

namespace sound {

struct SoundPlacement {
  int volume;  // percent; 0 or below at 112 squares and more
  int pan;     // 25 (28 squares or more to the left) to 75, 50 in the centre column
};

// With `reversed` (the setting Channels_Reversed) left and right swap.
SoundPlacement PlaceSound(int baseVolume, int x, int y, const MapViewArea& view, bool reversed);

}  // namespace sound

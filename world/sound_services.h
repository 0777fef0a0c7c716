// What the world model asks of the sound layer: unit sounds, voices and interface sounds. Sound is
// only ever requested; the sound manager decides when and whether it plays.
#pragma once

#include "world/services.h"

namespace world {

class UNITINFO;

class SoundServices {
 public:
  virtual ~SoundServices() = default;

  // The unit's sound for an event of its type's sound table (12 is firing; 0 stops its
  // continuous sound), placed by the unit's distance from the centre of the map view. A non-zero
  // argument plays a continuous event once.
  virtual void PlayUnitSound(UNITINFO& /*unit*/, int /*event*/, int /*argument*/) {}
  // A random voice of the resource id range, unless one of the range plays or waits already.
  virtual void PlayVoice(int /*first*/, int /*last*/, int /*priority*/) {}
  // A sound without place, unless effects are switched off.
  virtual void PlayInterfaceSound(int /*soundId*/) {}
  // A voice of the unit's voice set for an event group (0 the unit was selected); false when the
  // unit's type has no voices.
  virtual bool PlayUnitVoice(UNITINFO& /*unit*/, int /*group*/) { return false; }
};

}  // namespace world

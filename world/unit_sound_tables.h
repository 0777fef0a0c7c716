// The unit types' sound tables: which sound resource a unit of each type plays for each sound
// event. The sounds are named after their type and what they are for ("TANK14" the tank's shot),
// so each table is found by name in the resource name table once, on first use.
#pragma once

#include "world/unit_types.h"

namespace world {

// Unit sound events, as the unit code asks for them. Stored nowhere, but fixed by the sound
// manager's event table: never renumber.
constexpr int32_t kSoundEventStop = 0;       // ends the unit's continuous sound
constexpr int32_t kSoundEventIdle = 1;       // selected, engine running
constexpr int32_t kSoundEventMoving = 3;
constexpr int32_t kSoundEventStopping = 5;
constexpr int32_t kSoundEventWorking = 8;    // building, clearing, a running building
constexpr int32_t kSoundEventFiring = 12;
constexpr int32_t kSoundEventHit = 13;       // hit but still standing; a shot landing on land
constexpr int32_t kSoundEventDestroyed = 14;  // destroyed; a shot landing elsewhere
constexpr int32_t kSoundEventStart = 15;     // powered on, production started, a mine laid
constexpr int32_t kSoundEventHalt = 16;      // powered off, production stopped, a mine lifted
constexpr int32_t kSoundEventLanding = 17;
constexpr int32_t kSoundEventTakeOff = 18;

// The sound id that ends every table ("FXS_END"), with event 0.
constexpr int32_t kSoundTableEnd = 3116;

// The type's table, ended by {0, kSoundTableEnd}; null for a type without sounds or a number
// that is no type. A unit that is both a land and a sea unit finds its sounds on water for the
// events 1 to 5 one id further on.
const UnitSoundEntry* UnitTypeSoundTable(int type);

}  // namespace world

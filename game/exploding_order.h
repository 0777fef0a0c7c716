// The Exploding order (8): a dead or hit unit plays its explosion; a dead one waits (order 0,
// state 11) until the explosion's middle frame replaces it with rubble, and the explosion goes
// at its last frame.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// One frame step of a unit in order 8, by state: 0 starts the explosion, 23 (killed outright)
// counts the loss first, 11 runs the explosion's frames, 22 removes the unit.
void ProcessExplodingOrder(world::UNITINFO& unit);

// The unit's explosion begins: an explosion unit goes straight to its frames; a dead aircraft or
// walker plays its own death frames; any other unit gets an explosion unit of its explosion type,
// listed just above it, and, when dead, waits for it (order 0, state 11).
void StartExplosion(world::UNITINFO& unit);

// One frame of an explosion (or death frames): at the middle frame the dead unit it plays for is
// destroyed with rubble; after the last frame the explosion itself goes.
void StepExplosion(world::UNITINFO& unit);

}  // namespace game

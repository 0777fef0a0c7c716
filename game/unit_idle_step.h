// What a unit at rest does in a frame step: radar dishes turn, buildings at work show it, idle
// units bob and look around within the step's idle-animation budget, and the selected unit is
// redrawn. Nothing with the effects setting off.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

void UnitIdleStep(world::UNITINFO& unit);

// One step of a building's working frames: every 24 steps the next frame, after the last back to
// the first after the base frame.
void StepWorkingAnimation(world::UNITINFO& unit);

// The effects setting: idle, dish and building animations run only with it on.
bool EffectsOn();

}  // namespace game

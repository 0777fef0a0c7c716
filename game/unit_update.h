// The clock of the map: each frame step hands every unit to the order dispatcher, runs the team
// economy and the wind in real-time play, serves the firing queue and reaction fire, resumes group
// orders and fires the unit events queued during the step.
#pragma once

#include <cstdint>

namespace game {

// A frame step's length in milliseconds.
constexpr uint32_t kFrameStepMs = 41;
// The most steps one call runs to catch a network game up (about a second); the rest waits for
// the next calls.
constexpr int kMaxCatchUpSteps = 24;
// Idle animations that units in view may start in one step.
constexpr int16_t kIdleAnimationsPerStep = 5;

// Runs the due frame steps: one, or in a network game outside the menus, loading and start-up as
// many whole 41 ms steps as passed since the frame's start tick (at most kMaxCatchUpSteps; none
// while the clock reads less). Then the deferred screen events are applied, and a real-time game
// that runs checks its victory for the turn its played time makes.
void UpdateUnits();

// At each game's start and after loading (before the units are read): the reaction lists and the
// firing list are emptied, the reaction turn goes to the first team in play, no reaction turn was
// handed over.
void ResetOrderLists();

// The turn that the played time of a real-time game makes: a turn lasts 1333 / game_speed
// seconds.
int32_t RealTimeTurn(uint32_t secondsPlayed);

}  // namespace game

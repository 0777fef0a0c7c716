// What the game screen tells the player about units: the alerts of unit events (with the unit
// tagged for F1), the report of the units a turn brings, the coordinates of the square under the
// mouse, and which unit to select or still ask for orders.
#pragma once

#include <cstdint>

#include "core/smart_object.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// Alert kinds.
constexpr int kAlertRadar = 0;
constexpr int kAlertAttacked = 1;
constexpr int kAlertCaptured = 2;
constexpr int kAlertDisabled = 3;
constexpr int kAlertCaptureAttempt = 4;
constexpr int kAlertDisableAttempt = 5;
// Between two radar voices at least this long passes.
constexpr uint32_t kRadarVoiceGapMs = 5000;

// The unit of the last alert, and the world point it was at; F1 goes there.
struct AlertTag {
  core::SmartPointer unit;
  int16_t x = 0;
  int16_t y = 0;
  uint32_t lastRadarAlertMs = 0;
};
AlertTag& UnitAlertTag();

// A unit event told to the player: the text into the current team's log and the message box,
// with the voice for the kind when the unit is out of sight (or always for captures and disables).
// The unit is tagged for F1. Nothing in the scenario editor.
void ShowUnitAlert(world::UNITINFO& unit, int kind);

// The turn's start for the player: "Begin turn 7." outside real-time play, then the unit types
// that became available, from 141 counters by type, as one sentence.
void ReportTurnStart(const int16_t* counts);

// Outside real-time play, for a local or computer team: the team's stock and mining output are
// shared among its builders in list order; a builder that cannot pay for this turn waits for
// materials.
void AllocateTurnBuildBudget(int team);

// The team's mining station, else its first unit among the mobile, airborne and stationary units.
world::UNITINFO* FindUnitToSelect(int team);

// Whether the automatic selection should stop at the unit: it can still move, or fire at an enemy
// in range, or (a Repair Unit) repair a unit next to it.
bool UnitWantsOrders(const world::UNITINFO& unit);

// Pane 0 shows the square ("12-7"), pane 1 the height at its centre (for square (x - 1, y - 1);
// 0 on the top row or left column).
void ShowSquareCoordinates(int x, int y);

}  // namespace screen

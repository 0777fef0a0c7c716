// Groups of units that the player selects with a rectangle and moves or sends to attack as one:
// the selection, the formation the members spread into around the leader's target, starting,
// halting and resuming a group's move, and the test whether any unit is still busy.
#pragma once

#include <array>
#include <cstdint>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "platform/rect_list.h"
#include "world/point.h"

namespace world {

class UNITINFO;

// The most units a rectangle selection gathers into one group.
constexpr int kMaxGroupSelection = 15;

// The square offsets from the leader's target that the other members take, in turn, when a group
// moves without keeping its formation.
constexpr std::array<Point, kMaxGroupSelection> GroupFormationOffsets = {
    Point{-1, 1},  Point{1, 1},  Point{0, -1}, Point{0, 1},  Point{-1, -1}, Point{1, -1}, Point{0, 2}, Point{0, -2},
    Point{2, 0},   Point{-2, 0}, Point{-2, -2}, Point{2, -2}, Point{2, 2},  Point{-2, 2},  Point{0, 0}};

// A unit whose group still has to be resumed: the unit update asks ResumeGroupOrders with it every
// frame until that answers true, then clears it. Released with the game's units.
core::SmartPointer& PendingGroupUnit();

// Selects up to kMaxGroupSelection mobile units of the viewing team whose squares lie more than 16
// world pixels inside `rect` (world pixels, inclusive), scanning rows top to bottom, each left to
// right; `current` (the selected unit, or null) leads when it qualifies. With addToGroup the units
// join current's group; with armedOnly only units with an attack count. A selection of at most 5
// squares either way keeps its formation even without keepFormation. A single unit is no group.
// The leader is selected (with its selection voice) and the group halted. 1 when any unit was
// selected.
int SelectUnitsInRectangle(UNITINFO* current, const platform::Rect& rect, bool addToGroup, bool armedOnly,
                           bool keepFormation);
// The unit leads its group; every member's target and formation place become its own square.
// With dropOrders every member also stands (order 0, state 1) without path or waypoints, and the
// other players hear of its move.
void HaltGroup(UNITINFO& unit, bool dropOrders);
// Gives every member the move that follows the leader's order: an attack on the leader's target,
// or a move to the leader's target (with a new move, each member to its waypoint, its place in
// the formation or the next formation offset). Without a new move nothing happens while some
// member has no movement points left.
void StartGroupMove(UNITINFO& leader, bool newMove);
// Restarts the stalled moves of the team's units in the list: lone units with movement points
// left, and whole groups through their leaders.
void ResumeTeamMoves(const core::SmartList& list, int team);
// Sets the unit's group moving once no member waits for its path any more: true when it was
// resumed (or nothing of it is left to wait), false when the unit has no group or a member still
// waits. A destroyed member found waiting leaves the group; a waiting aircraft is given its air
// path again.
bool ResumeGroupOrders(UNITINFO* unit);
// Gives an aircraft a new air path to its target; one that cannot get one stops its move and
// leaves its group.
void RestartAirMove(UNITINFO& unit);
// True while any unit of the game is still acting: the first busy unit found that waits for a
// path that nobody requested is pushed on. With every unit idle, true while a team's reaction
// list holds units; otherwise a network game waits for the other players to go idle too.
bool AreUnitsBusy();
// A member of the unit's group moves (order 2 or 25 in state 2, 3 or 39).
bool IsGroupMoving(const UNITINFO& unit);

}  // namespace world

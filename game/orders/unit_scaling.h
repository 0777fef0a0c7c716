// A unit growing onto the map or shrinking off it (order 18), and what becomes of a unit that
// shrank into a holder: held, sent back out, or gone with a holder that no longer exists.
#pragma once

namespace net {
struct UnitEntered;
}  // namespace net

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// The states of the scaling order and its steps from fully shown (0) to gone (4).
constexpr int kStateScalingIn = 29;
constexpr int kStateScalingOut = 30;
constexpr int kScaledOut = 4;

// How an entering ended, as packet 75 carries it.
enum EnterKind : int { kEnterHolderGone = 0, kEnterRefused = 1, kEnterHeld = 2 };

// Unit sounds of the player whose turn it is: played for that team's units only.
void PlayUnitSoundForCurrentTeam(world::UNITINFO& unit, int sound);

// How many units the holder can hold (its type's storage).
int HolderCapacity(const world::UNITINFO& holder);

// State 29 grows the unit out, 30 shrinks it in. A unit of the current team plays its scaling
// sound (10 growing, 9 shrinking); then the order is (18, state) and the unit is redrawn.
void StartScaling(world::UNITINFO& unit, int state);

// A remote game finishes a unit's scaling at once: growing, it is fully shown; shrinking, it is
// gone and its entering is finished.
void UpdateUnitScaling(world::UNITINFO& unit);

// The unit has shrunk away: it goes back to its prior order, and an entering unit of a team played
// here is held by its holder (one of its team with room), sent back out (a full or foreign
// holder), or removed (no holder left). A network game sends the outcome.
void FinishEntering(world::UNITINFO& unit);

// Applies an entering's outcome, decided here or by the unit's owner (packet 75). The kind is
// trusted as decided; the caller checks it names a live unit and holder.
void CompleteEntering(world::UNITINFO& unit, world::UNITINFO* holder, int kind);

// A repair building's queue: a unit needing nothing is let go after the frame step's share; one
// needing repair or an upgrade waits a turn behind the last of the units the holder holds.
void ScheduleService(world::UNITINFO& unit, world::UNITINFO& holder);

// Packet 75 arriving: the unit id, holder id and kind checked (kind 0 to 2, a live unit, a live
// holder for kinds 1 and 2); the unit is moved to the position its owner sent and the entering
// completed. False when the packet is dropped.
bool ReceiveUnitEntered(const net::UnitEntered& entered);

}  // namespace game

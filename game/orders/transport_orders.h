// The building, activation, transport, clearing, mine-laying and scaling handlers of the order
// dispatcher. Units that come out of others, go into them, land and take off step here.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// A finished building waiting off the map for its builder to step off its site: it appears (and
// grows in) once the builder stands still elsewhere or died elsewhere; a builder that died on the
// site takes the building with it.
void RevealFinishedBuilding(world::UNITINFO& unit);
// A land builder with a path that finished a piece (order 4, state 28) goes on along its path
// while its stock pays for the next piece and the path goes on; otherwise its path is dropped.
void ContinueAlongBuildPath(world::UNITINFO& unit);
// A builder's path along its build path was found: it goes back to building (order 4, state 0).
void ResumeBuilding(world::UNITINFO& unit);
// Order 5: a holder lets its unit out (state 1, ActivateHeldUnit), or a builder steps off the
// site of what it built (3, then 8 once its tape is placed).
void ProcessActivateOrder(world::UNITINFO& unit);
// The holder lets the unit it names out onto its target square, unless an unseen enemy stands
// there (then that enemy is revealed and the unit stays inside). The unit grows in.
void ActivateHeldUnit(world::UNITINFO& holder);
// Order 9: a transport sets its cargo down. It waits.
void ProcessUnloadingOrder(world::UNITINFO& unit);
// Order 13: an air transport lands on the unit it names, lifts it in (12) and climbs again (13);
// at capacity its Load mode ends.
void ProcessLoadingOrder(world::UNITINFO& unit);
// Order 10: a bulldozer goes to its rubble and marks it (state 0), then begins the work (38).
void ProcessClearingOrder(world::UNITINFO& unit);
// Order 11: an aircraft comes down (state 16); a held one then shrinks into its holder, any other
// waits for orders.
void ProcessLandingOrder(world::UNITINFO& unit);
// Order 12: an aircraft climbs (state 17), then goes back to its prior order.
void ProcessTakingOffOrder(world::UNITINFO& unit);
// Order 24: a minelayer sets its mode (41 none, 42 laying, 43 lifting), works its square, and goes
// back to its prior order, free for its tasks.
void ProcessMineLayingOrder(world::UNITINFO& unit);
// Order 18: a unit grows onto the map (state 29) or shrinks off it (30), a step of four at a time;
// shrunk away, its entering is finished.
void ProcessScalingOrder(world::UNITINFO& unit);

// A submarine, APC or stealthy unit on square (x, y) that `team` does not see is revealed to it:
// true when there was one (a unit let out there stays inside).
bool RevealHiddenUnitAtSquare(int x, int y, int team);

}  // namespace game

// The building, activation, transport, clearing, mine-laying and scaling handlers of the order
// dispatcher. Units that come out of others, go into them, land and take off step here.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

// A finished building waiting off the map for its builder to step off its site. It waits.
void RevealFinishedBuilding(world::UNITINFO& unit);
// A land builder with a path that finished a piece (order 4, state 28) goes on along its path. It
// waits.
void ContinueAlongBuildPath(world::UNITINFO& unit);
// Order 5: a holder lets a unit out. It waits.
void ProcessActivateOrder(world::UNITINFO& unit);
// Order 9: a transport sets its cargo down. It waits.
void ProcessUnloadingOrder(world::UNITINFO& unit);
// Order 13: an air transport lifts a unit in. It waits.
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
// Order 18: a unit grows onto the map (state 29) or shrinks off it (30), a step of four at a time.
void ProcessScalingOrder(world::UNITINFO& unit);

}  // namespace game

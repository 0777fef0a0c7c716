// The transport the computer player counts on to carry a land unit where it cannot go itself.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace ai {

// An air transport the team has (the alien one first), an APC for infantry and infiltrators, a
// sea transport it has (the alien one first); failing those, with building allowed, the first of
// them the team can build. -1 for none, and for a unit that does not move on land.
int ChooseTransportType(const world::UNITINFO& unit, bool buildingAllowed);

}  // namespace ai

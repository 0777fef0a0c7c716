// A team's base at the start of a new game: its mining building on the best site near its start
// square, two power generators and the cargo it bought.
#pragma once

namespace game {

// Places the team's start units as its start record says: the record's unspent credit becomes
// the team's gold; the site is the start square, or the first square on rings 1 to 9 round it,
// whose 4 x 4 block is plain land and whose 2 x 2 site holds more than 15 raw material (the start
// square when none does); trees there are cleared; a Material Harvester (clan 9) or Mining Station
// stands on it, then two Power Pods (clan 9) or Power Plants and the cargo on the first free
// squares round it; a flag at the base in a Capture The Flag game with flags at the bases; the
// team's statistics count the units and its totals are recomputed.
void PlaceTeamStartUnits(int team);

}  // namespace game

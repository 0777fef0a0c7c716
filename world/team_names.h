// The names the game gives the teams by their colour ("Red Team" to "Magenta Team", and "Alien
// Team" for the neutral team), where no player named them: computer teams of a loaded mission and
// the teams of a save made for a multiplayer scenario.
#pragma once

namespace world {

// The name of team 0 to 6; null for any other number.
const char* StandardTeamName(int team);

}  // namespace world

// The end of a game: everything of it freed, so that the menus or the next game start clean.
#pragma once

namespace game {

// The turn clock stopped, no mission running, every sound stopped, the screen's menus and the unit being placed gone,
// no selection, every unit and the square and id tables emptied, the teams' coverage maps and
// grids and the map's tables freed, the game screen closed and the resource cache flushed.
void EndGameSession();

}  // namespace game

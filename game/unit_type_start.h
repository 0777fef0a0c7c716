// What resource start-up and the cache flush do for the world and the game screen: the minimap
// pictures, the teams' flag bits and the unit types.
#pragma once

namespace game {

// Allocates the three minimap pictures, sets the teams' flag bits, fills the run-time unit types
// from their defaults and loads the frame sets of the smoke trail and the stasis bubble at once.
// 0, or 3 when memory runs out.
int StartUnitTypes();

// Every run-time unit type filled from its default record, and the frame sets of the smoke trail
// and the stasis bubble loaded at once (a new game starts so).
void ResetUnitTypes();

// Makes every run-time unit type forget what it holds of the resource cache (its frame sets and
// its frame-data record), ahead of the cache being freed.
void DropUnitGraphics();

}  // namespace game

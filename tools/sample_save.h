// The sample set's saved games, each set up in the running world model and written by the game's
// own save writer:
// - "save1.dta": the small scripted game (tools/sample_game.h), so that the game has a game to
//   load from the start (the main menu's Enter loads save 1 of type 0 until another is chosen);
// - "save2.dta": a custom-victory game (victory type 4) won at its first check, the enemy's one
//   must-be-disabled unit being disabled already;
// - "save21.cam": campaign mission 21 won at its first check, the player's Air Transport standing
//   in the mission's goal area already;
// - "save8.sce": scenario 8, whose Sea Transport must carry off two each of the Lightning Cannons,
//   Stasis Projectors and Concord Assault Guns standing by;
// - "save1.dmo": a demo of two computer teams, which ends after five game turns;
// - "save3.dta": a tank battle on the field, played one team after another: the player's three
//   tanks setting out to attack the computer's three;
// - "save1.sce" and "save2.sce": stand-alone missions 1 and 2, the two bases of the demo with a
//   local player against the computer, on the continent and the archipelago;
// - "save1.mps": custom scenario 1, the two bases on the continent (team kinds 1, 2, 0, 0, 0, 0).
#pragma once

#include <string>

namespace tools {

// Writes the saves into `folder`, which must hold the sample resource file and worlds already;
// leaves no game and the settings as they were. False with `error` when one cannot be written.
bool WriteSampleSaves(const std::string& folder, std::string* error);

}  // namespace tools

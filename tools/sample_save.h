// The sample set's saved game "save1.dta": the small scripted game (tools/sample_game.h) written
// by the game's own save writer, so that the game has a game to load from the start (the main
// menu's Enter loads save 1 of type 0 until another is chosen).
#pragma once

#include <string>

namespace tools {

// Writes "save1.dta" into `folder`, which must hold the sample resource file and worlds already;
// leaves no game and the settings as they were. False with `error` when it cannot be written.
bool WriteSampleSave(const std::string& folder, std::string* error);

}  // namespace tools

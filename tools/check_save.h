// `qor2data check-save`: a saved game read with the game's own loader into a clean world, and
// described in plain facts.
#pragma once

#include <string>

namespace tools {

// Loads the save at `path` as the game would, with the resources and worlds of the folder the save
// lies in (the game's folder), and fills `facts` with its header (type, version, world,
// description, teams), the turn and the units in play, a line each, then a line per team with its
// units counted by type. False with `error` filled when
// the save, or what it needs, cannot be read, or the game would refuse it (its message then).
// Leaves the world model empty.
bool CheckSaveFile(const std::string& path, std::string* facts, std::string* error);

}  // namespace tools

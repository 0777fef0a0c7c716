// `qor2data check-world`: a world file read with the game's own reader, described in plain facts.
#pragma once

#include <string>

namespace tools {

// Fills `facts` with the played level's size, the tile count and, per surface, the number of
// squares that have it, a line each. False with `error` filled when the file cannot be opened or
// the game would refuse it.
bool CheckWorldFile(const std::string& path, std::string* facts, std::string* error);

}  // namespace tools

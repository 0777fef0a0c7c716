// The reader of a saved game: the unit reader, which can cut the links among the units it read.
#pragma once

#include "world/unit_file_reader.h"

namespace game {

using SavedGameReader = world::UnitFileReader;

}  // namespace game

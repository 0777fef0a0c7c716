// The saveable path classes in the class registry. Their type indexes are stored in saved games:
// "AirPath" 1, "BuilderPath" 2, "GroundPath" 4 among the six saveable classes.
#pragma once

namespace game {

// Registers the three path classes; registering again changes nothing. Registration also runs
// before main in any program that links this file: the savers and loaders of games call this to
// make sure it is linked.
void RegisterPathClasses();

}  // namespace game

// Registration of the path classes.
#include "game/paths/path_classes.h"

#include "core/file_object.h"
#include "game/paths/air_path.h"
#include "game/paths/builder_path.h"
#include "game/paths/ground_path.h"

namespace game {

// Adds each path class to the registry by name, with its factory and the address of its typeIndex,
// not the value.
void RegisterPathClasses() {
  core::RegisterArray& registry = core::ClassRegistry();
  registry.Add("AirPath", &AirPath::typeIndex, &AirPath::CreateEmpty);
  registry.Add("BuilderPath", &BuilderPath::typeIndex, &BuilderPath::CreateEmpty);
  registry.Add("GroundPath", &GroundPath::typeIndex, &GroundPath::CreateEmpty);
}

namespace {
// The comma operator gives the void call a value, so static initialization can run it.
const bool registered = (RegisterPathClasses(), true);
}  // namespace

}  // namespace game

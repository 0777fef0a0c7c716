// The sample set's unit-type icons, for the lists of the unit menus.
#pragma once

#include "tools/resource_writer.h"

namespace tools {

// Adds a frame set (kind 2) for every unit type's icon: a body sized so that the lists'
// reduction brings it to 32 pixels, with team-marker pixels (index 1, which the game paints in
// the team's colour), and a turret frame for the types with a turret.
void AddSampleUnitIcons(ResourceFileWriter* file);

}  // namespace tools

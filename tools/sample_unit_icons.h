// The sample set's unit-type icons, for the lists of the unit menus.
#pragma once

#include "tools/resource_writer.h"
#include "tools/rle_frame_writer.h"
#include "world/unit_types.h"

namespace tools {

// The type's body seen from above, facing north, in a 32 x 32 design drawn `scale` pixels a
// design pixel: a shape by the kind of unit with a band of team-marker pixels (index 1) across.
RleFramePicture SampleUnitBody(const world::UnitTypeInfo& type, int scale);
// A turret: a round base and a barrel pointing north.
RleFramePicture SampleUnitTurret(int scale);

// Adds a frame set (kind 2) for every unit type's icon: a body sized so that the lists'
// reduction brings it to 32 pixels, with team-marker pixels (index 1, which the game paints in
// the team's colour), and a turret frame for the types with a turret.
void AddSampleUnitIcons(ResourceFileWriter* file);

}  // namespace tools

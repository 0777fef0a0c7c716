// The sample set's map pictures of the unit types: body frames for each facing, turret frames,
// and shadows cast by the same shapes.
#pragma once

#include <string>

#include "tools/resource_writer.h"

namespace tools {

// Adds, for every unit type without a picture of its own elsewhere in the set, its image set
// (kind 2: the body facing each of the 8 directions for a unit that turns, else one body; then 8
// turret frames for a turret type; a deposit's 16 pictures of its amounts and the trees' four
// pictures) and its shadow set (kind 3, the same shapes).
void AddSampleUnitFrames(ResourceFileWriter* file);

// The frame-data record named `name` ("D_..."), with the frame counts of the pictures above for
// the types that turn or have turrets.
FrameDataRecord SampleFrameDataRecord(const std::string& name);

}  // namespace tools

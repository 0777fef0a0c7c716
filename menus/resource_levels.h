// The resource levels of the options menu turned into the deposit distribution that a new game's
// map population reads.
#pragma once

namespace menus {

// Sets the six raw and six gold distribution settings from raw_resource and gold_resource (0
// Poor, 1 Medium, 2 Rich; another value leaves its six alone), mixed_resource_seperation (by
// raw_resource 0 to 4), min_resources and max_resources, and alien_unit_value 0.
void ApplyResourceLevels();

}  // namespace menus

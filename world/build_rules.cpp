// The build rules' state.
#include "world/build_rules.h"

namespace world {

std::array<int32_t, kUnitTypeCount> UnitTypeDisabled{};

}  // namespace world

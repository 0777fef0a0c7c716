// What every unit path answers by default.
#include "world/unit_path.h"

#include "world/unit.h"

namespace world {

uint32_t UnitPath::ReachableEnd(UNITINFO* unit) { return PackSquare(unit->grid_x, unit->grid_y); }

}  // namespace world

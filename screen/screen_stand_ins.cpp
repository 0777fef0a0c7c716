// The least forms of the screen parts still to come.
#include "screen/screen_stand_ins.h"

#include "screen/input/unit_menus.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"

namespace screen {

bool IsBuildMenuOpen() { return false; }
bool OpenBuildMenu(world::UNITINFO& /*builder*/) { return false; }

void ShowUnitStatusScreen(world::UNITINFO& /*unit*/) {}

void CloseBuildMenus() { DestroyPlacementUnit(); }

void DrawUnitInfoPane(world::UNITINFO* /*unit*/) {}

void UpdateSpyCamSlotButtons() {}

void UpdateMinimapZoomOrigin(bool /*follow*/) {}

}  // namespace screen

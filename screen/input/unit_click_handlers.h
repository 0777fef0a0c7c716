// What a click on the map does, by the cursor it showed: selecting own and enemy units (cycling
// through a square's stack), shift-clicks that build and dissolve groups, the move, load,
// repair, attack and waypoint orders, and planning or withdrawing builds and clearings.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// True when the click is to go on as an order.
bool ClickOnUnit(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y);
void SelectOwnUnitAt(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y);
void SelectClickedUnit(world::UNITINFO& unit);
void SelectEnemyUnit(world::UNITINFO* selected, world::UNITINFO* unit, int x, int y);
void HandleNoOrderClick(int x, int y, world::UNITINFO* own, world::UNITINFO* enemy);
void HandleMoveClick(int x, int y, world::UNITINFO* own);
void LoadUnitOrder(int x, int y, world::UNITINFO* unit);
void RepairUnitOrder(world::UNITINFO& unit, world::UNITINFO& target);
void AttackSquareOrder(int x, int y);
void FireAtSquareOrder(int x, int y);
// `rightPress` and `rightRelease`: the click's right button went down or up.
void HandleWaypointClick(int x, int y, bool rightPress, bool rightRelease);
// True when a planned entry was removed (the click ends there).
bool ActivateHeldUnitAt(world::UNITINFO& carrier, int x, int y, bool cancel);
bool BuildOrCancelAt(world::UNITINFO& unit, int x, int y, bool cancel);

// The unit's pop-up when its commands give at least one entry and the unit may show it.
bool PopupChecksPass(world::UNITINFO& unit);
void OpenPopupOf(world::UNITINFO& unit);

}  // namespace screen

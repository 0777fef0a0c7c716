// What the game screen's selection, view and input pass ask of screen parts that are not built
// yet: the unit order pop-up, the build and transport menus, the unit panels, SpyCam and the team
// screen state. Each is here by its final name doing the least a running game needs, until its
// part takes it over from this file.
#pragma once

namespace world {
class UNITINFO;
}  // namespace world

namespace screen {

// The build and transport menus: none is opened yet. Closing them destroys the temporary
// placement unit.
bool IsBuildMenuOpen();
void OpenBuildMenu(world::UNITINFO& builder);
void CloseBuildMenus();

// The unit panels: nothing is drawn for the selected unit yet.
void DrawUnitInfoPane(world::UNITINFO* unit);

// SpyCam: it never shows, so its slot buttons stay as they are.
void UpdateSpyCamSlotButtons();

// The 2x minimap's first square stays where it is.
void UpdateMinimapZoomOrigin(bool follow);

// A unit wants orders while it can still move: neither disabled, frozen, off the map, exploding,
// in its final state, skipped, nor building, clearing or waiting for materials, and with
// movement points left.
bool UnitWantsOrders(const world::UNITINFO& unit);

}  // namespace screen

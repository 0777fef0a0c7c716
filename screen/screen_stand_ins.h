// What the game screen's selection, view and input pass ask of screen parts that are not built
// yet: the build and transport menus, the unit panels, SpyCam and the team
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
// True when the player chose something to build.
bool OpenBuildMenu(world::UNITINFO& builder);
void CloseBuildMenus();

// The unit panels: nothing is drawn for the selected unit yet, and the Unit Status Screen does
// not open.
void DrawUnitInfoPane(world::UNITINFO* unit);
void ShowUnitStatusScreen(world::UNITINFO& unit);

// SpyCam: it never shows, so its slot buttons stay as they are.
void UpdateSpyCamSlotButtons();

// The 2x minimap's first square stays where it is.
void UpdateMinimapZoomOrigin(bool follow);

}  // namespace screen

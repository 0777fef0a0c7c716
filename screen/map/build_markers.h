// The build markers: while the selected unit waits to be placed out of the unit that built it,
// an animated marker on every square around that unit where it may go.
#pragma once

namespace screen {

constexpr int kBuildMarkerFrames = 5;

// Runs once per map redraw: finds the squares for the selected unit and, every third call,
// advances the marker's frame and marks those squares dirty.
void AnimateBuildMarkers();
// Draws the current frame, scaled for the current view, at the centre of each of those squares.
void DrawBuildMarkers();

// The marker's frame 0 to 4 (resources "BLDMRK1" to "BLDMRK5").
int BuildMarkerFrame();

}  // namespace screen

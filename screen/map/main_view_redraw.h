// The main map view's redraw, once a frame: what changed is drawn (terrain, units and their
// overlays in the dirty rectangles), then over it the Survey markers, the computer player's
// threat marks when that debug view is on, the selected and locked units' circles, the message
// box and the selection band, and what was drawn is put on the screen.
#pragma once

#include <cstdint>

namespace screen {

// Nothing but the build markers' animation while no redraw is pending
// (world::ScreenState::ScreenRefreshMark, which every marking of a view sets); the redraw clears
// the mark.
void RedrawMainView();

// The colour of blinking markers: every fifth redraw it flips between its two tones.
uint16_t BlinkColour();

// The computer player's threat marks are drawn over the map (a debug view).
bool& ThreatOverlayOn();

}  // namespace screen

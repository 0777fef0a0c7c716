// The minimap pane: the world's 112 x 112 overview as the viewing team sees it, with a dot for
// each unit it sees and the frames of the main and SpyCam views; doubled over 56 x 56 squares
// while the 2x minimap is on.
#pragma once

#include "screen/window_rect.h"

namespace screen {

// The frame's minimap pane while it exists (null otherwise).
void SetMinimapPane(const WindowRect* pane);

// Asks for the minimap to be drawn anew at the next redraw.
void InvalidateMinimap();
bool IsMinimapDirty();

// Draws the minimap into the pane and shows it; clears the mark. Nothing without the pane.
void RefreshMinimap();

// The minimap pixel of a map column (or row) on a map `size` squares across.
int MinimapPixel(int square, int size);

}  // namespace screen

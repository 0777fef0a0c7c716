// The zoom and tilt sliders of the game screen frame: the value under a point of a slider's track,
// where the marker stands for a value, and drawing the marker into its pane.
#pragma once

#include "screen/window_rect.h"

namespace screen {

class ImageBuffer;

// A slider's pane as the game screen frame makes it: a small window of its own at (screenX,
// screenY) with the screen area it covers as background.
struct SliderPane {
  WindowRect area{};  // left 0, top 0, right and bottom inclusive, the pane window's pixels
  int screenX = 0;
  int screenY = 0;
  const ImageBuffer* background = nullptr;
};

// The frame's zoom and tilt panes while they exist (null otherwise); markers are drawn only then.
void SetSliderPanes(const SliderPane* zoom, const SliderPane* tilt);

// The square size for a point on the zoom track (a layout rectangle, edges included): the point is
// held inside the track and measured along its longer side; 32 at the start, 4 at the end.
int ZoomFromSliderPoint(int x, int y, const WindowRect& track);
// The tilt for a point on the tilt track (layout rect 20): 45 at the start, 0 at the end.
int TiltFromSliderPoint(int x, int y);

// Where along a track of `length` pixels the marker stands.
int ZoomMarkerOffset(int squareSize, int length);
int TiltMarkerOffset(int tilt, int length);

// The marker pictures of the current layout; -1 for none (the editor has no tilt slider).
int ZoomMarkerPicture();
int TiltMarkerPicture();

// Draws the zoom pane back from its background with the marker for the square size, or the tilt
// pane with the marker for the tilt, and shows the track; nothing while the pane does not exist.
void DrawZoomMarker(int squareSize);
void DrawTiltIndicator(int tilt);

}  // namespace screen

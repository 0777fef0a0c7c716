// What the game screen's input pass keeps from one pass to the next: the mouse of this pass, the
// press in progress, the selection band, the scroll wanted, the held arrow keys, the square under
// the mouse and the modifier keys. The session's reset clears it (GameMapInput() = {}).
#pragma once

#include <cstdint>

namespace screen {

// Mouse flags of a pass (the mouse queue's event kinds).
constexpr int32_t kLeftPressed = 0x01;
constexpr int32_t kRightPressed = 0x02;
constexpr int32_t kLeftReleased = 0x10;
constexpr int32_t kRightReleased = 0x20;

// Drag states.
constexpr int32_t kNoDrag = 0;
constexpr int32_t kMapPress = 1;  // a button went down on the map
constexpr int32_t kBandDrag = 2;  // a selection band is being dragged

// Arrow flags: set while the arrow key or its keypad twin is held.
constexpr uint16_t kArrowUp = 0x1;
constexpr uint16_t kArrowDown = 0x2;
constexpr uint16_t kArrowLeft = 0x4;
constexpr uint16_t kArrowRight = 0x8;

// Beyond this many pixels from the press point a map press becomes a band.
constexpr int kBandThreshold = 16;

struct MapInputState {
  int32_t mouseX = 0;  // screen pixels
  int32_t mouseY = 0;
  int32_t mouseFlags = 0;
  int32_t pressArea = 0;  // the screen area the press in progress began in; 0 for none
  int32_t dragState = kNoDrag;
  bool bandInSpyCam = false;
  // The press point (screen pixels, held inside the map view), its square, and the band's
  // corners in map pixels: the press point's and the mouse's.
  int16_t bandPressX = 0;
  int16_t bandPressY = 0;
  int16_t bandPressSquareX = 0;
  int16_t bandPressSquareY = 0;
  int32_t bandLeft = 0;
  int32_t bandTop = 0;
  int32_t bandRight = 0;
  int32_t bandBottom = 0;
  // The band moved since it was drawn; the next redraw marks it anew.
  bool bandNeedsRedraw = false;
  // -1, 0 or 1 each; the next frame scrolls by it and clears it.
  int16_t scrollX = 0;
  int16_t scrollY = 0;
  uint16_t arrowFlags = 0;
  // The square under the mouse (-1 for none) and the last one the coordinate pane shows.
  int16_t squareX = -1;
  int16_t squareY = -1;
  int16_t printedSquareX = -1;
  int16_t printedSquareY = -1;
  int32_t lastArea = 0;  // the area whose help text the name pane shows
  bool pressSoundPlayed = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // The team was paused because a band selection was made with pause_on_select.
  bool pausedBySelection = false;
};

MapInputState& GameMapInput();

}  // namespace screen

// The library's own mouse cursor (the system cursor stays hidden). It reads the mouse device,
// moves the cursor over the windows, keeps a button state with press, held, repeat and release
// bits, and draws the cursor image on top of the window manager's refreshes, composed with the
// windows beneath it so that it neither flickers nor leaves a trail. The image is any 16-bit
// picture with a hot spot and a transparent value, or a strip of frames shown in turn.
//
// The mouse is read by the main thread (each input poll) and by the game's background thread;
// every change happens under the display lock, and the position, the button state and the hidden
// flag may be read from the main thread without it.
#pragma once

#include <cstdint>

#include "platform/rect_list.h"

namespace platform {

// Button state bits (MouseGetButtons). A press bit comes on the update the button went down, and
// again each time it has been held for more than 250 ms since; a held bit on every later update
// while it is down; a release bit on the update it came up, then the state goes back to 0.
constexpr int32_t kMouseLeftPressed = 0x01;
constexpr int32_t kMouseRightPressed = 0x02;
constexpr int32_t kMouseLeftHeld = 0x04;
constexpr int32_t kMouseRightHeld = 0x08;
constexpr int32_t kMouseLeftReleased = 0x10;
constexpr int32_t kMouseRightReleased = 0x20;

// 0, or -1 when the cursor's buffer cannot be had or the mouse cannot be acquired. The cursor
// starts hidden, as the built-in arrow, with its top-left corner at the middle of the screen.
int MouseInit();
void MouseExit();

// Null pixels select the built-in arrow. The hot spot keeps its place on the screen. 0, or -1
// (the old image kept) when the cursor's buffer cannot be had.
int MouseSetShape(const uint16_t* pixels, int width, int height, int pitch, int hotX, int hotY,
                  uint16_t transparent);
// Frames of width x height pixels one after another in `strip`, each shown for at least delayMs
// in turn, from startFrame on. The strip is not copied.
int MouseSetAnimatedShape(const uint16_t* strip, int frameCount, int startFrame, int width,
                          int height, int hotX, int hotY, uint16_t transparent, uint32_t delayMs);

void MouseShow();
void MouseHide();

// Reads the device and applies it; nothing while the program is inactive or the cursor hidden.
void MouseUpdate();
// Moves the cursor by the motion and updates the button state from the raw buttons (bit 0 left,
// bit 1 right).
void MouseApply(int dx, int dy, int buttons);

// The hot spot on the screen.
void MouseGetPosition(int* x, int* y);
// Places the hot spot (kept on the screen), without drawing.
void MouseSetPosition(int x, int y);

int MouseGetButtons();
int MouseIsHidden();
int MouseIsInitialized();

// The cursor's screen rectangle, edges inclusive.
void MouseGetRect(Rect* rect);
// 1 when started and the cursor's rectangle meets the given one.
int MouseOverlaps(int left, int top, int right, int bottom);
// 1 when started and the hot spot lies inside (edges included).
int MouseHotSpotIn(int left, int top, int right, int bottom);

// The raw buttons as the device has them now (bit 0 left, bit 1 right), for the buttons' own edge
// detection; the press bits of the button state when the device cannot be read. Leaves the
// motion to the next update.
void MouseReadButtonsNow(int* buttons);

}  // namespace platform

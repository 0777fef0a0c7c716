// Where the screen's elements lie: seven layouts of the game screen give each numbered element a
// rectangle on the screen window, pitch 640.
//
// Layouts 0 to 2 belong to the human picture set, 3 to 5 to the alien one, 6 to the scenario
// editor. In 0 and 3 the panel lies on the left, in 1 and 4 (their mirror images) on the right;
// 2 and 5 show the map over the whole screen with the controls in a strip along the top.
// Layout entries keep their right and bottom edges inclusive, except element 0, the whole
// screen, which is stored as 0, 0, 640, 480.
#pragma once

#include "screen/window_rect.h"

namespace screen {

constexpr int kLayoutCount = 7;
constexpr int kLayoutElements = 118;

constexpr int kWholeScreenElement = 0;
constexpr int kMapViewElement = 94;
constexpr int kMessageAreaElement = 95;
constexpr int kInfoAreaElement = 96;  // empty in every layout; the message box writes it
constexpr int kWideMessageAreaElement = 97;

// Puts every entry of every layout back to its stored rectangle and binds it to the screen
// window: its window id, and its pixels at (left, top) of the window's 640-pixel rows. Empty
// entries (all -1) keep null pixels.
void BindScreenLayouts(int window, uint16_t* pixels);

// The layout that GetLayoutRect reads; the game screen sets it. 0 at start.
void SetCurrentLayout(int layout);
int CurrentLayout();

// Element 0 to 117 of the current layout; null outside that range. Writable: the game screen
// moves a few elements at run time (the message box, the pop-up, the SpyCam panel).
WindowRect* GetLayoutRect(int element);
// The same, or null when the current layout has no place for the element.
WindowRect* GetPlacedLayoutRect(int element);

// Element 0 to 117 of a layout as the table stores it, whatever the game screen has changed,
// without window or pixels; an empty entry outside the table's range.
WindowRect StoredLayoutRect(int layout, int element);

// Binds a screen element to a window: its window id, the window's width as pitch and its pixels
// at (left, top) of the window's buffer (null for an empty element or a window without one).
void BindLayoutRect(WindowRect* rect, int window);

// True for an entry that has no rectangle in its layout (left edge -1).
inline bool IsEmptyLayoutRect(const WindowRect& rect) { return rect.left == -1; }

}  // namespace screen

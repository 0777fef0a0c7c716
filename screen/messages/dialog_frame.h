// What the game's modal boxes share: the background picture 3302 "HELPFRAM", centred on the whole
// screen or on the map view, its darkened and black-outlined text area, and the frames that sit
// under their buttons near its bottom edge.
#pragma once

#include <memory>

#include "screen/button.h"
#include "screen/rect.h"
#include "screen/window.h"
#include "screen/window_rect.h"

namespace screen {

constexpr int kDialogBackground = 3302;                // "HELPFRAM"
constexpr int kButtonFrame = 1333;                     // "HELPBOVL": under one button
constexpr int kPagingFrame = 1334;                     // "HELPSOVL": under the two paging arrows
constexpr SpriteFaces kDialogButtonFaces{1335, 1336};  // "HELPBUP_", "HELPBDN_"
constexpr int kDialogCaptionFont = 1;
constexpr int kDialogTextFont = 5;
// The text area: 271 x 175 from (20, 14).
constexpr Rect kDialogTextArea{20, 14, 291, 189};
// Frames lie 10 pixels above the bottom edge; a button is 6 right of and 4 below its frame's
// corner.
constexpr int kFrameBottomGap = 10;
constexpr int kButtonInFrameX = 6;
constexpr int kButtonInFrameY = 4;

struct SpriteSize {
  int width = 0;
  int height = 0;
};
// The size of a sprite resource; 0 x 0 when it is missing.
SpriteSize SpriteResourceSize(int id);

// A dialog window over the whole screen (element 0) or the map view (element 94), opened, with
// the text area darkened to half brightness and outlined in black; the pointer becomes the hand.
// Null when the library has no window to give.
std::unique_ptr<Window> OpenDialogWindow(bool wholeScreen);

// A dialog button on the plates 1335 and 1336 with its caption in font 1, queuing its codes and
// registered on the window; null when it cannot be made.
std::unique_ptr<Button> MakeDialogButton(const Window& window, int x, int y, const char* caption,
                                         int pressCode, int releaseCode, int sound);

// The standard colour of dialog texts.
uint16_t DialogTextColour();

}  // namespace screen

// The turn clock on the screen: "mm:ss" (or "infinite") in pane 4 of the game screen, or at the top
// right over whatever window covers it, turning to the warning colour at 20 seconds with a
// spoken warning.
#pragma once

#include <memory>

#include "screen/image_buffer.h"
#include "world/game_timer.h"

namespace screen {

// The voice of the 20-second warning.
constexpr int kTwentySecondsVoice = 2031;
// The corner's rectangle on the screen, right and bottom inside.
constexpr int kClockCornerLeft = 598;
constexpr int kClockCornerTop = 4;
constexpr int kClockCornerRight = 630;
constexpr int kClockCornerBottom = 13;

// Draws the clock. Above 20 seconds in the standard text colour, at 20 or fewer in the warning
// colour; the first draw at exactly 20 seconds while the team at the screen has its turn speaks
// the warning, unless the setting timer gives 20 seconds or fewer anyway. "%2.2i:%2.2i" in font 5,
// "infinite" in font 2. Without `corner` into pane 4; with it into the corner of the window found
// there (as much of the corner as that window holds), whose background is kept at the first draw
// and put back at each later one (nothing when no window with pixels is found there).
void DrawGameTimer(world::GameTimer& timer, bool corner);

// The background kept under the corner; empty until the first corner draw.
std::unique_ptr<ImageBuffer>& TurnClockCornerBackground();

}  // namespace screen

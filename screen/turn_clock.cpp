// DrawGameTimer.
#include "screen/turn_clock.h"

#include <algorithm>
#include <cstdio>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/frame/game_screen.h"
#include "screen/screen_color.h"
#include "screen/wrapped_text.h"
#include "world/game_flow_state.h"
#include "world/sound_services.h"

namespace screen {
namespace {

// Draws the remaining turn time and, while choosing its colour, may also speak the low-time
// warning and use it up. The caller's flag then sends the finished text either to a pane of the
// game screen or straight into the pixels of the window at the screen corner. The corner path
// relies on a background kept between calls: the first draw grabs it before any text lands there,
// and later draws put it back to wipe the old digits.
constexpr int kClockPane = 4;
constexpr int kClockFont = 5;
constexpr int kInfiniteFont = 2;
// Both edges belong to the corner, hence the + 1: 630 - 598 + 1 = 33 pixels wide and 13 - 4 + 1 =
// 10 high.
constexpr int kCornerWidth = kClockCornerRight - kClockCornerLeft + 1;
constexpr int kCornerHeight = kClockCornerBottom - kClockCornerTop + 1;

uint16_t ClockColour(world::GameTimer& timer) {
  if (timer.seconds() > world::GameTimer::kWarningSeconds) {
    return ScreenColours().listText;
  }
  const world::GameFlowState& flow = world::GameFlow();
  if (timer.warningArmed() && flow.CurrentTeam == flow.TurnTeam) {
    if (timer.seconds() == world::GameTimer::kWarningSeconds &&
        core::GlobalSettings().GetSettingInt(core::SettingKey::timer) >
            world::GameTimer::kWarningSeconds) {
      world::Services<world::SoundServices>().PlayVoice(kTwentySecondsVoice, kTwentySecondsVoice,
                                                        0);
    }
    // Disarmed whether or not the voice played, so further draws at 20 stay silent, and a first
    // draw at 19 uses the warning up unspoken. While another team has the turn it stays armed.
    timer.DisarmWarning();
  }
  return ScreenColours().red;
}

// The corner in the window found there, cut to that window (a pane of the game screen may hold
// only part of it): the drawing target and the corner's place in the window's own coordinates.
// False when no window with pixels is found there.
bool CornerOfWindow(WindowRect* corner, platform::Rect* inWindow) {
  const int window = platform::WindowFindAtPoint(kClockCornerLeft, kClockCornerTop);
  const platform::WindowRecord* record = window != 0 ? platform::WindowGetRecord(window) : nullptr;
  if (record == nullptr || record->pixels == nullptr) {
    return false;
  }
  const int x = kClockCornerLeft - record->rect.left;
  const int y = kClockCornerTop - record->rect.top;
  // For a window 120 wide with its left edge at 500, x is 98 and only 120 - 98 = 22 of the 33
  // columns remain.
  const int width = std::min(kCornerWidth, record->width - x);
  const int height = std::min(kCornerHeight, record->height - y);
  if (width <= 0 || height <= 0) {
    return false;
  }
  // The pixel pointer already includes x and y, so `corner` starts at 0, 0 with right and bottom
  // one past the end, while `inWindow` has them inside.
  uint16_t* at = record->pixels + static_cast<ptrdiff_t>(y) * record->width + x;
  *corner = WindowRect{0, 0, width, height, static_cast<int16_t>(record->width), window, at};
  *inWindow = platform::Rect{x, y, x + width - 1, y + height - 1};
  return true;
}

void DrawInCorner(const char* text, uint16_t colour, int font) {
  WindowRect corner;
  platform::Rect inWindow;
  if (!CornerOfWindow(&corner, &inWindow)) {
    return;
  }
  std::unique_ptr<ImageBuffer>& background = TurnClockCornerBackground();
  if (background == nullptr) {
    background = std::make_unique<ImageBuffer>(0, 0, corner.right, corner.bottom);
    background->Grab(corner);
  } else {
    background->Draw(corner);
  }
  platform::TextSetFont(font);
  DrawWrappedText(corner.pixels, corner.pitch, text, 0, 0, corner.right, corner.bottom, colour,
                  true, true);
  platform::WindowDrawRect(corner.window, inWindow);
}

}  // namespace

void DrawGameTimer(world::GameTimer& timer, bool corner) {
  const uint16_t colour = ClockColour(timer);
  char text[16];
  int font = kInfiniteFont;
  if (timer.seconds() < world::GameTimer::kUnlimitedSeconds) {
    // The precision of 2 pads with zeros: 75 seconds give "01:15".
    std::snprintf(text, sizeof text, "%2.2i:%2.2i", timer.seconds() / 60, timer.seconds() % 60);
    font = kClockFont;
  } else {
    std::snprintf(text, sizeof text, "infinite");
  }
  if (corner) {
    DrawInCorner(text, colour, font);
  } else {
    TheGameScreen().PrintInPane(kClockPane, text, colour, font);
  }
}

// Returns the owning pointer by reference: resetting it makes the next corner draw grab a new
// background.
std::unique_ptr<ImageBuffer>& TurnClockCornerBackground() {
  static std::unique_ptr<ImageBuffer> background;
  return background;
}

}  // namespace screen

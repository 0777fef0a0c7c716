// RunCredits: the pictures, then one pass every 10 ms that moves the lines up one pixel row.
#include "menus/credits.h"

#include <algorithm>
#include <vector>

#include "core/timer.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/image_buffer.h"
#include "screen/rle_image.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "screen/wrapped_text.h"

namespace menus {
namespace {

constexpr int kFirstPicture = 3352;  // "IMGCAVEN" .. "IMGCBEKR"
constexpr int kPictures = 8;
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 240;

// The scrolling window, and the buffer behind it with one line's room below the window.
constexpr int kLeft = 95;
constexpr int kTop = 125;
constexpr int kWidth = 450;
constexpr int kHeight = 230;
// 230 visible rows plus the 18 of one line.
constexpr int kBufferHeight = 248;
constexpr int kLineHeight = 18;
constexpr uint16_t kClear = 0x0101;  // counts as transparent

constexpr int kCounterStart = 355;
constexpr int kCounterAfterLine = 375;  // a line every 20 rows
constexpr int kCounterEnd = 125;        // the last line has left the top
constexpr uint32_t kPassMs = 10;
constexpr int kFont = 1;

void DrawPictures(const screen::WindowRect& area) {
  // Two rows of four: picture 5 goes to column 1, row 1, at 160, 240.
  for (int n = 0; n < kPictures; ++n) {
    screen::DrawResourceImage(kFirstPicture + n, area, false, (n % 4) * kCellWidth,
                              (n / 4) * kCellHeight);
  }
  platform::WindowDraw(area.window);
}

// Waits out the rest of the pass; true when any input came meanwhile.
bool WaitForPass(uint32_t start) {
  bool input = false;
  do {
    if (platform::GetInput() != platform::kInputNothing) {
      input = true;
    }
    if (core::TimerElapsed(start) < kPassMs) {
      os::SleepMs(1);
    }
  } while (core::TimerElapsed(start) < kPassMs);
  return input;
}

}  // namespace

// The first line is drawn in pass 1 and each further one 20 passes later, when the counter has
// gone from 375 to 355. After the last, 250 passes bring it to 125, enough for the line's 248 rows
// to the top. Uninterrupted, 193 lines take 192 * 20 + 1 + 250 = 4091 passes.
int RunCredits() {
  const screen::WindowRect* area = screen::GetLayoutRect(0);
  if (area == nullptr || area->pixels == nullptr) {
    return 0;
  }
  DrawPictures(*area);
  screen::ImageBuffer background(kLeft, kTop, kWidth, kHeight);
  // Grabbed after the pictures are drawn, since each pass puts this copy back to erase the lines
  // at their former position.
  background.Grab(*area);
  std::vector<uint16_t> buffer(static_cast<size_t>(kWidth) * kBufferHeight, kClear);
  const uint16_t colours[2] = {screen::ScreenColor(255, 220, 120),
                               screen::ScreenColor(150, 200, 255)};
  uint16_t colour = colours[0];
  platform::TextSetFont(kFont);
  int counter = kCounterStart;
  size_t next = 0;
  int passes = 0;
  bool stop = false;
  while (!stop && counter > kCounterEnd) {
    // Taken before the drawing, so the drawing time counts towards the 10 ms.
    const uint32_t start = core::TimerNow();
    background.Draw(*area);
    // Moves every row up by one and drops the top row. The ranges overlap, which std::copy allows
    // because the target starts before the source.
    std::copy(buffer.begin() + kWidth, buffer.end(), buffer.begin());
    // Without this the old bottom row would be repeated upwards as a smear.
    std::fill(buffer.end() - kWidth, buffer.end(), kClear);
    --counter;
    if (counter <= kCounterStart && next < CreditsLines().size()) {
      const CreditsLine& line = CreditsLines()[next++];
      if (line.style <= 1) {
        colour = colours[line.style];
      }
      // Drawn at row 230, just below the visible part, so the line comes into view one row per
      // pass.
      screen::DrawWrappedText(buffer.data(), kWidth, line.text, 0, kHeight, kWidth, kLineHeight,
                              colour, true, true);
      counter = kCounterAfterLine;
    }
    for (int y = 0; y < kHeight; ++y) {
      const uint16_t* from = buffer.data() + static_cast<size_t>(y) * kWidth;
      uint16_t* to = area->pixels + static_cast<ptrdiff_t>(kTop + y) * area->pitch + kLeft;
      for (int x = 0; x < kWidth; ++x) {
        if (from[x] != kClear) {
          to[x] = from[x];
        }
      }
    }
    platform::WindowDrawRect(area->window, {kLeft, kTop, kLeft + kWidth - 1, kTop + kHeight - 1});
    ++passes;
    stop = WaitForPass(start);
  }
  return passes;
}

}  // namespace menus

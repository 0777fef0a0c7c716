// ReportTypist: typing a character at a time on the game's clock.
#include "game/victory/report_typist.h"

#include <algorithm>
#include <vector>

#include "core/ref_string.h"
#include "core/timer.h"
#include "os/ticks.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/window_manager.h"
#include "screen/wrapped_text.h"
#include "world/sound_services.h"

namespace game {
namespace {

// Draws strings into a window's pixels one character at a time, pacing each string against the
// clock. TypeTextLines wraps and centres a block and hands its lines to TypeText, which draws
// through DrawCharacter and then pauses in WaitUntil. They all share delayMs_: once an input sets
// it to 0 no later call waits, and characters go into the pixel buffer without being put on the
// screen here.
constexpr int kLineGap = 1;  // the shadow's row

}  // namespace

void ReportTypist::DrawCharacter(char character, int x, int y) {
  // The extra column and row hold the shadow, so a glyph 6 wide and 10 high takes a cell of 7 by
  // 11.
  const int width = platform::TextGetCharWidth(static_cast<unsigned char>(character)) + 1;
  const int height = platform::TextGetHeight() + kLineGap;
  if (target_.pixels == nullptr || x < 0 || y < 0 || x + width > target_.right ||
      y + height > target_.bottom) {
    return;
  }
  const char text[2] = {character, '\0'};
  uint16_t* at = target_.pixels + static_cast<ptrdiff_t>(y) * target_.pitch + x;
  // The shadow goes first so that the glyph covers it where they overlap.
  platform::TextDrawString(at + target_.pitch + 1, text, width, target_.pitch, shadow_);
  platform::TextDrawString(at, text, width, target_.pitch, colour_);
  if (delayMs_ != 0) {
    platform::WindowDrawRect(target_.window, platform::Rect{x, y, x + width - 1, y + height - 1});
  }
}

void ReportTypist::PlayTypingSound() {
  // soundPlayed_ lets the first sound through, when lastSound_ holds no real time yet.
  if (soundPlayed_ && core::TimerElapsed(lastSound_) < kTypingSoundGapMs) {
    return;
  }
  world::Services<world::SoundServices>().PlayInterfaceSound(kTypingSound);
  soundPlayed_ = true;
  lastSound_ = core::TimerNow();
}

void ReportTypist::WaitUntil(uint32_t start, uint32_t until) {
  while (delayMs_ != 0 && core::TimerElapsed(start) < until) {
    if (platform::GetInput() != platform::kInputNothing) {
      delayMs_ = 0;
      return;
    }
    PlayTypingSound();
    os::SleepMs(1);
  }
}

void ReportTypist::TypeText(const char* text, int x, int y, int width, int alignment) {
  if (text == nullptr) {
    return;
  }
  const int boxRight = x + width;
  const int textWidth = platform::TextGetStringWidth(text);
  if (alignment == kAlignRight) {
    // Text wider than the box stays at its left edge. In a box of 100, text of 60 moves by 40, or
    // by 20 when centred.
    x += std::max(0, width - textWidth);
  } else if (alignment == kAlignCentre) {
    x += std::max(0, width - textWidth) / 2;
  }
  const uint32_t start = core::TimerNow();
  if (delayMs_ != 0) {
    PlayTypingSound();
  }
  int drawn = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const int glyph = platform::TextGetCharWidth(static_cast<unsigned char>(*c));
    if (x + glyph > boxRight) {
      break;  // the rest does not fit the box
    }
    DrawCharacter(*c, x, y);
    x += glyph + platform::TextGetSpacing();
    ++drawn;
    // The target counts from the string's start, so time spent drawing does not add up: the third
    // character waits until 150 ms.
    WaitUntil(start, static_cast<uint32_t>(drawn) * delayMs_);
  }
}

void ReportTypist::TypeTextLines(const char* text, int x, int y, int width, int height) {
  const int lineHeight = platform::TextGetHeight() + kLineGap;
  if (lineHeight <= 0) {
    return;
  }
  const std::vector<core::RefString> lines =
      screen::WrapText(text, std::max(1, height / lineHeight), width);
  const int block = lineHeight * static_cast<int>(lines.size());
  int lineY = y + std::max(0, height - block) / 2;
  for (const core::RefString& line : lines) {
    TypeText(line.Text(), x, lineY, width, kAlignCentre);
    lineY += lineHeight;
  }
}

}  // namespace game

// Text typed into the mission report a character at a time, with the typing sound, until the
// player presses something: then the rest of the report is drawn at once.
#pragma once

#include <cstdint>

#include "screen/window_rect.h"

namespace game {

constexpr uint32_t kTypingDelayMs = 50;      // per character
constexpr uint32_t kTypingSoundGapMs = 100;  // at most one typing sound in this time
constexpr int kTypingSound = 3155;

// Alignment of TypeText in its width.
constexpr int kAlignLeft = 0;
constexpr int kAlignRight = 1;
constexpr int kAlignCentre = 2;

class ReportTypist {
 public:
  // Types into the window target (right and bottom one past the edge) in the current font.
  explicit ReportTypist(const screen::WindowRect& target) : target_(target) {}

  // The text's colour and that of its shadow, one pixel right and down.
  void SetColours(uint16_t colour, uint16_t shadow) {
    colour_ = colour;
    shadow_ = shadow;
  }

  // Types `text` at (x, y) in a box `width` wide (right-aligned with kAlignRight, centred with
  // kAlignCentre); characters that do not fit the box are left out. While there is a typing
  // delay, the sound plays at the start and then whenever kTypingSoundGapMs have passed since it
  // last played, each character is put on the screen as it is drawn, and the next one waits until
  // kTypingDelayMs per character drawn have passed since the start. Any input ends the delay for
  // the rest of the report.
  void TypeText(const char* text, int x, int y, int width, int alignment);
  // The text wrapped to `width`, its lines centred across and, as a block, in `height`.
  void TypeTextLines(const char* text, int x, int y, int width, int height);

  uint32_t delayMs() const { return delayMs_; }

 private:
  void DrawCharacter(char character, int x, int y);
  // Unless it played less than kTypingSoundGapMs ago.
  void PlayTypingSound();
  // Waits until `until` ms since `start`, ending the delay at any input.
  void WaitUntil(uint32_t start, uint32_t until);

  screen::WindowRect target_;
  uint16_t colour_ = 0;
  uint16_t shadow_ = 0;
  uint32_t delayMs_ = kTypingDelayMs;
  bool soundPlayed_ = false;
  uint32_t lastSound_ = 0;  // core::TimerNow of the last typing sound
};

}  // namespace game

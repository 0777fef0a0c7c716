// The credits: the eight clan pictures, and over them the credits lines scrolling up through a
// window until the last one has left it, or until a key, a click or the mouse ends them.
#pragma once

#include <array>
#include <cstdint>

namespace menus {

constexpr int kCreditsLineCount = 193;

struct CreditsLine {
  uint8_t style;  // 0 the first colour, 1 the second, other: the colour of the line before
  const char* text;
};

const std::array<CreditsLine, kCreditsLineCount>& CreditsLines();

// Runs the credits; answers the number of passes (one pixel row each) they ran.
int RunCredits();

}  // namespace menus

// The font manager table and the current text state.
#include "platform/text.h"

#include "platform/font.h"

namespace platform {
namespace {

// Routes text measuring and drawing to whichever font manager serves the current font number.
// TextInit loads the fonts and registers the built-in manager; TextSetFont then finds the manager
// by number and copies its callbacks into the shared state, where the Text* wrappers look them up
// on each call. Before a font is set, and again after TextExit, those callbacks are null and the
// wrappers answer 0 or draw nothing.
struct TextState {
  FontManager managers[kMaxFontManagers] = {};
  int managerCount = 0;
  int currentNumber = -1;
  TextCallbacks current = {};
};

TextState& State() {
  static TextState state;
  return state;
}

// The callbacks are matched by position to the fields of TextCallbacks. Several share a signature,
// so two swapped entries would still compile and give wrong measurements.
constexpr FontManager kBuiltInManager = {
    0,
    kFontCount - 1,
    FontSelect,
    {FontDrawString, FontGetHeight, FontGetStringWidth, FontGetCharWidth, FontGetMonoStringWidth,
     FontGetSpacing, FontGetStringArea, FontGetCellWidth},
};

// Appends a manager unless the table is full or one of its numbers is served already.
bool RegisterManager(const FontManager& manager) {
  TextState& state = State();
  if (state.managerCount >= kMaxFontManagers) {
    return false;
  }
  for (int i = 0; i < state.managerCount; ++i) {
    // Both ranges include their ends: 5 to 12 clashes with 0 to 9, while 10 to 19 does not. With
    // no overlaps, TextSetFont can stop at its first match.
    if (manager.lowest <= state.managers[i].highest && state.managers[i].lowest <= manager.highest) {
      return false;
    }
  }
  state.managers[state.managerCount++] = manager;
  return true;
}

}  // namespace

int TextInit() {
  int first = -1;
  for (int number = 0; number < kFontCount; ++number) {
    // The load stands before the test of first, so the remaining fonts are still loaded after one
    // has succeeded.
    if (FontLoadFile(number) && first < 0) {
      first = number;
    }
  }
  if (first < 0 || !RegisterManager(kBuiltInManager)) {
    return -1;
  }
  TextSetFont(first);
  return 0;
}

void TextExit() {
  FontFreeAll();
  // Emptying the table also matters for a restart, as RegisterManager would refuse the built-in
  // range a second time.
  State() = TextState{};
}

void TextSetFont(int number) {
  TextState& state = State();
  for (int i = 0; i < state.managerCount; ++i) {
    const FontManager& manager = state.managers[i];
    if (number >= manager.lowest && number <= manager.highest) {
      state.currentNumber = number;
      state.current = manager.callbacks;
      manager.select(number);
      return;
    }
  }
}

int TextGetFontNumber() { return State().currentNumber; }

void TextDrawString(uint16_t* buffer, const char* text, int maxWidth, int pitch, int32_t value) {
  if (State().current.drawString != nullptr) {
    State().current.drawString(buffer, text, maxWidth, pitch, value);
  }
}

int TextGetHeight() {
  return State().current.getHeight != nullptr ? State().current.getHeight() : 0;
}

int TextGetStringWidth(const char* text) {
  return State().current.getStringWidth != nullptr ? State().current.getStringWidth(text) : 0;
}

int TextGetCharWidth(int code) {
  return State().current.getCharWidth != nullptr ? State().current.getCharWidth(code) : 0;
}

int TextGetMonoStringWidth(const char* text) {
  return State().current.getMonoStringWidth != nullptr ? State().current.getMonoStringWidth(text) : 0;
}

int TextGetSpacing() {
  return State().current.getSpacing != nullptr ? State().current.getSpacing() : 0;
}

int TextGetStringArea(const char* text) {
  return State().current.getStringArea != nullptr ? State().current.getStringArea(text) : 0;
}

int TextGetCellWidth() {
  return State().current.getCellWidth != nullptr ? State().current.getCellWidth() : 0;
}

}  // namespace platform

// The one-line text input of the game (unit names, saved-game descriptions, names, passwords and
// numbers in the menus): it edits a copy of the caller's text in a field of a drawing target,
// with a blinking caret, the whole text marked for replacement at first, input filters and a
// password mode; Enter commits the edit to the caller's buffer, Escape takes the caller's text
// back.
//
// States: inactive; active with the whole text marked (after Activate); active editing (after a
// caret movement or an insertion). Enter, Escape and Deactivate make it inactive.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "screen/image_buffer.h"
#include "screen/window_rect.h"

namespace screen {

class TextField {
 public:
  enum Mode : int32_t {
    kAnyText = 0,
    kDecimalDigits = 1,
    kHexDigits = 2,
    kNoWhiteSpace = 3,
    kPassword = 4,
  };

  static constexpr uint32_t kBlinkMs = 500;

  // A field at (x, y) of the target, `width` wide and the font's height high, centred in
  // `height`. It holds at most limit - 1 characters (a limit below 1 counts as 1) and starts
  // with the caller's text, inactive, caret hidden, the text marked.
  TextField(const WindowRect& target, std::span<char> callerBuffer, int limit, int x, int y,
            int width, int height, uint16_t colour, int font);
  // Deactivates an active field (erasing its caret), and clears its buffers.
  ~TextField();

  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  // Keeps the pixels under the field, to be drawn back under each new text. The owner calls it
  // once the field's background is drawn.
  void SaveBackground();
  // Replaces the edited text without drawing (cut to the limit).
  void SetText(const char* text);
  // Copies the edited text into the caller's buffer, cut to that buffer.
  void Commit();
  // Moves the field into another drawing target that holds the field's position; false (nothing
  // changed) when the target does not hold the whole field.
  bool Rebind(const WindowRect& target);
  // Draws the background and the text (stars in password mode), white while active and marked,
  // and puts the field on the screen with `refresh`.
  void Draw(bool refresh);
  void Activate();
  void Deactivate();
  // Takes a key of the active field: true when it was used. Also blinks the caret every 500 ms.
  bool ProcessKey(int key);

  void SetMode(Mode mode) { mode_ = mode; }

  const char* text() const { return edit_.c_str(); }
  bool active() const { return active_; }
  bool marked() const { return marked_; }
  bool caretShown() const { return caretShown_; }
  int caret() const { return caret_; }
  // The field's own rectangle and pixels.
  const WindowRect& area() const { return area_; }

 private:
  // What is drawn: the text, or as many stars in password mode.
  std::string Shown(size_t length) const;
  // Draws the caret over the text and answers its column; no refresh.
  int PaintCaret();
  // Shows the caret, refreshing only its rectangle, or erases it.
  void DrawCaret();
  void Refresh(int x, int width) const;
  void Clear();
  void MoveCaret(int position);
  void Insert(unsigned char code);
  void DeleteAtCaret();

  WindowRect area_;
  bool active_ = false;
  ImageBuffer background_;
  std::span<char> caller_;
  std::string edit_;
  bool caretShown_ = false;
  int caret_ = 0;
  int limit_;
  uint16_t colour_;
  bool marked_ = true;
  int font_;
  Mode mode_ = kAnyText;
  uint32_t blinkClock_ = 0;
};

// The font code of a typed character of 128 to 255 (the Windows character set), 0 for one that
// cannot be typed; codes below 128 stay as they are.
unsigned char TranslateTypedCharacter(unsigned char code);

}  // namespace screen

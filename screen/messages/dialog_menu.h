// The modal message box: a text in the dialog frame with an OK button, and with up and down
// buttons when the text is longer than a page. Enter, Escape and OK close it; Page Up and Page
// Down (or the buttons) scroll a page a line at a time.
#pragma once

#include <memory>
#include <vector>

#include "core/ref_string.h"
#include "screen/button.h"
#include "screen/image_buffer.h"
#include "screen/window.h"

namespace screen {

class DialogMenu {
 public:
  // Centred on the whole screen in the menus (game state 3), on the map view otherwise; the text
  // wrapped to the text area, each line centred with `centred`.
  DialogMenu(const char* text, bool centred);
  ~DialogMenu();
  DialogMenu(const DialogMenu&) = delete;
  DialogMenu& operator=(const DialogMenu&) = delete;

  // Takes input codes until the box is closed; in a network game the game goes on behind it.
  void Run();
  // One input code as Run takes it.
  void HandleCode(int code);

  bool closed() const { return closed_; }
  int firstLine() const { return first_; }
  int lineCount() const { return static_cast<int>(lines_.size()); }
  int linesPerPage() const { return linesPerPage_; }
  const Window* window() const { return window_.get(); }
  const Button* upButton() const { return up_.get(); }
  const Button* downButton() const { return down_.get(); }

 private:
  void DrawPage();
  // Moves the first shown line to `target` a line at a time, 10 ms apart.
  void ScrollTo(int target);

  std::unique_ptr<Window> window_;
  std::vector<core::RefString> lines_;
  int linesPerPage_ = 1;
  int first_ = 0;
  bool centred_;
  std::unique_ptr<ImageBuffer> textBackground_;
  std::unique_ptr<Button> ok_;
  std::unique_ptr<Button> up_;
  std::unique_ptr<Button> down_;
  bool pressSoundPlayed_ = false;
  bool closed_ = false;
};

}  // namespace screen

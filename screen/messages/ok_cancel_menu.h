// Questions: a modal box with the question and two buttons (OK and Cancel, or Yes and No).
// Enter or the first button answers true, Escape or the second false. While the game window does
// not exist, the system's box asks instead.
#pragma once

#include <memory>

#include "screen/button.h"
#include "screen/window.h"

namespace screen {

class OKCancelMenu {
 public:
  // Centred on the whole screen with `wholeScreen`, else on the map view; the question wrapped
  // and centred both ways in the text area.
  OKCancelMenu(const char* question, bool wholeScreen, const char* firstCaption,
               const char* secondCaption);
  ~OKCancelMenu();
  OKCancelMenu(const OKCancelMenu&) = delete;
  OKCancelMenu& operator=(const OKCancelMenu&) = delete;

  // Takes input codes until answered; in a network game the game goes on behind it. The mouse
  // queue is emptied after.
  bool Run();

  const Window* window() const { return window_.get(); }

 private:
  std::unique_ptr<Window> window_;
  std::unique_ptr<Button> first_;
  std::unique_ptr<Button> second_;
  bool result_ = false;
  bool done_ = false;
  bool pressSoundPlayed_ = false;
};

// OK and Cancel, over the whole screen in the menus (game state 3) or while the game screen is not
// made, else over the map view. The system's box, with the warning icon, while the game window
// does not exist.
bool AskOkCancel(const char* question);
bool AskOkCancel(const char* question, bool wholeScreen);
// The same with Yes and No.
bool AskYesNo(const char* question);
bool AskYesNo(const char* question, bool wholeScreen);

}  // namespace screen

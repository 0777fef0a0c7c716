// Text on a form: a label, as wide as its one line of text, and a static text, a fixed box whose
// text wraps at blanks (and inside words too long for a line).
#pragma once

#include <string>

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class Label : public Control {
 public:
  Label(Control* parent, Point at);
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  void Paint(Canvas& canvas) override;

 private:
  std::string caption_;
};

class StaticText : public Control {
 public:
  StaticText(Control* parent, const Rect& bounds);
  const std::string& caption() const { return caption_; }
  void SetCaption(std::string caption);
  void Paint(Canvas& canvas) override;

 private:
  std::string caption_;
};

// The lines a text takes in a box `width` pixels wide: broken after blanks where possible, else
// between characters; "\n" breaks too.
std::vector<std::string> WrapText(std::string_view text, int width);

}  // namespace uninstaller::ui

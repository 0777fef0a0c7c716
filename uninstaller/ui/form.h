// A top-level window of the uninstaller: a raised frame with a caption bar around a client area
// of a fixed size, centred on the screen when shown. A form shown modally runs until its modal
// result is set.
#pragma once

#include <string>

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

constexpr int kFormBorder = 3;
constexpr int kFormCaptionHeight = 18;

class Form : public Control {
 public:
  Form(std::string caption, int clientWidth, int clientHeight);

  const std::string& caption() const { return caption_; }
  Rect ClientArea() const override;
  void Paint(Canvas& canvas) override;
  Desktop* desktop() const override { return desktop_; }
  // The desktop sets itself while it shows the form.
  void SetDesktop(Desktop* desktop) { desktop_ = desktop; }

  // Keys go to the control with the focus.
  void SetFocus(Control* control) { focus_ = control; }
  Control* focus() const { return focus_; }
  void KeyDown(int* key, ShiftState shift) override;
  void KeyUp(int* key, ShiftState shift) override;

  int modalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }

 private:
  std::string caption_;
  Desktop* desktop_ = nullptr;
  Control* focus_ = nullptr;
  int modalResult_ = 0;
};

}  // namespace uninstaller::ui

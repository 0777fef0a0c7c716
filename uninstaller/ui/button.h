// A push button: pressed while the left button is held on it, clicked when it is let go there.
#pragma once

#include <functional>
#include <string>

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class Button : public Control {
 public:
  Button(Control* parent, const Rect& bounds, std::string caption);
  const std::string& caption() const { return caption_; }
  std::function<void()> onClick;

  void Paint(Canvas& canvas) override;
  void MouseDown(MouseButton button, Point at, ShiftState shift) override;
  void MouseMove(Point at, ShiftState shift) override;
  void MouseUp(MouseButton button, Point at, ShiftState shift) override;

 private:
  bool Inside(Point at) const { return Rect{0, 0, bounds().width, bounds().height}.Contains(at); }

  std::string caption_;
  bool held_ = false;     // the left button went down on it
  bool pressed_ = false;  // and is over it now
};

}  // namespace uninstaller::ui

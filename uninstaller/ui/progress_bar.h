// A progress bar from 0 to 100, filled with blocks from the left.
#pragma once

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class ProgressBar : public Control {
 public:
  ProgressBar(Control* parent, const Rect& bounds);
  int position() const { return position_; }
  // Kept within 0 to 100.
  void SetPosition(int position);
  void Paint(Canvas& canvas) override;

 private:
  int position_ = 0;
};

}  // namespace uninstaller::ui

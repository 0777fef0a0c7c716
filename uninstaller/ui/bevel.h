// A bevel along the bottom of its parent's client area, drawn as a raised line along its top.
#pragma once

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class Bevel : public Control {
 public:
  Bevel(Control* parent, int height);
  void Paint(Canvas& canvas) override;
};

}  // namespace uninstaller::ui

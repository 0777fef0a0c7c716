// The top-line bevel.
#include "uninstaller/ui/bevel.h"

namespace uninstaller::ui {

// Places itself along the bottom of the parent's client area, measured once at construction, and
// paints two lines at its top.
Bevel::Bevel(Control* parent, int height) : Control(parent) {
  Rect client = parent->ClientArea();
  SetBounds({0, client.height - height, client.width, height});
}

void Bevel::Paint(Canvas& canvas) {
  canvas.HorizontalLine(0, 0, bounds().width, kColorLight);
  canvas.HorizontalLine(0, 1, bounds().width, kColorShadow);
}

}  // namespace uninstaller::ui

// Push buttons.
#include "uninstaller/ui/button.h"

#include "uninstaller/ui/font.h"

namespace uninstaller::ui {

// Turns mouse events into a click through two flags. A left press sets held_, moves update
// pressed_ while it is held, and release clears both before deciding on the click.
Button::Button(Control* parent, const Rect& bounds, std::string caption)
    : Control(parent), caption_(std::move(caption)) {
  SetBounds(bounds);
}

void Button::Paint(Canvas& canvas) {
  Rect whole{0, 0, bounds().width, bounds().height};
  canvas.Fill(whole, kColorFace);
  canvas.Edge(whole, !pressed_);
  // The caption moves one pixel right and down while pressed.
  int shift = pressed_ ? 1 : 0;
  Point at{(whole.width - CaptionWidth(caption_)) / 2 + shift, (whole.height - kFontHeight) / 2 + shift};
  canvas.Caption(at, caption_, enabled() ? kColorText : kColorGrayText);
}

void Button::MouseDown(MouseButton button, Point at, ShiftState) {
  if (button == MouseButton::Left) {
    held_ = true;
    pressed_ = Inside(at);
    Invalidate();
  }
}

void Button::MouseMove(Point at, ShiftState) {
  // Redraws only when the pointer crosses the button's border.
  if (held_ && pressed_ != Inside(at)) {
    pressed_ = Inside(at);
    Invalidate();
  }
}

void Button::MouseUp(MouseButton button, Point at, ShiftState) {
  if (button != MouseButton::Left || !held_) {
    return;
  }
  held_ = false;
  pressed_ = false;
  Invalidate();
  // The handler runs last, when the button is already released.
  if (Inside(at) && onClick) {
    onClick();
  }
}

}  // namespace uninstaller::ui

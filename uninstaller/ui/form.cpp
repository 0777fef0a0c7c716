// Forms.
#include "uninstaller/ui/form.h"

#include "uninstaller/ui/font.h"

namespace uninstaller::ui {

// Puts a frame and caption around a client area and hands keys to the focused control. The
// constructor and ClientArea must keep the same sums: a client area of 300 by 200 makes a form of
// 306 by 225, with the client area at (3, 22). Keys are dropped while no control has the focus or
// the focused one is disabled.
Form::Form(std::string caption, int clientWidth, int clientHeight)
    : Control(nullptr), caption_(std::move(caption)) {
  SetBounds({0, 0, clientWidth + 2 * kFormBorder, clientHeight + 2 * kFormBorder + kFormCaptionHeight + 1});
}

Rect Form::ClientArea() const {
  int top = kFormBorder + kFormCaptionHeight + 1;
  return {kFormBorder, top, bounds().width - 2 * kFormBorder, bounds().height - top - kFormBorder};
}

void Form::Paint(Canvas& canvas) {
  Rect whole{0, 0, bounds().width, bounds().height};
  canvas.Fill(whole, kColorFace);
  canvas.Edge(whole, true);
  Rect bar{kFormBorder, kFormBorder, bounds().width - 2 * kFormBorder, kFormCaptionHeight};
  canvas.Fill(bar, kColorCaption);
  Canvas title = canvas.Within(bar);
  // Positions are relative to the bar here: (18 - 13) / 2 + 1 puts the text 3 pixels below its
  // top.
  title.Text({4, (kFormCaptionHeight - kFontHeight) / 2 + 1}, caption_, kColorCaptionText);
}

void Form::KeyDown(int* key, ShiftState shift) {
  if (focus_ != nullptr && focus_->enabled()) {
    focus_->KeyDown(key, shift);
  }
}

void Form::KeyUp(int* key, ShiftState shift) {
  if (focus_ != nullptr && focus_->enabled()) {
    focus_->KeyUp(key, shift);
  }
}

}  // namespace uninstaller::ui

// The widget base.
#include "uninstaller/ui/control.h"

#include <algorithm>

#include "uninstaller/ui/desktop.h"

namespace uninstaller::ui {

// Links controls into a tree of raw parent and child pointers and uses it for painting, hit
// testing and screen positions. Children stay in creation order, so PaintTree draws later ones
// over earlier ones, and ControlAt searches from the back to find the one seen on top. Both go
// through ClientArea and ScrollOffset, so a control that overrides these moves its children on the
// screen and under the mouse alike.
Control::Control(Control* parent) : parent_(parent) {
  if (parent_ != nullptr) {
    parent_->children_.push_back(this);
  }
}

Control::~Control() {
  // The parent must still exist here. Controls held as members of a form meet this, since members
  // end before the form's Control base does.
  if (parent_ != nullptr) {
    std::erase(parent_->children_, this);
  }
}

void Control::SetBounds(const Rect& bounds) {
  bounds_ = bounds;
  Invalidate();
}

void Control::SetVisible(bool visible) {
  visible_ = visible;
  if (RedrawsWhenShown()) {
    Invalidate();
  }
}

void Control::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Invalidate();
}

Desktop* Control::desktop() const { return parent_ != nullptr ? parent_->desktop() : nullptr; }

void Control::Invalidate() const {
  if (Desktop* shown = desktop()) {
    shown->Invalidate();
  }
}

Point Control::ScreenOrigin() const {
  if (parent_ == nullptr) {
    return {bounds_.x, bounds_.y};
  }
  Rect client = parent_->ClientArea();
  // With the client area at x 3, a scroll of 4 and the child at x 10, the result is 9 right of the
  // parent's origin.
  return parent_->ScreenOrigin() + Point{client.x, client.y} - parent_->ScrollOffset() +
         Point{bounds_.x, bounds_.y};
}

Control* Control::ControlAt(Point local) {
  Rect client = ClientArea();
  if (client.Contains(local)) {
    Point inside = local - Point{client.x, client.y} + ScrollOffset();
    for (auto child = children_.rbegin(); child != children_.rend(); ++child) {
      if ((*child)->visible() && (*child)->bounds().Contains(inside)) {
        return (*child)->ControlAt(inside - Point{(*child)->bounds().x, (*child)->bounds().y});
      }
    }
  }
  return this;
}

void Control::PaintTree(Canvas& canvas) {
  Paint(canvas);
  Rect client = ClientArea();
  Canvas inside = canvas.Within(client);
  Point scroll = ScrollOffset();
  for (Control* child : children_) {
    if (child->visible()) {
      Canvas childCanvas = inside.Within(child->bounds().Moved(Point{} - scroll));
      child->PaintTree(childCanvas);
    }
  }
}

}  // namespace uninstaller::ui

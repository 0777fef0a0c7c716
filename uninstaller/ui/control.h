// The widget base of the uninstaller's forms: a rectangle in its parent, children, painting, and
// the mouse and key events the desktop delivers. Positions of events are the control's own.
#pragma once

#include <vector>

#include "uninstaller/ui/canvas.h"
#include "uninstaller/ui/geometry.h"

namespace uninstaller::ui {

class Desktop;

enum class MouseButton { Left, Right };

struct ShiftState {
  bool shift = false;
  bool control = false;
};

class Control {
 public:
  // A control is owned by whoever made it (a form holds its controls as members); it joins the
  // parent's children here and leaves them when it ends.
  explicit Control(Control* parent);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Control* parent() const { return parent_; }
  const std::vector<Control*>& children() const { return children_; }
  // In the parent's client coordinates.
  const Rect& bounds() const { return bounds_; }
  void SetBounds(const Rect& bounds);
  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Whether showing or hiding the control draws the screen again.
  virtual bool RedrawsWhenShown() const { return true; }
  // Where the children sit within the control, and how far its content is scrolled.
  virtual Rect ClientArea() const { return {0, 0, bounds_.width, bounds_.height}; }
  virtual Point ScrollOffset() const { return {}; }

  virtual void Paint(Canvas& canvas) = 0;
  virtual void MouseDown(MouseButton, Point, ShiftState) {}
  virtual void MouseMove(Point, ShiftState) {}
  virtual void MouseUp(MouseButton, Point, ShiftState) {}
  // A handler that sets the key to 0 has used it up.
  virtual void KeyDown(int*, ShiftState) {}
  virtual void KeyUp(int*, ShiftState) {}

  // The desktop of the form the control is on; null while that form is not shown.
  virtual Desktop* desktop() const;
  // Asks for the screen to be drawn again.
  void Invalidate() const;
  // The control's top-left corner on the screen.
  Point ScreenOrigin() const;
  // The innermost visible control at a point of this control's own, this one when no child is.
  Control* ControlAt(Point local);
  // Paints the control, then its children clipped to its client area.
  void PaintTree(Canvas& canvas);

 private:
  Control* parent_;
  std::vector<Control*> children_;
  Rect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
};

}  // namespace uninstaller::ui

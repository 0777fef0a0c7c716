// A sunken box that shows one content control (its child) at the content's own size and scrolls
// over it with a vertical and a horizontal scroll bar, each shown only while the content is larger
// than the box that way.
#pragma once

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

constexpr int kScrollBarWidth = 16;
// One click on an arrow scrolls by this much.
constexpr int kScrollLine = 13;

class ScrollBox : public Control {
 public:
  ScrollBox(Control* parent, const Rect& bounds);

  Rect ClientArea() const override;
  Point ScrollOffset() const override { return offset_; }
  // Kept within the content.
  void ScrollTo(Point offset);

  void Paint(Canvas& canvas) override;
  void MouseDown(MouseButton button, Point at, ShiftState shift) override;
  void MouseMove(Point at, ShiftState shift) override;
  void MouseUp(MouseButton button, Point at, ShiftState shift) override;

 private:
  enum class Axis { Vertical, Horizontal };
  struct Bar {
    bool shown = false;
    Rect area;        // the whole bar, arrows included
    int trackStart = 0;
    int trackLength = 0;
    int thumbStart = 0;  // from the bar's start along the axis
    int thumbLength = 0;
  };

  Point ContentSize() const;
  void Layout(bool* vertical, bool* horizontal) const;
  Bar BarOf(Axis axis) const;
  void PaintBar(Canvas& canvas, Axis axis, const Bar& bar);
  int Along(Axis axis, Point p) const { return axis == Axis::Vertical ? p.y : p.x; }
  int ClientLength(Axis axis) const;
  int ContentLength(Axis axis) const;
  void ScrollAlong(Axis axis, int by);

  Point offset_;
  bool dragging_ = false;
  Axis dragAxis_ = Axis::Vertical;
  int dragGrip_ = 0;  // where on the thumb it was taken
};

}  // namespace uninstaller::ui

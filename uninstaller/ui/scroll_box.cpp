// The scroll box and its scroll bars.
#include "uninstaller/ui/scroll_box.h"

#include <algorithm>

namespace uninstaller::ui {
namespace {

// Keeps a scroll offset over the first child and draws and operates two scroll bars for it. The
// bars' geometry is not stored: Layout decides from the current sizes which bars are shown,
// ClientArea leaves room for them, and BarOf derives track and thumb afresh for both painting and
// mouse handling, so the two agree. Clicks and thumb drags, which run from MouseDown to MouseUp,
// end in ScrollTo, which clamps the offset and invalidates on a change.
constexpr int kEdge = 2;
constexpr int kMinimumThumb = 8;

// The arrow is four lines side by side, 1, 3, 5 and 7 pixels long when it points up or left, and
// the reverse when it points down or right.
void PaintArrow(Canvas& canvas, const Rect& box, bool vertical, bool forward) {
  canvas.Fill(box, kColorFace);
  canvas.Edge(box, true);
  int cx = box.x + box.width / 2;
  int cy = box.y + box.height / 2;
  for (int i = 0; i < 4; ++i) {
    int reach = forward ? 3 - i : i;
    if (vertical) {
      canvas.HorizontalLine(cx - reach, cy - 2 + i, 2 * reach + 1, kColorText);
    } else {
      canvas.VerticalLine(cx - 2 + i, cy - reach, 2 * reach + 1, kColorText);
    }
  }
}

}  // namespace

ScrollBox::ScrollBox(Control* parent, const Rect& bounds) : Control(parent) { SetBounds(bounds); }

Point ScrollBox::ContentSize() const {
  if (children().empty()) {
    return {};
  }
  const Rect& content = children().front()->bounds();
  return {content.right(), content.bottom()};
}

void ScrollBox::Layout(bool* vertical, bool* horizontal) const {
  Point content = ContentSize();
  int width = bounds().width - 2 * kEdge;
  int height = bounds().height - 2 * kEdge;
  *vertical = content.y > height;
  *horizontal = content.x > width - (*vertical ? kScrollBarWidth : 0);
  // A horizontal bar takes height, which can make a vertical one necessary after all. In a 100 by
  // 100 box the inside is 96 by 96: content of 120 by 90 first needs only the horizontal bar, but
  // 90 no longer fits in the 80 left, so both show.
  if (*horizontal && !*vertical) {
    *vertical = content.y > height - kScrollBarWidth;
  }
}

Rect ScrollBox::ClientArea() const {
  bool vertical;
  bool horizontal;
  Layout(&vertical, &horizontal);
  return {kEdge, kEdge, bounds().width - 2 * kEdge - (vertical ? kScrollBarWidth : 0),
          bounds().height - 2 * kEdge - (horizontal ? kScrollBarWidth : 0)};
}

int ScrollBox::ClientLength(Axis axis) const {
  Rect client = ClientArea();
  return axis == Axis::Vertical ? client.height : client.width;
}

int ScrollBox::ContentLength(Axis axis) const {
  return Along(axis, ContentSize());
}

void ScrollBox::ScrollTo(Point offset) {
  Rect client = ClientArea();
  Point content = ContentSize();
  // Content smaller than the client area would give a negative upper limit; max keeps the clamp's
  // limits in order and the offset at 0.
  offset.x = std::clamp(offset.x, 0, std::max(0, content.x - client.width));
  offset.y = std::clamp(offset.y, 0, std::max(0, content.y - client.height));
  if (!(offset == offset_)) {
    offset_ = offset;
    Invalidate();
  }
}

void ScrollBox::ScrollAlong(Axis axis, int by) {
  ScrollTo(axis == Axis::Vertical ? offset_ + Point{0, by} : offset_ + Point{by, 0});
}

ScrollBox::Bar ScrollBox::BarOf(Axis axis) const {
  bool vertical;
  bool horizontal;
  Layout(&vertical, &horizontal);
  Rect client = ClientArea();
  Bar bar;
  bar.shown = axis == Axis::Vertical ? vertical : horizontal;
  bar.area = axis == Axis::Vertical ? Rect{client.right(), client.y, kScrollBarWidth, client.height}
                                    : Rect{client.x, client.bottom(), client.width, kScrollBarWidth};
  int length = axis == Axis::Vertical ? bar.area.height : bar.area.width;
  bar.trackStart = kScrollBarWidth;
  bar.trackLength = std::max(0, length - 2 * kScrollBarWidth);
  int content = ContentLength(axis);
  int visible = ClientLength(axis);
  // When there is nothing to scroll or no track left between the arrows, the thumb keeps length 0
  // and PaintBar leaves it out. The test also keeps both divisions below away from zero.
  if (content > visible && bar.trackLength > 0) {
    // The thumb is to the track as the visible part is to the content: 100 visible of 400 gives a
    // track of 68 and a thumb of 17. The lower limit shrinks with a track under 8, since clamp
    // needs its limits in order.
    bar.thumbLength = std::clamp(bar.trackLength * visible / content, std::min(kMinimumThumb, bar.trackLength),
                                 bar.trackLength);
    int range = content - visible;
    // The thumb's free way maps onto the scroll range: in the same example offset 150 of 300 gives
    // 16 + 51 * 150 / 300 = 41.
    bar.thumbStart = bar.trackStart + (bar.trackLength - bar.thumbLength) * Along(axis, offset_) / range;
  }
  return bar;
}

void ScrollBox::PaintBar(Canvas& canvas, Axis axis, const Bar& bar) {
  if (!bar.shown) {
    return;
  }
  bool vertical = axis == Axis::Vertical;
  canvas.Fill(bar.area, Rgb{224, 224, 224});
  int length = vertical ? bar.area.height : bar.area.width;
  auto part = [&](int start, int size) {
    return vertical ? Rect{bar.area.x, bar.area.y + start, kScrollBarWidth, size}
                    : Rect{bar.area.x + start, bar.area.y, size, kScrollBarWidth};
  };
  PaintArrow(canvas, part(0, kScrollBarWidth), vertical, false);
  PaintArrow(canvas, part(length - kScrollBarWidth, kScrollBarWidth), vertical, true);
  if (bar.thumbLength > 0) {
    Rect thumb = part(bar.thumbStart, bar.thumbLength);
    canvas.Fill(thumb, kColorFace);
    canvas.Edge(thumb, true);
  }
}

void ScrollBox::Paint(Canvas& canvas) {
  Rect whole{0, 0, bounds().width, bounds().height};
  canvas.Fill(whole, kColorFace);
  canvas.Edge(whole, false);
  PaintBar(canvas, Axis::Vertical, BarOf(Axis::Vertical));
  PaintBar(canvas, Axis::Horizontal, BarOf(Axis::Horizontal));
}

void ScrollBox::MouseDown(MouseButton button, Point at, ShiftState) {
  if (button != MouseButton::Left) {
    return;
  }
  for (Axis axis : {Axis::Vertical, Axis::Horizontal}) {
    Bar bar = BarOf(axis);
    if (!bar.shown || !bar.area.Contains(at)) {
      continue;
    }
    // Measured from the bar's own start, as thumbStart is, so the two compare directly.
    int along = Along(axis, at - Point{bar.area.x, bar.area.y});
    int length = axis == Axis::Vertical ? bar.area.height : bar.area.width;
    if (along < kScrollBarWidth) {
      ScrollAlong(axis, -kScrollLine);
    } else if (along >= length - kScrollBarWidth) {
      ScrollAlong(axis, kScrollLine);
    } else if (along < bar.thumbStart) {
      // A click on the track beside the thumb scrolls by one client length towards the click.
      ScrollAlong(axis, -ClientLength(axis));
    } else if (along >= bar.thumbStart + bar.thumbLength) {
      ScrollAlong(axis, ClientLength(axis));
    } else {
      dragging_ = true;
      dragAxis_ = axis;
      // Remembering the grip keeps the thumb from jumping to put its start under the mouse on the
      // first move.
      dragGrip_ = along - bar.thumbStart;
    }
    return;
  }
}

void ScrollBox::MouseMove(Point at, ShiftState) {
  if (!dragging_) {
    return;
  }
  Bar bar = BarOf(dragAxis_);
  int free = bar.trackLength - bar.thumbLength;
  // A thumb that fills its track cannot move, and free is the divisor below.
  if (free <= 0) {
    return;
  }
  int thumb = Along(dragAxis_, at - Point{bar.area.x, bar.area.y}) - dragGrip_ - bar.trackStart;
  int range = ContentLength(dragAxis_) - ClientLength(dragAxis_);
  // The inverse of the thumbStart formula in BarOf, rounded down: a thumb 25 along a free way of
  // 51, with range 300, gives 147. Clamping first lets the mouse leave the bar during a drag.
  int position = std::clamp(thumb, 0, free) * range / free;
  ScrollTo(dragAxis_ == Axis::Vertical ? Point{offset_.x, position} : Point{position, offset_.y});
}

void ScrollBox::MouseUp(MouseButton button, Point, ShiftState) {
  if (button == MouseButton::Left) {
    dragging_ = false;
  }
}

}  // namespace uninstaller::ui

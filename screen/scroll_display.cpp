// TScrollDisplay and TNewScrollDisplay.
#include "screen/scroll_display.h"

#include <algorithm>
#include <cmath>

#include "core/resources.h"
#include "platform/input.h"
#include "platform/mouse_cursor.h"
#include "platform/rect_list.h"
#include "platform/window_manager.h"
#include "screen/sprite.h"

namespace screen {

// Shows a few lines of a longer list and keeps the thumb in step with the top line. Scroll steps
// and thumb drags both end in setScrollPosition, which holds the top line in range, has PlaceThumb
// work out the offset and lets Redraw refill the lines before drawing them. Init must come first,
// as it stores the layout and makes the line records that the rest works on. SetLineCount and
// SetSelection only store their values and draw nothing.
void TScrollDisplay::Init(WindowRect* window, const TScrollLayout& layout) {
  window_ = window;
  layout_ = layout;
  visibleLines_ = std::max<int>(layout.visibleLines, 0);
  const int16_t lineHeight =
      static_cast<int16_t>(visibleLines_ > 0 ? layout.listH / visibleLines_ : 0);
  lines_.clear();
  for (int i = 0; i < visibleLines_; ++i) {
    TScrollLine line;
    line.id = layout.firstLineId + i;
    line.height = lineHeight;
    line.width = layout.lineWidth;
    line.colourA = layout.lineColourA;
    line.colourB = layout.lineColourB;
    lines_.push_back(line);
  }
}

// Asking for the state it already has does nothing, not even a redraw. Switching off leaves the
// last drawn picture in the window; erasing it is left to the caller.
void TScrollDisplay::SetVisible(bool on) {
  if (on == visible_) {
    return;
  }
  visible_ = on;
  if (on) {
    FillLines();  // the top line may have moved while the list was hidden
    Refresh();
  }
}

void TScrollDisplay::Refresh() {
  if (visible_) {
    DrawList();
    FlushList();
    DrawThumb();
  }
}

void TScrollDisplay::DrawList() {
  if (!visible_) {
    return;
  }
  DrawSpriteResource(layout_.listPicture, layout_.listPictureX, layout_.listPictureY, false,
                     window_);
  // The records stand for rows on the screen, not for lines of the list, so old marks must go
  // before the selection is placed again.
  for (TScrollLine& line : lines_) {
    line.selected = false;
  }
  if (selection_ >= top_ && selection_ < top_ + static_cast<int>(lines_.size())) {
    lines_[static_cast<size_t>(selection_ - top_)].selected = true;
  }
}

void TScrollDisplay::RefreshRect(int left, int top, int right, int bottom) const {
  if (window_ != nullptr) {
    platform::WindowDrawRect(window_->window, platform::Rect{left, top, right, bottom});
  }
}

void TScrollDisplay::FlushList() {
  if (visible_) {
    RefreshRect(layout_.listX, layout_.listY, layout_.listX + layout_.listW,
                layout_.listY + layout_.listH);
  }
}

void TScrollDisplay::DrawThumb() {
  if (!visible_) {
    return;
  }
  DrawSpriteResource(layout_.thumbPicture, layout_.barX, layout_.barY + thumbOffset_, false,
                     window_);
  // The whole bar is put on the screen, not just the thumb, so that the place the thumb has left
  // is updated too.
  RefreshRect(layout_.barX, layout_.barY, layout_.barX + layout_.barW, layout_.barY + layout_.barH);
}

bool TScrollDisplay::PlaceThumb() {
  const int hidden = lineCount_ - visibleLines_;
  const int offset = hidden > 0 ? (layout_.barH - layout_.thumbHeight) * top_ / hidden : 0;
  if (offset == thumbOffset_) {
    return false;
  }
  thumbOffset_ = offset;
  return true;
}

void TScrollDisplay::Redraw() {
  if (visible_) {
    FillLines();
    Refresh();
  }
}

void TScrollDisplay::UpdateThumb() {
  if (PlaceThumb()) {
    Redraw();
  }
}

void TScrollDisplay::setScrollPosition(int n) {
  if (lineCount_ < visibleLines_) {
    return;
  }
  const int top = std::clamp(n, 0, lineCount_ - visibleLines_);
  // Compared before top_ is overwritten. PlaceThumb stands first in the test below so that the
  // offset is updated even when the top line alone would call for a redraw.
  const bool newTop = top != top_;
  top_ = top;
  // The list follows every change of the top line, not only the thumb's moves by a pixel:
  // otherwise a short scroll in a long list would leave the old lines shown. The list picture
  // covers the bar, so the thumb is drawn again over it every time.
  if (PlaceThumb() || newTop) {
    Redraw();
  }
}

void TScrollDisplay::handleMouseEvent() {
  if (!visible_) {
    return;
  }
  const int buttons = platform::MouseGetButtons();
  int x = 0;
  int y = 0;
  platform::InputGetEventPosition(&x, &y);
  // Checked before any position test, so letting go outside the bar ends the drag as well.
  if ((buttons & platform::kMouseLeftReleased) != 0) {
    dragging_ = false;
  }
  const bool inBar = x >= layout_.barX && x < layout_.barX + layout_.barW && y >= layout_.barY &&
                     y < layout_.barY + layout_.barH;
  // The bar's width is taken off the list's right side, so a click on the bar does not select a
  // line.
  const bool inList = x >= layout_.listX && x < layout_.listX + layout_.listW - layout_.barW &&
                      y >= layout_.listY && y < layout_.listY + layout_.listH;
  if (dragging_) {
    if (lineCount_ >= visibleLines_ && layout_.barH > 0) {
      const double share = static_cast<double>(y - layout_.barY) / layout_.barH;
      const double line = std::trunc(share * (lineCount_ - visibleLines_ + 1));
      // Held to the list's lines before it becomes an integer: far outside the bar it is not one.
      setScrollPosition(static_cast<int>(std::clamp(line, -1.0, static_cast<double>(lineCount_))));
    }
  } else if (inBar && (buttons & platform::kMouseLeftPressed) != 0) {
    // The press only starts the drag; the list first moves with the next mouse event.
    dragging_ = true;
  } else if (inList) {
    if ((buttons & platform::kMouseLeftReleased) != 0) {
      SelectLineAtMouse();
    } else if ((buttons & platform::kMouseRightReleased) != 0) {
      OnRightRelease();
    }
  }
}

void TNewScrollDisplay::DrawThumb() {
  if (!visible()) {
    return;
  }
  // The order matters: the old background goes back first, then the one at the new place is
  // grabbed, and the thumb is drawn last. Grabbing any later would save the thumb itself as
  // background.
  if (thumbBackground_ != nullptr && window() != nullptr) {
    thumbBackground_->Draw(*window());
  }
  const Sprite* thumb = core::GetResourcePicture(layout().thumbPicture);
  if (thumb != nullptr && window() != nullptr) {
    // The buffer takes the picture's size, and its corner is moved by the hot spot, so that it
    // covers the pixels the thumb will be drawn on.
    thumbBackground_ = std::make_unique<ImageBuffer>(layout().barX - thumb->hotX,
                                                     layout().barY + thumbOffset() - thumb->hotY,
                                                     thumb->width, thumb->height);
    thumbBackground_->Grab(*window());
  }
  TScrollDisplay::DrawThumb();
}

}  // namespace screen

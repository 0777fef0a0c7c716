// The hot-tracking list box.
#include "uninstaller/ui/draw_list_box.h"

#include <algorithm>
#include <stdexcept>

#include "uninstaller/ui/desktop.h"
#include "uninstaller/ui/popup_menu.h"
#include "uninstaller/ui/virtual_keys.h"

namespace uninstaller::ui {

// Keeps the items with their selection flags, a current index and an anchor for Shift ranges, and
// draws them as rows from the top. Clicks and navigation keys normally end in SelectAsUser, which
// applies the modifiers and then calls OnClick; SetItemIndex and SetSelected change the state from
// code without calling it. TDrawBox passes mouse movement to SetItemIndex and reports it through
// OnMouseRun. Changes only ask for a redraw; Paint runs when the desktop next draws its forms.
TCustomDrawListBox::TCustomDrawListBox(Control* parent) : Control(parent) {
  SetBounds({0, 0, kDefaultWidth, kDefaultHeight});
}

void TCustomDrawListBox::CheckIndex(int index) const {
  if (index < 0 || index >= count()) {
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  }
}

int TCustomDrawListBox::Add(std::string text, int64_t data) {
  items_.push_back({std::move(text), data, false});
  Invalidate();
  return count() - 1;
}

const std::string& TCustomDrawListBox::ItemText(int index) const {
  CheckIndex(index);
  return items_[index].text;
}

int64_t TCustomDrawListBox::ItemData(int index) const {
  CheckIndex(index);
  return items_[index].data;
}

void TCustomDrawListBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  anchor_ = -1;
  Invalidate();
}

void TCustomDrawListBox::SetItemIndex(int index) {
  if (index != -1) {
    CheckIndex(index);
  }
  itemIndex_ = index;
  // With single selection the flags follow the index, so -1 clears them all; with multiple
  // selection they stay as they are.
  if (!multiSelect) {
    for (int i = 0; i < count(); ++i) {
      items_[i].selected = i == index;
    }
  }
  Invalidate();
}

bool TCustomDrawListBox::Selected(int index) const {
  CheckIndex(index);
  return items_[index].selected;
}

void TCustomDrawListBox::SetSelected(int index, bool selected) {
  CheckIndex(index);
  // Selecting goes through SetItemIndex to clear the other items. Deselecting only drops the flag
  // and leaves the current item alone.
  if (!multiSelect && selected) {
    SetItemIndex(index);
    return;
  }
  items_[index].selected = selected;
  Invalidate();
}

int TCustomDrawListBox::SelCount() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& item) { return item.selected; }));
}

int TCustomDrawListBox::ItemAtPos(Point at) const {
  // Negative positions are refused before the division, which rounds toward zero and would turn y
  // -5 into item 0. With rows of 16, y 35 is item 2.
  if (itemHeight_ <= 0 || at.y < 0 || at.x < 0 || at.x >= bounds().width) {
    return -1;
  }
  int index = at.y / itemHeight_;
  return index < count() ? index : -1;
}

void TCustomDrawListBox::SetItemHeight(int height) {
  itemHeight_ = height;
  Invalidate();
}

void TCustomDrawListBox::DrawItem(Canvas& canvas, int index, const Rect& area, bool selected) {
  bool shown = selected && highlightSelection;
  canvas.Fill(area, shown ? kColorSelection : kColorWindow);
  canvas.Within(area).Text({2, 0}, items_[index].text, shown ? kColorSelectionText : kColorText);
}

void TCustomDrawListBox::Paint(Canvas& canvas) {
  canvas.Fill({0, 0, bounds().width, bounds().height}, kColorWindow);
  if (itemHeight_ <= 0) {
    return;
  }
  // A row that starts above the bottom edge is still drawn: at the default height of 97 and rows
  // of 16, the seventh row starts at 96 and shows one pixel.
  for (int index = 0; index < count() && index * itemHeight_ < bounds().height; ++index) {
    DrawItem(canvas, index, {0, index * itemHeight_, bounds().width, itemHeight_}, items_[index].selected);
  }
}

void TCustomDrawListBox::SelectAsUser(int index, ShiftState shift, bool toggle) {
  itemIndex_ = index;
  if (!multiSelect) {
    // The anchor stays put during Shift selection: from anchor 2, choosing 5 and then 3 selects 2
    // to 5 and then 2 to 3. Ctrl held as well keeps the items outside the range. With no anchor
    // yet, Shift alone acts like a plain click and sets one.
    SetItemIndex(index);
  } else if (shift.shift && anchor_ >= 0) {
    if (!shift.control) {
      for (Item& item : items_) {
        item.selected = false;
      }
    }
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) {
      items_[i].selected = true;
    }
  } else if (shift.control) {
    // A key gets here only with Ctrl and Shift held before there is an anchor; it moves the
    // current item and toggles nothing.
    if (toggle) {
      items_[index].selected = !items_[index].selected;
      anchor_ = index;
    }
  } else {
    for (int i = 0; i < count(); ++i) {
      items_[i].selected = i == index;
    }
    anchor_ = index;
  }
  Invalidate();
  // Called last, so the handler sees the finished selection; choosing the same item again calls it
  // too.
  if (OnClick) {
    OnClick(*this);
  }
}

void TCustomDrawListBox::MouseDown(MouseButton button, Point at, ShiftState shift) {
  int index = ItemAtPos(at);
  if (button == MouseButton::Left && index >= 0) {
    SelectAsUser(index, shift, true);
  }
}

void TCustomDrawListBox::MouseUp(MouseButton button, Point at, ShiftState) {
  // desktop() is null while the form is not shown. The position is the list's own, so it is moved
  // by ScreenOrigin for the menu.
  if (button == MouseButton::Right && popupMenu != nullptr && desktop() != nullptr) {
    desktop()->ShowPopup(*popupMenu, ScreenOrigin() + at);
  }
}

void TCustomDrawListBox::KeyDown(int* key, ShiftState shift) {
  // The hook sees the key before the list does. Setting it to 0 stops the navigation, and putting
  // in another key makes the list follow that one.
  if (OverKeyDown && OnKeyDown) {
    OnKeyDown(*this, key, shift);
    if (*key == 0) {
      return;
    }
  }
  // With no items, End would give -1, which is no valid index for SelectAsUser.
  if (count() == 0) {
    return;
  }
  int target = itemIndex_;
  switch (*key) {
    case kVkUp:
      // With no current item (-1), both Up and Down come out at 0, the first item.
      target = std::max(0, itemIndex_ - 1);
      break;
    case kVkDown:
      target = std::min(count() - 1, itemIndex_ + 1);
      break;
    case kVkHome:
      target = 0;
      break;
    case kVkEnd:
      target = count() - 1;
      break;
    default:
      return;
  }
  if (shift.control && !shift.shift && multiSelect) {
    itemIndex_ = target;  // Ctrl moves the current item alone
    Invalidate();
    return;
  }
  SelectAsUser(target, shift, false);
}

void TCustomDrawListBox::KeyUp(int* key, ShiftState shift) {
  if (OnKeyUp) {
    OnKeyUp(*this, key, shift);
  }
}

void TDrawBox::MouseMove(Point at, ShiftState) {
  // A repeated position is ignored, so an item chosen by key since the last movement stays
  // current. The height test guards the division below.
  if (!MoveSense || itemHeight() == 0 || at == lastMouse_) {
    return;
  }
  lastMouse_ = at;
  int index = at.y / itemHeight();
  // SetItemIndex throws for an index past the end, so movement below the last item must stop here.
  if (at.y >= 0 && index < count()) {
    SetItemIndex(index);
    if (OnMouseRun) {
      OnMouseRun(*this);
    }
  }
}

}  // namespace uninstaller::ui

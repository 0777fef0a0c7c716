// The list box of the summary: items of text, each with a data value, drawn by the box itself;
// single selection, or multiple selection where Ctrl toggles an item and Shift takes the range
// from the last one clicked; an early key hook (OverKeyDown); showing and hiding without a redraw
// (TotalCtrlOverDraw); and, in TDrawBox, hot tracking: the item under the moving mouse becomes
// the current item (MoveSense), announced by OnMouseRun.
//
// The list is meant to be sized to show all its items (the summary puts it in a scroll box), so
// its first item is always at the top.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "uninstaller/ui/control.h"

namespace uninstaller::ui {

class PopupMenu;

class TCustomDrawListBox : public Control {
 public:
  static constexpr int kDefaultWidth = 121;
  static constexpr int kDefaultHeight = 97;
  static constexpr int kDefaultItemHeight = 16;

  explicit TCustomDrawListBox(Control* parent);

  // Items. An index out of range throws std::out_of_range("List index out of bounds (n)").
  int count() const { return static_cast<int>(items_.size()); }
  int Add(std::string text, int64_t data = 0);
  const std::string& ItemText(int index) const;
  int64_t ItemData(int index) const;
  void Clear();

  // The current item (-1 for none); with multiple selection it does not select.
  int itemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // The item at a point of the list, -1 below the last one.
  int ItemAtPos(Point at) const;

  int itemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  bool multiSelect = false;
  bool TotalCtrlOverDraw = true;
  bool OverKeyDown = true;
  // Draws selected items in the selection colours; without it a selection does not show.
  bool highlightSelection = false;
  PopupMenu* popupMenu = nullptr;

  std::function<void(TCustomDrawListBox&)> OnClick;  // the selection was changed by the user
  std::function<void(TCustomDrawListBox&, int* key, ShiftState)> OnKeyDown;
  std::function<void(TCustomDrawListBox&, int* key, ShiftState)> OnKeyUp;

  bool RedrawsWhenShown() const override { return !TotalCtrlOverDraw; }
  void Paint(Canvas& canvas) override;
  void MouseDown(MouseButton button, Point at, ShiftState shift) override;
  void MouseUp(MouseButton button, Point at, ShiftState shift) override;
  void KeyDown(int* key, ShiftState shift) override;
  void KeyUp(int* key, ShiftState shift) override;

 protected:
  virtual void DrawItem(Canvas& canvas, int index, const Rect& area, bool selected);

 private:
  struct Item {
    std::string text;
    int64_t data = 0;
    bool selected = false;
  };
  void CheckIndex(int index) const;
  // Selects an item as a click or a key with these modifiers would.
  void SelectAsUser(int index, ShiftState shift, bool toggle);

  std::vector<Item> items_;
  int itemIndex_ = -1;
  int anchor_ = -1;  // where a Shift range starts
  int itemHeight_ = kDefaultItemHeight;
};

class TDrawBox : public TCustomDrawListBox {
 public:
  explicit TDrawBox(Control* parent) : TCustomDrawListBox(parent) {}

  bool MoveSense = true;
  std::function<void(TDrawBox&)> OnMouseRun;

  // Hot tracking only: the list's own handling of mouse movement never runs.
  void MouseMove(Point at, ShiftState shift) override;

 private:
  Point lastMouse_{-1, -1};
};

}  // namespace uninstaller::ui

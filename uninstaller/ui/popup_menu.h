// A popup menu: items shown over everything at the mouse, one of which is chosen with a click,
// Enter or its accelerator letter; a click elsewhere or Escape closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "uninstaller/ui/canvas.h"

namespace uninstaller::ui {

struct MenuItem {
  std::string caption;  // with '&' before its accelerator letter
  bool enabled = true;
  std::function<void()> onClick;
};

class PopupMenu {
 public:
  std::vector<MenuItem> items;
  // Called just before the menu shows, to enable or disable its items.
  std::function<void()> onPopup;

  // The size of the menu on the screen.
  Point Size() const;
  // The item at a point of the menu, or -1.
  int ItemAt(Point at) const;
  // The enabled item whose accelerator is this letter ('A' to 'Z'), or -1.
  int ItemWithAccelerator(int letter) const;
  void Paint(Canvas& canvas, int hotItem) const;
};

}  // namespace uninstaller::ui

// Popup menus.
#include "uninstaller/ui/popup_menu.h"

#include <algorithm>
#include <cctype>

#include "uninstaller/ui/font.h"

namespace uninstaller::ui {
namespace {

// Measures, hit-tests and paints a menu of equal rows inside a 3 pixel border, and finds items by
// their accelerator letter. Size, ItemAt and Paint share the same border and row sums, so they
// must change together, or a click would choose another row than the one drawn under it.
constexpr int kItemHeight = kFontHeight + 5;
constexpr int kTextIndent = 18;

}  // namespace

Point PopupMenu::Size() const {
  int width = 0;
  for (const MenuItem& item : items) {
    width = std::max(width, CaptionWidth(item.caption));
  }
  // Four items with a widest caption of 60 make a menu 102 wide and 78 high.
  return {width + 2 * kTextIndent + 6, static_cast<int>(items.size()) * kItemHeight + 6};
}

int PopupMenu::ItemAt(Point at) const {
  Point size = Size();
  if (at.x < 3 || at.x >= size.x - 3 || at.y < 3) {
    return -1;
  }
  // Rows are 18 high, so y 3 to 20 is item 0 and y 21 starts item 1. The bottom border divides to
  // an index past the last item and gives -1.
  int index = (at.y - 3) / kItemHeight;
  return index < static_cast<int>(items.size()) ? index : -1;
}

int PopupMenu::ItemWithAccelerator(int letter) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& caption = items[i].caption;
    size_t amp = caption.find('&');
    // The caption's letter is raised to upper case, so the letter passed in must be upper case
    // too. The first enabled match wins, and an '&' at the very end marks nothing.
    if (items[i].enabled && amp != std::string::npos && amp + 1 < caption.size() &&
        std::toupper(static_cast<unsigned char>(caption[amp + 1])) == letter) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void PopupMenu::Paint(Canvas& canvas, int hotItem) const {
  Point size = Size();
  Rect whole{0, 0, size.x, size.y};
  canvas.Fill(whole, kColorFace);
  canvas.Edge(whole, true);
  for (size_t i = 0; i < items.size(); ++i) {
    Rect row{3, 3 + static_cast<int>(i) * kItemHeight, size.x - 6, kItemHeight};
    bool hot = static_cast<int>(i) == hotItem && items[i].enabled;
    if (hot) {
      canvas.Fill(row, kColorSelection);
    }
    Point at{row.x + kTextIndent, row.y + (kItemHeight - kFontHeight) / 2};
    if (!items[i].enabled) {
      // Disabled: engraved, as the old menus drew it.
      canvas.Caption(at + Point{1, 1}, items[i].caption, kColorLight);
      // Drawn after the light copy, which sits one pixel right and down, so the shadow colour
      // stays on top where they overlap.
      canvas.Caption(at, items[i].caption, kColorShadow);
    } else {
      canvas.Caption(at, items[i].caption, hot ? kColorSelectionText : kColorText);
    }
  }
}

}  // namespace uninstaller::ui

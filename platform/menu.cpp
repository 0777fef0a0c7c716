// Pull-down menus: opening a menu window below its bar title and following it until a choice.
#include "platform/menu.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "platform/buffer_draw.h"
#include "platform/color_palette.h"
#include "platform/guarded_memory.h"
#include "platform/input.h"
#include "platform/keyboard.h"
#include "platform/mouse_cursor.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/window_manager.h"

namespace platform {
namespace {

// Rows of a menu window above and below its items.
constexpr int kMenuTopRows = 8;
// One less than the rows left below the last item would suggest: MenuOpen adds 16 to the item
// rows, 8 above and 8 below, and Holds counts the bottom edge as inside.
constexpr int kMenuBottomRows = 9;
// The cursor must move further than this before a menu takes mouse motion for a choice.
constexpr int kMenuMoveSlack = 4;

// Null except while MenuBarRun is following a bar. The reference lets MenuBarRun both test and set
// the pointer, which is how a second run is refused while one is going on.
MenuBar*& OpenBar() {
  static MenuBar* bar = nullptr;
  return bar;
}

// Keeps every index taken from the count inside the 15-entry array: a stored count of 20 is read
// as 15, a negative one as 0.
int MenuCount(const MenuBar& bar) { return std::clamp(bar.menuCount, 0, kMenuBarMaxMenus); }

bool Holds(const Rect& rect, int x, int y) {
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

bool IsEmpty(const char* item) { return item == nullptr || item[0] == '\0'; }

// Shows a title selected, or back as it was: its two colours swap in the bar window's buffer.
void SwapTitleColours(const MenuBar& bar, int index) {
  WindowRecord* window = WindowGetRecord(bar.window);
  if (window == nullptr || window->pixels == nullptr) {
    return;
  }
  const Rect& title = bar.menus[index].title;
  // Clipped to the window, with right and bottom as the last column and row inside, so the swap
  // never touches pixels beyond the buffer. A title wholly outside leaves an empty rectangle and
  // nothing is drawn.
  const Rect inside{std::max(title.left, 0), std::max(title.top, 0),
                    std::min(title.right, window->width - 1), std::min(title.bottom, window->height - 1)};
  if (inside.left > inside.right || inside.top > inside.bottom) {
    return;
  }
  BufferSwapColors(window->pixels + static_cast<ptrdiff_t>(inside.top) * window->width + inside.left,
                   inside.Width(), inside.Height(), window->width, bar.colourA, bar.colourB);
  WindowDrawRect(bar.window, inside);
}

// The menu of the bar whose title holds the point, or -1.
int TitleAt(const MenuBar& bar, int x, int y) {
  for (int j = 0; j < MenuCount(bar); ++j) {
    if (Holds(bar.menus[j].title, x, y)) {
      return j;
    }
  }
  return -1;
}

void Redraw(int window, const char* const* items, int count, int textColour, int backgroundColour,
            int highlight) {
  const int width = WindowGetWidth(window);
  const int height = WindowGetHeight(window);
  const int lineHeight = TextGetHeight();
  // Clearing the item rows first also removes the previous highlight. Starting at column 2 and
  // filling width - 4 leaves the two-pixel frame from MenuOpen untouched.
  WindowFill(window, 2, kMenuTopRows, width - 4, height - kMenuTopRows - 8, backgroundColour);
  WindowPrintLines(window, items, count, width - 4, 2, kMenuTopRows, textColour & 0xFFFF);
  if (highlight >= 0) {
    // The highlight goes over the printed text, so it must come after it. With a line height of
    // 10, item 2 starts at row 8 + 2 * 10 = 28.
    BufferHighlight(WindowGetBuffer(window) +
                        static_cast<ptrdiff_t>(kMenuTopRows + highlight * lineHeight) * width + 2,
                    width - 4, lineHeight, width);
  }
  WindowDraw(window);
}

}  // namespace

int MenuOpen(const char* const* items, int count, int x, int y, int textColour,
             int backgroundColour, Rect* rect) {
  if (items == nullptr || count < 0) {
    return -1;
  }
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    widest = std::max(widest, IsEmpty(items[i]) ? 0 : TextGetStringWidth(items[i]));
  }
  // Computed in 64 bits so that a huge count is rejected by the screen-height check below instead
  // of overflowing; only then is the height narrowed to int. Five items of 10 rows give 66.
  const int64_t height = int64_t{TextGetHeight()} * count + 16;
  const int width = widest + 4;
  if (height < 2 || width < 2 || height > ScreenRect.Height()) {
    return -1;
  }
  int id = WindowCreate(x, y, width, static_cast<int>(height), backgroundColour,
                        kWindowStayOnTop | kWindowModal);
  if (id == -1) {
    return -1;
  }
  WindowPrintLines(id, items, count, width - 4, 2, kMenuTopRows, textColour & 0xFFFF);
  WindowDrawRectOutline(id, 0, 0, width - 1, static_cast<int>(height) - 1, ColorFromRGB555(0));
  WindowDrawRectOutline(id, 1, 1, width - 2, static_cast<int>(height) - 2, textColour);
  WindowDraw(id);
  WindowGetRect(id, rect);
  return id;
}

int MenuTrack(int window, const Rect& rect, const char* const* items, int count, int textColour,
              int backgroundColour, MenuBar* bar, int index) {
  if (bar != nullptr) {
    SwapTitleColours(*bar, index);
  }
  const int lineHeight = TextGetHeight();
  const Rect itemArea{rect.left, rect.top + kMenuTopRows, rect.right, rect.bottom - kMenuBottomRows};
  int highlight = -1;
  int lastX = 0, lastY = 0;
  MouseGetPosition(&lastX, &lastY);
  int event = kInputNothing;
  // Waits for an event or for the cursor to be more than 4 pixels from where it was at opening, so
  // a small jitter selects nothing. The event that ends the wait is handled first by the next
  // loop, which polls only after each pass.
  for (;;) {
    event = GetInput();
    int x = 0, y = 0;
    MouseGetPosition(&x, &y);
    if (event != kInputNothing || std::abs(x - lastX) > kMenuMoveSlack ||
        std::abs(y - lastY) > kMenuMoveSlack) {
      break;
    }
  }
  int answer = kMenuNoChoice;
  for (;; event = GetInput()) {
    int x = 0, y = 0;
    MouseGetPosition(&x, &y);
    const int buttons = MouseGetButtons();
    const int title = bar != nullptr && Holds(bar->rect, x, y) ? TitleAt(*bar, x, y) : -1;
    if (event == kInputMouseActivity && title >= 0 && title != index) {
      answer = MenuSwitchTo(title);
      break;
    }
    // A release or a fresh press ends the menu. Inside the item area it takes the current
    // highlight, which is -1, the same as kMenuNoChoice, when nothing is highlighted.
    if ((buttons & kMouseLeftReleased) != 0 ||
        ((buttons & kMouseLeftPressed) != 0 && (buttons & kMouseLeftHeld) == 0)) {
      answer = Holds(itemArea, x, y) ? highlight : kMenuNoChoice;
      break;
    }
    if (event == kKeyEscape) {
      answer = kMenuNoChoice;
      break;
    }
    if (event == kKeyEnter) {
      answer = highlight;
      break;
    }
    if (event == kKeyLeft || event == kKeyRight) {
      // There is no wrap-around: at either end of the bar, or without a bar, the key is ignored.
      const int next = event == kKeyLeft ? index - 1 : index + 1;
      if (bar != nullptr && next >= 0 && next < MenuCount(*bar)) {
        answer = MenuSwitchTo(next);
        break;
      }
      continue;
    }
    if (event == kKeyUp || event == kKeyDown) {
      if (event == kKeyUp && highlight > 0) {
        do {
          --highlight;
        } while (highlight > 0 && IsEmpty(items[highlight]));
      } else if (event == kKeyDown && highlight < count - 1) {
        // Steps over separators: with items "Open", "", "Quit", Down goes from 0 to 2. From -1 the
        // first step lands on item 0.
        do {
          ++highlight;
        } while (highlight < count - 1 && IsEmpty(items[highlight]));
      }
      Redraw(window, items, count, textColour, backgroundColour, highlight);
      continue;
    }
    // Acts only when the cursor has moved since the last mouse highlight, so a resting mouse does
    // not undo a choice made with the arrow keys.
    if ((x != lastX || y != lastY) && Holds(itemArea, x, y) && lineHeight > 0) {
      // With a line height of 10, a cursor 31 rows below the window top gives (31 - 8) / 10 = item
      // 2. A separator clears the highlight, so clicking it chooses nothing.
      const int item = std::min((y - rect.top - kMenuTopRows) / lineHeight, count - 1);
      highlight = IsEmpty(items[item]) ? -1 : item;
      Redraw(window, items, count, textColour, backgroundColour, highlight);
      lastX = x;
      lastY = y;
    }
  }
  WindowDelete(window);
  if (bar != nullptr) {
    // Swapping the same two colours again restores the title; it pairs with the swap at the start,
    // so every way out of the loop must pass here.
    SwapTitleColours(*bar, index);
  }
  return answer;
}

int MenuBarRun(MenuBar* bar, int index) {
  if (OpenBar() != nullptr || bar == nullptr || index < 0 || index >= MenuCount(*bar)) {
    return -1;
  }
  OpenBar() = bar;
  int answer = kMenuNoChoice;
  for (;;) {
    const MenuBarEntry& menu = bar->menus[index];
    Rect rect;
    int window = MenuOpen(menu.items, menu.itemCount, menu.title.left, bar->rect.bottom + 1,
                          menu.textColour, menu.backgroundColour, &rect);
    if (window == -1) {
      answer = kMenuNoChoice;
      break;
    }
    answer = MenuTrack(window, rect, menu.items, menu.itemCount, menu.textColour,
                       menu.backgroundColour, bar, index);
    if (answer >= kMenuNoChoice) {
      break;
    }
    // Undoes MenuSwitchTo: -4 becomes menu 2, which the next pass opens. Answers from -1 up have
    // already left the loop.
    index = -2 - answer;
  }
  OpenBar() = nullptr;
  if (answer < 0) {
    return -1;
  }
  // Flushing before adding leaves the item number as the only queued input. The index has followed
  // any switches, so the key returned belongs to the menu the item came from.
  InputFlush();
  InputAddKey(answer);
  return bar->menus[index].key;
}

bool MenuBarKey(WindowRecord* window, int key, int* answer) {
  MenuBar* bar = window->menuBar;
  // The first menu with a matching key wins. The result is true even if the run ends without a
  // choice, with -1 stored; without a match the answer is left as it was.
  for (int j = 0; bar != nullptr && j < MenuCount(*bar); ++j) {
    if (bar->menus[j].key == key) {
      *answer = MenuBarRun(bar, j);
      return true;
    }
  }
  return false;
}

void MenuBarFree(WindowRecord* window) {
  MemFree(window->menuBar);
  // Cleared so that a later MenuBarKey on this window finds no bar instead of freed memory.
  window->menuBar = nullptr;
}

}  // namespace platform

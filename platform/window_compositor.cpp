// The compositor: recomputes which parts of which window are visible in a changed area and copies
// only those to the screen (or to a target buffer), leaving the cursor's area to the cursor.
#include <algorithm>
#include <cstddef>

#include "os/display_lock.h"
#include "platform/buffer_draw.h"
#include "platform/button.h"
#include "platform/guarded_memory.h"
#include "platform/mouse_cursor.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "platform/window_table.h"

namespace platform {
namespace {

// Painting works by subtraction rather than by overdrawing. WindowRefreshRect clips a window to
// the changed area, takes away the rectangles of the unhidden windows above it and copies what is
// left. RefreshScreenRect runs this for the whole table with the batch flag set, so that the
// cursor is redrawn once at the end, and RefreshUnderCursor does the same for the cursor's own
// rectangle. WindowDraw and WindowDrawRect turn an id into a window and a screen area first.
constexpr uint16_t kBackgroundFill = 0;

// A screen-sized buffer of the background colour, made on first use and kept until shut-down.
const uint16_t* BackgroundPixels() {
  WindowTable& table = Table();
  if (table.backgroundPixels == nullptr) {
    int width = ScreenRect.Width();
    int height = ScreenRect.Height();
    // The cast comes before the multiplication, so the byte count (two per pixel) is worked out in
    // size_t. If the allocation fails the pointer stays null and the next call tries again.
    table.backgroundPixels =
        static_cast<uint16_t*>(MemAlloc(static_cast<size_t>(width) * height * 2));
    if (table.backgroundPixels != nullptr) {
      BufferFill(table.backgroundPixels, width, height, width, kBackgroundFill);
    }
  }
  return table.backgroundPixels;
}

// Copies the piece (screen coordinates) of a window's pixels to the screen or to the target,
// whose top-left corner is the refresh area's.
void CopyPiece(const uint16_t* pixels, int pitch, int rows, const Rect& origin, const Rect& piece,
               const Rect& area, uint16_t* target) {
  // With the window's left at 100, the area's at 110 and the piece's at 120, pixels are read from
  // window column 20 and written to target column 10.
  int sourceX = piece.left - origin.left;
  int sourceY = piece.top - origin.top;
  if (target != nullptr) {
    int targetPitch = area.Width();
    BufferCopy(pixels + static_cast<ptrdiff_t>(sourceY) * pitch + sourceX, piece.Width(),
               piece.Height(), pitch,
               target + static_cast<ptrdiff_t>(piece.top - area.top) * targetPitch +
                   (piece.left - area.left),
               targetPitch);
  } else if (ScreenBlitHook != nullptr) {
    ScreenBlitHook(pixels, pitch, rows, sourceX, sourceY, piece.Width(), piece.Height(), piece.left,
                   piece.top);
  }
}

}  // namespace

bool CursorShownIn(Rect* area) {
  if (MouseIsInitialized() == 0 || MouseIsHidden() != 0) {
    return false;
  }
  MouseGetRect(area);
  return true;
}

void RedrawCursorOver(const Rect& area) {
  Rect cursor;
  if (CursorShownIn(&cursor) && RectsOverlap(cursor, area)) {
    MouseShow();
  }
}

void WindowRefreshRect(WindowRecord* window, const Rect& area, uint16_t* target) {
  WindowTable& table = Table();
  if (!table.started || window == nullptr || (window->flags & kWindowHidden) != 0) {
    return;
  }
  os::DisplayLock lock;
  Rect visible;
  if (RectIntersect(window->rect, area, &visible) != 0) {
    return;
  }
  // The list starts as one rectangle, and each subtraction may split or remove entries. It becomes
  // null once the window is wholly covered, which also ends the loop over the windows above.
  RectNode* pieces = RectNodeAlloc();
  if (pieces == nullptr) {
    return;
  }
  pieces->rect = visible;
  pieces->next = nullptr;
  int index = 0;
  // The window has to be in the table, since the search ends only on a match.
  while (table.windows[index] != window) {
    ++index;
  }
  for (int above = index + 1; above < table.count && pieces != nullptr; ++above) {
    if ((table.windows[above]->flags & kWindowHidden) == 0) {
      RectListSubtract(&pieces, table.windows[above]->rect);
    }
  }
  Rect cursor;
  // On the screen the cursor's rectangle is cut out so that the copy does not overwrite it. A
  // target buffer gets the area without that hole.
  if (target == nullptr && CursorShownIn(&cursor)) {
    RectListSubtract(&pieces, cursor);
  }
  for (RectNode* node = pieces; node != nullptr; node = node->next) {
    // Only a window without a buffer, such as the background, takes this path. The fill buffer is
    // screen-sized, so ScreenRect serves as its origin.
    if (window->pixels == nullptr) {
      const uint16_t* background = BackgroundPixels();
      if (background != nullptr) {
        CopyPiece(background, ScreenRect.Width(), ScreenRect.Height(), ScreenRect, node->rect, area,
                  target);
      }
    } else {
      // The buttons come before the copy, which takes the buffer as it stands at that moment.
      ButtonsDrawInRect(window, node->rect);
      CopyPiece(window->pixels, window->width, window->height, window->rect, node->rect, area,
                target);
    }
  }
  RectListFree(pieces);
  // During a batch the caller redraws the cursor after the last window.
  if (!table.batch && target == nullptr) {
    RedrawCursorOver(area);
  }
}

void RefreshScreenRect(const Rect& area) {
  WindowTable& table = Table();
  if (!table.started) {
    return;
  }
  os::DisplayLock lock;
  table.batch = true;
  for (int i = 0; i < table.count; ++i) {
    WindowRefreshRect(table.windows[i], area, nullptr);
  }
  table.batch = false;
  RedrawCursorOver(area);
}

void RefreshUnderCursor(uint16_t* target) {
  WindowTable& table = Table();
  if (!table.started) {
    return;
  }
  os::DisplayLock lock;
  // The cursor's rectangle, shown or not: its saved background is made before it is drawn.
  Rect cursor;
  MouseGetRect(&cursor);
  table.batch = true;
  for (int i = 0; i < table.count; ++i) {
    WindowRefreshRect(table.windows[i], cursor, target);
  }
  table.batch = false;
  if (target == nullptr) {
    RedrawCursorOver(cursor);
  }
}

int WindowDraw(int id) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  WindowRefreshRect(window, window->rect, nullptr);
  return 0;
}

int WindowDrawRect(int id, const Rect& windowArea) {
  WindowRecord* window = FindWindow(id);
  if (window == nullptr) {
    return -1;
  }
  // Only the position is shifted here: column 10 of a window at left 100 becomes screen column
  // 110. Parts beyond the window's edges are dropped by the intersection in WindowRefreshRect.
  Rect onScreen{windowArea.left + window->rect.left, windowArea.top + window->rect.top,
                windowArea.right + window->rect.left, windowArea.bottom + window->rect.top};
  WindowRefreshRect(window, onScreen, nullptr);
  return 0;
}

}  // namespace platform

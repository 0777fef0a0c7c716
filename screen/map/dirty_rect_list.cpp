// Adding to a dirty-rectangle list. The list is walked by index from the last entry down; a change
// that may move entries under the walk (a merge, or pieces added by a recursive call) starts the
// walk again from the end, so that the rectangle is checked against every entry as it now stands.
#include "screen/map/dirty_rect_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "screen/map/map_view.h"

namespace screen {
namespace {

constexpr int kMergePixels = 128;  // screen pixels a merged rectangle may span each way

// How a span a lies against a span e: 0 inside, 1 out before, 2 out after, 3 covering it.
int Classify(int32_t aFirst, int32_t aEnd, int32_t eFirst, int32_t eEnd) {
  if (aFirst >= eFirst && aEnd <= eEnd) {
    return 0;
  }
  if (aFirst < eFirst && aEnd < eEnd) {
    return 1;
  }
  if (aFirst > eFirst && aEnd > eEnd) {
    return 2;
  }
  return 3;
}

bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsEmpty(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

void AddClipped(Rect n, DirtyRectList& list, int32_t limit);

// Cuts from `a` what lies in `b`, a's classes against b being (cx, cy); the part of `a` above b
// that the cut cannot keep goes into `piece` (empty when there is none). Only the combinations
// the caller sends keep all of a's area outside b.
void Trim(Rect& a, const Rect& b, int cx, int cy, Rect* piece) {
  *piece = {};
  if (cx == 0) {
    if (cy == 1) {
      a.bottom = b.top;
    } else if (cy == 2) {
      a.top = b.bottom;
    } else {
      *piece = {a.left, a.top, a.right, b.top};
      a.top = b.bottom;
    }
    return;
  }
  if (cy == 0) {
    if (cx == 1) {
      a.right = b.left;
    } else {
      a.left = b.right;
    }
    return;
  }
  *piece = {a.left, a.top, a.right, b.top};
  a.top = b.top;
  if (cx == 1) {
    a.right = b.left;
  } else {
    a.left = b.right;
  }
}

// Grows an entry that shares a whole edge with n to cover it; false when none does.
bool JoinAlongEdge(const Rect& n, DirtyRectList& list) {
  for (size_t k = list.size(); k-- > 0;) {
    Rect& e = list[k];
    if (e.left == n.left && e.right == n.right && (e.top == n.bottom || e.bottom == n.top)) {
      e.top = std::min(e.top, n.top);
      e.bottom = std::max(e.bottom, n.bottom);
      return true;
    }
    if (e.top == n.top && e.bottom == n.bottom && (e.left == n.right || e.right == n.left)) {
      e.left = std::min(e.left, n.left);
      e.right = std::max(e.right, n.right);
      return true;
    }
  }
  return false;
}

void AddClipped(Rect n, DirtyRectList& list, int32_t limit) {
  size_t k = list.size();
  while (k-- > 0) {
    const Rect e = list[k];
    if (!Overlaps(n, e)) {
      continue;
    }
    const int cx = Classify(n.left, n.right, e.left, e.right);
    const int cy = Classify(n.top, n.bottom, e.top, e.bottom);
    if (cx == 0 && cy == 0) {
      return;  // already dirty
    }
    if (cx == 3 && cy == 3) {
      list.erase(list.begin() + static_cast<ptrdiff_t>(k));
      continue;
    }
    const Rect both{std::min(n.left, e.left), std::min(n.top, e.top), std::max(n.right, e.right),
                    std::max(n.bottom, e.bottom)};
    if (both.right - both.left <= limit && both.bottom - both.top <= limit) {
      n = both;
      list.erase(list.begin() + static_cast<ptrdiff_t>(k));
      k = list.size();  // the grown rectangle may meet entries already passed
      continue;
    }
    Rect piece;
    if (cx == 3 || (cx != 0 && cy != 0 && cy != 1)) {
      // The entry gives way. Its remainder stands in the list before its piece goes in, so the
      // piece is not found inside the entry it came from.
      Rect remainder = e;
      Trim(remainder, n, 3 - cx, 3 - cy, &piece);
      if (IsEmpty(remainder)) {
        list.erase(list.begin() + static_cast<ptrdiff_t>(k));
      } else {
        list[k] = remainder;
      }
      if (!IsEmpty(piece)) {
        AddClipped(piece, list, limit);
        k = list.size();
      }
      continue;
    }
    Trim(n, e, cx, cy, &piece);
    if (!IsEmpty(piece)) {
      AddClipped(piece, list, limit);
      k = list.size();
    }
    if (IsEmpty(n)) {
      return;
    }
  }
  if (!JoinAlongEdge(n, list)) {
    list.push_back(n);
  }
}

}  // namespace

DirtyRectList& MainDirtyRects() {
  static DirtyRectList list;
  return list;
}

DirtyRectList& SpyCamDirtyRects() {
  static DirtyRectList list;
  return list;
}

void AddDirtyRect(Rect rect, DirtyRectList& list) {
  const MapView& view = CurrentMapView();
  if (view.worldPerPixel == 0) {
    return;
  }
  const platform::Rect& world = view.worldRect;
  rect.left = std::max(rect.left, world.left);
  rect.top = std::max(rect.top, world.top);
  if (rect.right > world.right) {
    rect.right = world.right + 1;
  }
  if (rect.bottom > world.bottom) {
    rect.bottom = world.bottom + 1;
  }
  if (IsEmpty(rect)) {
    return;
  }
  AddClipped(rect, list,
             static_cast<int32_t>(static_cast<int64_t>(view.worldPerPixel) * kMergePixels >> 16));
}

bool RectOverlapsAny(const DirtyRectList& list, const Rect& rect) {
  return std::any_of(list.begin(), list.end(),
                     [&rect](const Rect& e) { return Overlaps(rect, e); });
}

}  // namespace screen

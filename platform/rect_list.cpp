// Rectangle subtraction and the node pool.
#include "platform/rect_list.h"

#include <algorithm>

#include "os/display_lock.h"
#include "platform/guarded_memory.h"

namespace platform {
namespace {

// Cuts rectangles with inclusive edges into the parts outside another one and keeps the list nodes
// for the results. RectSubtract builds a new list, while RectListSubtract rewrites an existing
// one; both draw nodes from RectNodeAlloc, and freed nodes return to the shared pool, not to
// memory. RectPoolFree reaches only nodes lying in the pool, so lists have to be given back with
// RectListFree before it.
constexpr int kPoolGrowth = 10;

RectNode* pool = nullptr;

// Appends a node holding r behind *tail; answers false when no node can be had.
bool Append(RectNode*** tail, const Rect& r) {
  RectNode* node = RectNodeAlloc();
  if (node == nullptr) {
    return false;
  }
  node->rect = r;
  node->next = nullptr;
  **tail = node;
  *tail = &node->next;
  return true;
}

}  // namespace

bool RectsOverlap(const Rect& a, const Rect& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

RectNode* RectNodeAlloc() {
  os::DisplayLock lock;
  if (pool == nullptr) {
    for (int i = 0; i < kPoolGrowth; ++i) {
      auto* node = static_cast<RectNode*>(MemAlloc(sizeof(RectNode)));
      if (node == nullptr) {
        // A refusal midway is no failure as long as the pool has gained at least one node.
        break;
      }
      node->next = pool;
      pool = node;
    }
    if (pool == nullptr) {
      return nullptr;
    }
  }
  RectNode* node = pool;
  pool = node->next;
  return node;
}

void RectNodeFree(RectNode* node) {
  os::DisplayLock lock;
  node->next = pool;
  pool = node;
}

void RectListFree(RectNode* list) {
  os::DisplayLock lock;
  while (list != nullptr) {
    // Read first, because RectNodeFree overwrites next with the pool link.
    RectNode* next = list->next;
    RectNodeFree(list);
    list = next;
  }
}

void RectPoolFree() {
  os::DisplayLock lock;
  while (pool != nullptr) {
    RectNode* next = pool->next;
    MemFree(pool);
    pool = next;
  }
}

RectNode* RectSubtract(const Rect& a, const Rect& b) {
  os::DisplayLock lock;
  RectNode* result = nullptr;
  RectNode** tail = &result;
  if (!RectsOverlap(a, b)) {
    Append(&tail, a);
    return result;
  }
  Rect cut{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
  // Cutting {3,3,5,5} out of {0,0,9,9} gives {0,0,9,2}, {0,3,2,5}, {6,3,9,5} and {0,6,9,9}. Where
  // b reaches an edge of a, that band comes out empty and is skipped below.
  const Rect pieces[4] = {
      {a.left, a.top, a.right, cut.top - 1},
      {a.left, cut.top, cut.left - 1, cut.bottom},
      {cut.right + 1, cut.top, a.right, cut.bottom},
      {a.left, cut.bottom + 1, a.right, a.bottom},
  };
  for (const Rect& piece : pieces) {
    if (!piece.IsEmpty() && !Append(&tail, piece)) {
      RectListFree(result);
      return nullptr;
    }
  }
  return result;
}

void RectListSubtract(RectNode** list, const Rect& b) {
  os::DisplayLock lock;
  RectNode** cursor = list;
  while (*cursor != nullptr) {
    RectNode* node = *cursor;
    if (!RectsOverlap(node->rect, b)) {
      cursor = &node->next;
      continue;
    }
    Rect r = node->rect;
    *cursor = node->next;
    // Given back before the pieces are taken, so the first piece reuses this node and a cut
    // leaving one piece needs no new memory. The rectangle was copied to r for that reason.
    RectNodeFree(node);
    Rect pieces[4];
    int count = 0;
    if (r.top < b.top) {
      pieces[count++] = {r.left, r.top, r.right, b.top - 1};
      // Shrinking r to the rows shared with b keeps the left and right pieces from overlapping the
      // top and bottom ones.
      r.top = b.top;
    }
    if (b.bottom < r.bottom) {
      pieces[count++] = {r.left, b.bottom + 1, r.right, r.bottom};
      r.bottom = b.bottom;
    }
    if (r.left < b.left) {
      pieces[count++] = {r.left, r.top, b.left - 1, r.bottom};
    }
    if (b.right < r.right) {
      pieces[count++] = {b.right + 1, r.top, r.right, r.bottom};
    }
    for (int i = 0; i < count; ++i) {
      RectNode* piece = RectNodeAlloc();
      if (piece == nullptr) {
        return;  // out of memory: the rest of this rectangle is dropped
      }
      piece->rect = pieces[i];
      piece->next = *cursor;
      *cursor = piece;
      cursor = &piece->next;
    }
  }
}

// out may be a itself but not b, which the first assignment would overwrite before the overlap
// test.
int RectIntersect(const Rect& a, const Rect& b, Rect* out) {
  *out = a;
  if (!RectsOverlap(a, b)) {
    return -1;
  }
  *out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
  return 0;
}

}  // namespace platform

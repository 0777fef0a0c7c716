// The library's rectangle and the pooled singly linked lists of rectangles with which the window
// manager works out the visible parts of a refresh area.
#pragma once

#include <cstdint>

namespace platform {

// Right and bottom are inclusive: a rectangle covers right - left + 1 columns and is empty when
// right < left or bottom < top.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;

  bool IsEmpty() const { return right < left || bottom < top; }
  int32_t Width() const { return right - left + 1; }
  int32_t Height() const { return bottom - top + 1; }
  bool operator==(const Rect&) const = default;
};

struct RectNode {
  Rect rect;
  RectNode* next;
};

// Touching edges overlap, since edges are inclusive.
bool RectsOverlap(const Rect& a, const Rect& b);

// Nodes come from one pool shared by all lists, grown ten at a time through the library's memory
// and given back only by RectPoolFree. All pool work runs under the display lock.
RectNode* RectNodeAlloc();  // null when the pool is empty and memory is refused; fields not cleared
void RectNodeFree(RectNode* node);
void RectListFree(RectNode* list);  // gives every node of a list back to the pool
void RectPoolFree();

// The part of a outside b as a new list of at most four pieces, in the order top, left, right,
// bottom band; a itself when the two do not overlap. Empty (null) when b covers a, and also when
// the pool runs dry (the nodes taken so far go back).
RectNode* RectSubtract(const Rect& a, const Rect& b);

// Removes b's area from the list in place. A split node's pieces are inserted where it stood in
// the order top, bottom, left, right and are not examined again.
void RectListSubtract(RectNode** list, const Rect& b);

// out = a; when the two overlap, out narrows to their intersection and 0 is answered, else -1.
int RectIntersect(const Rect& a, const Rect& b, Rect* out);

}  // namespace platform

// The dirty-rectangle lists of the map views: the world rectangles whose picture must be drawn
// anew at the next redraw. Entries never overlap, so no pixel is drawn twice; small neighbours
// merge into one entry.
#pragma once

#include <vector>

#include "screen/rect.h"

namespace screen {

// World pixels, right and bottom one past the edge. In the main view they lie in the projected
// map plane, in the flat SpyCam view on the map itself.
using DirtyRectList = std::vector<Rect>;

// The two lists: the main view's and the SpyCam view's.
DirtyRectList& MainDirtyRects();
DirtyRectList& SpyCamDirtyRects();

// Adds a world rectangle to the list, in the current view: clipped to its world rectangle, nothing
// without a zoom or an area. Parts already dirty are left out, entries the rectangle covers
// replaced, and a rectangle and an entry whose union spans at most 128 screen pixels both ways
// become that union; otherwise the rectangle or the entry is cut so that they do not overlap.
// A piece that shares a whole edge with an entry joins it.
void AddDirtyRect(Rect rect, DirtyRectList& list);
// True when the rectangle overlaps an entry.
bool RectOverlapsAny(const DirtyRectList& list, const Rect& rect);

}  // namespace screen

// The scan-line flood fill.
#include "game/grid/flood_fill.h"

#include <algorithm>

namespace game {

// Fills a connected region run by run, with a stack of pending runs instead of recursion. Fill
// takes the run at the start square, then pops runs and searches the columns on both sides.
// TakeRun marks a run as it is pushed, so no later search finds it again; a MarkSpan that left
// squares fillable would keep the loop going.
QORFloodFill::QORFloodFill(int left, int top, int right, int bottom, bool eightWay_)
    : eightWay(eightWay_), areaLeft(left), areaTop(top), areaRight(right), areaBottom(bottom) {}

void QORFloodFill::TakeRun(int x, int y0, int y1) {
  filledCount += y1 - y0;
  MarkSpan(x, y0, y1);
  runs_.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y0), static_cast<int16_t>(y1)});
}

void QORFloodFill::FillNeighbourRuns(int x, int from, int to) {
  for (int y = from;;) {
    y = SkipBlocked(x, y, to);
    if (y >= to) {
      return;
    }
    const int y0 = SpanStart(x, y, areaTop);
    const int y1 = SpanEnd(x, y, areaBottom);
    TakeRun(x, y0, y1);
    // A run may reach past `to`, so SkipBlocked must cope with a y beyond its limit.
    y = y1;
  }
}

int QORFloodFill::Fill(int x, int y) {
  filledLeft = filledRight = x;
  filledTop = filledBottom = y;
  filledCount = 0;
  runs_.clear();
  TakeRun(x, SpanStart(x, y, areaTop), SpanEnd(x, y, areaBottom));
  while (!runs_.empty()) {
    const FloodRun run = runs_.back();
    runs_.pop_back();
    filledLeft = std::min<int32_t>(filledLeft, run.x);
    filledTop = std::min<int32_t>(filledTop, run.y0);
    filledRight = std::max<int32_t>(filledRight, run.x);
    filledBottom = std::max<int32_t>(filledBottom, run.y1);
    int from = run.y0;
    int to = run.y1;
    // Corner contact widens rows [4, 7) to [3, 8).
    if (eightWay) {
      from = std::max<int>(from - 1, areaTop);
      to = std::min<int>(to + 1, areaBottom);
    }
    if (run.x > areaLeft) {
      FillNeighbourRuns(run.x - 1, from, to);
    }
    if (run.x < areaRight - 1) {
      FillNeighbourRuns(run.x + 1, from, to);
    }
  }
  // Only the right edge needs this, since y1 is already exclusive.
  filledRight += 1;
  return filledCount;
}

}  // namespace game

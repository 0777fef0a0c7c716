// The scan-line flood fill: a region of some grid filled run by run along its columns. A subclass
// says which squares may be filled and how a run is filled; the fill itself only walks runs.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

// One pending run: column x, rows y0 up to y1 (exclusive).
struct FloodRun {
  int16_t x;
  int16_t y0;
  int16_t y1;
};

class QORFloodFill {
 public:
  // The area the fill never leaves: right and bottom exclusive. With eightWay, runs also join
  // across corners.
  QORFloodFill(int left, int top, int right, int bottom, bool eightWay);
  virtual ~QORFloodFill() = default;

  // Fills the region that holds square (x, y) and answers how many squares were filled. A start
  // that is not fillable still fills the run of fillable squares directly above it. Afterwards
  // the filled box holds the region's bounds, left and top inclusive, right and bottom exclusive.
  int Fill(int x, int y);

  bool eightWay;
  int32_t filledLeft = 0;
  int32_t filledTop = 0;
  int32_t filledRight = 0;
  int32_t filledBottom = 0;
  int32_t areaLeft;
  int32_t areaTop;
  int32_t areaRight;
  int32_t areaBottom;
  int32_t filledCount = 0;

 protected:
  // Along column x. The smallest y' not below limit such that every square y' .. y - 1 is
  // fillable (square y itself is not tested).
  virtual int SpanStart(int x, int y, int limit) = 0;
  // The first y' >= y that is not fillable; limit when there is none before it.
  virtual int SpanEnd(int x, int y, int limit) = 0;
  // The first y' >= y that is fillable; limit when there is none before it.
  virtual int SkipBlocked(int x, int y, int limit) = 0;
  // Fills squares y0 .. y1 - 1 of column x, so that they are no longer fillable.
  virtual void MarkSpan(int x, int y0, int y1) = 0;

 private:
  // Fills every run of column x that meets rows [from, to) and pushes it.
  void FillNeighbourRuns(int x, int from, int to);
  void TakeRun(int x, int y0, int y1);

  std::vector<FloodRun> runs_;
};

}  // namespace game

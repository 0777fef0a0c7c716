// The scan-line flood fill against a plain breadth-first fill, and its two documented cases.
#include "game/grid/flood_fill.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace game {
namespace {

// A grid drawn as text, one row a string: '.' may be filled, '#' may not; a fill writes '*'.
class TextFill : public QORFloodFill {
 public:
  // The rows are held by reference, so the fill writes into the caller's own text, which the tests
  // then compare.
  TextFill(std::vector<std::string>& rows, int left, int top, int right, int bottom,
           bool joinCorners)
      : QORFloodFill(left, top, right, bottom, joinCorners), rows_(rows) {}

 protected:
  // Spans run along y within one column. This walks up while the square above is open and never
  // looks at the square it starts from, so a blocked start can still return a smaller y.
  int SpanStart(int x, int y, int limit) override {
    while (y > limit && Fillable(x, y - 1)) --y;
    return y;
  }
  // The end is exclusive: it is the first square that cannot be filled, or the limit. For a
  // blocked start it is the start itself.
  int SpanEnd(int x, int y, int limit) override {
    while (y < limit && Fillable(x, y)) ++y;
    return y;
  }
  // The counterpart of SpanEnd: it finds the next open square in the column, or returns the limit
  // if there is none.
  int SkipBlocked(int x, int y, int limit) override {
    while (y < limit && !Fillable(x, y)) ++y;
    return y;
  }
  // A marked square is no longer '.', so the other hooks treat it as blocked and the fill does not
  // enter it again.
  void MarkSpan(int x, int y0, int y1) override {
    for (int y = y0; y < y1; ++y) rows_[y][x] = '*';
  }

 private:
  // Does not check the bounds. The limits passed to the hooks have to keep x and y inside the
  // text.
  bool Fillable(int x, int y) const { return rows_[y][x] == '.'; }
  std::vector<std::string>& rows_;
};

// Left and top belong to the area, right and bottom are one past it.
struct Area {
  int left, top, right, bottom;
};

struct Reference {
  std::vector<std::string> rows;
  int count = 0;
  int left, top, right, bottom;  // right and bottom exclusive
};

// Breadth-first from a fillable start, within the area.
Reference BreadthFirst(std::vector<std::string> rows, const Area& area, int x, int y,
                       bool eightWay) {
  // The box starts as the one square x, y and grows as squares are taken from the queue.
  Reference answer{std::move(rows), 0, x, y, x + 1, y + 1};
  std::deque<std::pair<int, int>> queue{{x, y}};
  // Squares are marked when queued, not when taken out, so none is queued twice and the count is
  // right.
  answer.rows[y][x] = '*';
  while (!queue.empty()) {
    const auto [cx, cy] = queue.front();
    queue.pop_front();
    ++answer.count;
    answer.left = std::min(answer.left, cx);
    answer.top = std::min(answer.top, cy);
    answer.right = std::max(answer.right, cx + 1);
    answer.bottom = std::max(answer.bottom, cy + 1);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        if ((dx == 0 && dy == 0) || (!eightWay && dx != 0 && dy != 0)) continue;
        const int nx = cx + dx;
        const int ny = cy + dy;
        // Has to come before the look into the rows, which would otherwise read outside the text.
        if (nx < area.left || nx >= area.right || ny < area.top || ny >= area.bottom) continue;
        if (answer.rows[ny][nx] != '.') continue;
        answer.rows[ny][nx] = '*';
        queue.emplace_back(nx, ny);
      }
    }
  }
  return answer;
}

TEST(FloodFillTest, FillsWhatABreadthFirstFillReachesOnRandomGrids) {
  constexpr int kSide = 24;
  // The fixed seed gives the same grids on each run, so a failing trial number can be reproduced.
  std::mt19937 random(38);
  for (int trial = 0; trial < 200; ++trial) {
    const int openPercent = 45 + static_cast<int>(random() % 40);
    std::vector<std::string> rows(kSide, std::string(kSide, '#'));
    for (std::string& row : rows) {
      for (char& square : row) square = static_cast<int>(random() % 100) < openPercent ? '.' : '#';
    }
    Area area{static_cast<int>(random() % 6), static_cast<int>(random() % 6), 0, 0};
    // Left is at most 5 and right at least 19, so the area is never narrower than 14 and the
    // remainders below never divide by zero.
    area.right = kSide - static_cast<int>(random() % 6);
    area.bottom = kSide - static_cast<int>(random() % 6);
    const int x = area.left + static_cast<int>(random() % (area.right - area.left));
    const int y = area.top + static_cast<int>(random() % (area.bottom - area.top));
    // The reference fill takes an open start for granted, so the chosen square is opened first.
    rows[y][x] = '.';
    for (const bool eightWay : {false, true}) {
      const Reference expected = BreadthFirst(rows, area, x, y, eightWay);
      std::vector<std::string> filled = rows;
      TextFill fill(filled, area.left, area.top, area.right, area.bottom, eightWay);
      const int count = fill.Fill(x, y);
      const std::string what =
          "trial " + std::to_string(trial) + (eightWay ? " eight-way" : " four-way");
      // The whole text is compared, so a square written outside the area is noticed too.
      EXPECT_EQ(filled, expected.rows) << what;
      EXPECT_EQ(count, expected.count) << what;
      EXPECT_EQ(fill.filledCount, expected.count) << what;
      EXPECT_EQ(fill.filledLeft, expected.left) << what;
      EXPECT_EQ(fill.filledTop, expected.top) << what;
      EXPECT_EQ(fill.filledRight, expected.right) << what;
      EXPECT_EQ(fill.filledBottom, expected.bottom) << what;
    }
  }
}

TEST(FloodFillTest, AStartThatCannotBeFilledFillsTheRunDirectlyAboveIt) {
  std::vector<std::string> rows = {
      "#.#", "#.#", "...", "#.#", "#.#",
  };
  rows[2][1] = '#';  // the start itself
  std::vector<std::string> filled = rows;
  TextFill fill(filled, 0, 0, 3, 5, false);
  // From the blocked square at y 2 the span's start moves up to 0 and its end stays at 2, so
  // squares 0 and 1 are filled. The open squares below and beside the start stay as they are.
  EXPECT_EQ(fill.Fill(1, 2), 2);
  EXPECT_EQ(filled, (std::vector<std::string>{"#*#", "#*#", ".#.", "#.#", "#.#"}));
}

TEST(FloodFillTest, RegionsTouchingAtACornerJoinOnlyEightWay) {
  const std::vector<std::string> rows = {
      "..#",
      "..#",
      "##.",
  };
  for (const bool eightWay : {false, true}) {
    std::vector<std::string> filled = rows;
    TextFill fill(filled, 0, 0, 3, 3, eightWay);
    // The block of four touches the square at 2, 2 only across the corner of 1, 1, so that fifth
    // square is reached when corners join.
    EXPECT_EQ(fill.Fill(0, 0), eightWay ? 5 : 4);
    EXPECT_EQ(filled[2][2], eightWay ? '*' : '.');
  }
}

}  // namespace
}  // namespace game

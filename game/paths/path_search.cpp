// The two-way path search.
#include "game/paths/path_search.h"

#include <algorithm>
#include <cstdlib>

#include "game/paths/ground_path.h"
#include "game/paths/path_cost_map.h"
#include "world/directions.h"

namespace game {
namespace {

// Directions run clockwise from 0, up, with 2 right, 4 down and 6 left; the odd ones between them
// are the diagonals.
bool IsDiagonal(int direction) { return (direction & 1) != 0; }

// The cost byte also carries flag bits, which must be masked off before the cost is used.
int StepCost(uint8_t costByte, int direction) {
  const int cost = costByte & kPathCostBits;
  return IsDiagonal(direction) ? DiagonalCost(cost) : cost;
}

// The direction of the line's straight steps and of its diagonal ones.
struct LineDirections {
  int straight;
  int diagonal;
};

// The longer axis gives the straight direction, x on a tie, and the diagonal leans to the shorter
// one's side. (5, 2) gives 2 and 3; (-1, -4) gives 0 and 7.
LineDirections DirectionsOfLine(int dx, int dy) {
  if (std::abs(dx) >= std::abs(dy)) {
    const int straight = dx >= 0 ? 2 : 6;
    const bool down = dy > 0;
    return {straight, straight == 2 ? (down ? 3 : 1) : (down ? 5 : 7)};
  }
  const int straight = dy >= 0 ? 4 : 0;
  const bool right = dx > 0;
  return {straight, straight == 4 ? (right ? 3 : 5) : (right ? 1 : 7)};
}

}  // namespace

// Counts 2 for a straight step and 3 for a diagonal one: (5, 2) takes three straight and two
// diagonal steps, 6 + 6 = 12, the same as 2 + 2 * 5.
int PathDistance(int dx, int dy) {
  const int ax = std::abs(dx);
  const int ay = std::abs(dy);
  return std::min(ax, ay) + 2 * std::max(ax, ay);
}

// The reach table has an entry for every PathDistance between two squares of the map. Squares
// begin with stamp 0, which no running search uses.
PathSearch::PathSearch(int width, int height)
    : width_(width),
      height_(height),
      squares_(static_cast<size_t>(width) * height, SquareState{0, 0, 0}),
      reach_(static_cast<size_t>(std::min(width, height) + 2 * std::max(width, height)),
             kUnreached) {
  for (int direction = 0; direction < world::kDirections; ++direction) {
    const world::Point step = world::kDirectionSteps[direction];
    // Squares are stored column by column, x * height + y, so on a map 100 high the step (1, -1)
    // is an offset of 99.
    neighbourOffsets_[direction] = static_cast<ptrdiff_t>(step.x) * height + step.y;
  }
}

// Keeps a pointer into the cost map, which must outlive the search. Raising the generation makes
// all squares of the last search count as unreached without clearing the grid.
void PathSearch::Start(const world::ByteGrid& costs, world::Point target, bool carrierRule) {
  map_ = costs.Data();
  if (++generation_ == 0) {
    // After four billion searches the stamps start over from a clean grid.
    std::fill(squares_.begin(), squares_.end(), SquareState{0, 0, 0});
    generation_ = 1;
  }
  std::fill(reach_.begin(), reach_.end(), kUnreached);
  // Entry 0 is set so that the other search's Estimate has a finite value to build on before this
  // one has expanded anything.
  reach_[0] = 0;
  reachTop_ = 0;
  target_ = target;
  bestEnd_ = {-1, -1};
  open_.clear();
  carrierRule_ = carrierRule;
  expansions_ = 0;
}

void PathSearch::Set(size_t i, int32_t cost, uint8_t direction) {
  squares_[i] = {generation_, cost, direction};
}

// A square the search begins from: cost 0 and no direction, so that a walk back along the
// directions cannot go past it. Squares off the map are ignored.
void PathSearch::Open(world::Point square) {
  if (!OnMap(square.x, square.y)) {
    return;
  }
  Set(Index(square.x, square.y), 0, kNoDirection);
  Push(square.x, square.y, 0);
}

// The rule works both ways, as the backward search meets the same pair of squares in reverse.
// Squares with neither bit join to any other.
bool PathSearch::CarrierSplits(uint8_t from, uint8_t to) const {
  if (!carrierRule_) {
    return false;
  }
  return ((from & kPathCarrierCannotEnter) != 0 && (to & kPathOnlyCarrierEnters) != 0) ||
         ((from & kPathOnlyCarrierEnters) != 0 && (to & kPathCarrierCannotEnter) != 0);
}

// Walks the direct line to the target before the search proper and records its costs, so that open
// ground is crossed without a wide search. It stops at an end square, a blocked one or the map's
// edge. For (5, 2) the accumulator runs 2, 4, 6-5=1, 3, 5-5=0: straight, straight, diagonal,
// straight, diagonal.
void PathSearch::ProbeLine(world::Point origin, bool forward) {
  const int dx = target_.x - origin.x;
  const int dy = target_.y - origin.y;
  const LineDirections line = DirectionsOfLine(dx, dy);
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  int major = xMajor ? std::abs(dx) : std::abs(dy);
  int minor = xMajor ? std::abs(dy) : std::abs(dx);
  if (minor == 0) {
    // Never diagonal before the target.
    minor = 1;
    major += 1;
  }
  int x = origin.x;
  int y = origin.y;
  int32_t running = 0;
  for (int accumulator = 0;;) {
    accumulator += minor;
    int direction = line.straight;
    if (accumulator >= major) {
      accumulator -= major;
      direction = line.diagonal;
    }
    const world::Point step = world::DirectionStep(direction);
    const int nextX = x + step.x;
    const int nextY = y + step.y;
    if (!OnMap(nextX, nextY) || !OnMap(x, y)) {
      return;
    }
    const size_t from = Index(x, y);
    const size_t to = Index(nextX, nextY);
    const uint8_t entered = CostByte(to);
    if ((entered & kPathCostBits) == 0 || CarrierSplits(CostByte(from), entered)) {
      return;
    }
    // The backward search moves against the unit's travel, so it pays for the square it leaves,
    // the one the unit will enter. Both searches thus count costs in the same way.
    running += StepCost(forward ? entered : CostByte(from), direction);
    const bool end = (entered & kPathEndSquare) != 0;
    if (running < Cost(to)) {
      Set(to, running, static_cast<uint8_t>(direction));
      // Taken next, the last first: the probe's squares sit at the back of the list, with the
      // lowest estimate.
      if (!end) {
        open_.push_back({static_cast<int16_t>(nextX), static_cast<int16_t>(nextY), 0});
      }
    }
    if (end) {
      if (!HasBestEnd() || running < Cost(Index(bestEnd_.x, bestEnd_.y))) {
        bestEnd_ = {static_cast<int16_t>(nextX), static_cast<int16_t>(nextY)};
      }
      return;
    }
    x = nextX;
    y = nextY;
  }
}

// reach_[j] is the least cost at which this search expanded a square at distance j or more from
// the other's target. The entries never fall as j grows, so the walk down can stop at the first
// one that is no dearer. With 5 at j = 10 and 9 at 11, cost 7 at distance 12 sets 12 and 11 and
// leaves 10.
void PathSearch::UpdateReachTable(int x, int y, world::Point otherTarget, int32_t c) {
  const int last = static_cast<int>(reach_.size()) - 1;
  const int i = std::min(PathDistance(x - otherTarget.x, y - otherTarget.y), last);
  reachTop_ = std::max(reachTop_, i);
  for (int j = i; j >= 0 && c < reach_[j]; --j) {
    reach_[j] = c;
  }
}

// The remaining cost as the other search knows it: exact for a square it has reached, else from
// its table by distance. Beyond the table's top the extra distance is added, rounded down to even:
// top 10 and h 13 add 2.
int32_t PathSearch::Estimate(int x, int y, const PathSearch& other) const {
  const int32_t known = other.Cost(Index(x, y));
  if (known < kUnreached) {
    return known;
  }
  const int h = PathDistance(x - target_.x, y - target_.y);
  const int top = other.reachTop_;
  if (h <= top) {
    return other.reach_[h];
  }
  return other.reach_[top] + ((h - top) & ~1);
}

void PathSearch::Push(int x, int y, int32_t f) {
  // Descending f; among equal estimates the newest goes behind the others, to be taken first.
  // A new square's estimate seldom lies below more than a few of the lowest: the place is
  // sought from the back in growing strides, then halved down.
  const PathSquare entry{static_cast<int16_t>(x), static_cast<int16_t>(y), f};
  const auto before = [](const PathSquare& a, const PathSquare& b) { return a.f > b.f; };
  // The place lies at or before `low`; once the strides stop, after `low - stride` (or at 0).
  size_t low = open_.size();
  size_t stride = 1;
  while (low > 0 && open_[low - 1].f < f) {
    const size_t next = low > stride ? low - stride : 0;
    if (open_[next].f >= f) {
      break;
    }
    low = next;
    stride *= 2;
  }
  // With estimates 9, 7, 5, 3 and a new 7, the strides stop at low 3 and stride 2, the range is 1
  // to 3, and the entry goes in at 2, behind the old 7.
  const size_t from = low > stride ? low - stride : 0;
  const auto at = std::upper_bound(open_.begin() + static_cast<ptrdiff_t>(from),
                                   open_.begin() + static_cast<ptrdiff_t>(low), entry, before);
  open_.insert(at, entry);
}
// True only when the step enters an end square. An equal cost still replaces the direction but
// adds no entry to the list. A lowered square may stand in the list twice, which does no harm to
// its cost, as Expand reads the current one.
bool PathSearch::Relax(size_t i, int x, int y, int32_t c, uint8_t direction,
                       const PathSearch& other) {
  const int32_t now = Cost(i);
  if (c > now) {
    return false;
  }
  const bool lowered = c < now;
  Set(i, c, direction);
  if ((CostByte(i) & kPathEndSquare) != 0) {
    if (!HasBestEnd() || c < Cost(Index(bestEnd_.x, bestEnd_.y))) {
      bestEnd_ = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
    }
    return true;
  }
  if (lowered) {
    Push(x, y, c + Estimate(x, y, other));
  }
  return false;
}

// False means the search is over, with the list empty or an end square entered; whether there is a
// best end tells the two apart.
bool PathSearch::Expand(PathSearch& other, bool forward) {
  if (open_.empty()) {
    return false;
  }
  const PathSquare top = open_.back();
  open_.pop_back();
  ++expansions_;
  const size_t here = Index(top.x, top.y);
  const int32_t c = Cost(here);
  // This feeds the other search's estimates, hence the distance to its target and not to this
  // one's.
  UpdateReachTable(top.x, top.y, other.target_, c);
  const uint8_t left = CostByte(here);
  // Away from the map's edge every neighbour is on it: no square is tested for that.
  const bool inside = top.x > 0 && top.y > 0 && top.x < width_ - 1 && top.y < height_ - 1;
  // Unrolled, each direction's step and diagonal test are constants.
#pragma GCC unroll 8
  for (int direction = 0; direction < world::kDirections; ++direction) {
    const world::Point step = world::kDirectionSteps[direction];
    if (!inside && !OnMap(top.x + step.x, top.y + step.y)) {
      continue;
    }
    const size_t next = here + neighbourOffsets_[direction];
    const uint8_t entered = CostByte(next);
    // Steps cost something, so a neighbour that is already no dearer than this square cannot gain
    // from it.
    if ((entered & kPathCostBits) == 0 || c >= Cost(next) || CarrierSplits(left, entered)) {
      continue;
    }
    if (Relax(next, top.x + step.x, top.y + step.y,
              c + StepCost(forward ? entered : left, direction), static_cast<uint8_t>(direction),
              other)) {
      // Emptying the list makes any later call return false at once.
      open_.clear();
      return false;
    }
  }
  return true;
}

// Follows the stored directions from the best end back to the start, then adds the steps in
// reverse order. Null when no end was reached, the trail breaks off or leaves the map, or there
// are no steps.
core::SmartPointer PathSearch::BuildPath(world::Point start, int largestCost) const {
  if (!HasBestEnd()) {
    return nullptr;
  }
  std::vector<world::Point> backward;
  int x = bestEnd_.x;
  int y = bestEnd_.y;
  const size_t bound = static_cast<size_t>(width_) * height_;
  while (x != start.x || y != start.y) {
    const uint8_t direction = Direction(Index(x, y));
    // A trail longer than the map has squares would be going in circles, so the walk is bounded.
    if (direction >= world::kDirections || backward.size() >= bound) {
      return nullptr;
    }
    const world::Point step = world::kDirectionSteps[direction];
    backward.push_back(step);
    x -= step.x;
    y -= step.y;
    if (!OnMap(x, y)) {
      return nullptr;
    }
  }
  if (backward.empty()) {
    return nullptr;
  }
  auto* path = new GroundPath(target_.x, target_.y);
  int32_t running = 0;
  x = start.x;
  y = start.y;
  // The limit is tested before each step, so the one that reaches it is still included: with limit
  // 10 and steps of 4 the sums are 4, 8, 12 and three steps are kept.
  for (auto step = backward.rbegin(); step != backward.rend() && running < largestCost; ++step) {
    x += step->x;
    y += step->y;
    const int cost = CostByte(Index(x, y)) & kPathCostBits;
    running += step->x != 0 && step->y != 0 ? DiagonalCost(cost) : cost;
    path->AddStep(step->x, step->y);
  }
  return path;
}

// The forward search runs from the start towards the goal point, the backward one from all goals
// towards the start. The goals and the start must lie on the map, as their cells are written
// directly.
void TwoWaySearch::Start(world::ByteGrid& costs, world::Point start,
                         const std::vector<world::Point>& goals, world::Point goalPoint,
                         bool carrierRule) {
  start_ = start;
  forward_.Start(costs, goalPoint, carrierRule);
  forward_.Open(start);
  backward_.Start(costs, start, carrierRule);
  for (const world::Point square : goals) {
    backward_.Open(square);
    costs.Cell(square.x, square.y) |= kPathEndSquare;
  }
  // The end bits must be set before the probes, which stop on them. Both searches point to this
  // one map, so they see bits set after their own Start.
  costs.Cell(start.x, start.y) |= kPathEndSquare;
  forward_.ProbeLine(start, true);
  backward_.ProbeLine(goalPoint, false);
}

}  // namespace game

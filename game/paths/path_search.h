// One direction of the path finder's two-way search over a cost map. The forward search runs
// from the start toward the goals, the backward one from the goals toward the start; each takes
// what the other has learned as its estimate of the rest of the way, and a straight probe line
// puts the direct route into each at once, so that open ground costs few expansions. A search
// can stop between any two expansions and go on later with all its state.
//
// Costs are kept in 32 bits: long winding paths never wrap into small ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/smart_object.h"
#include "world/player_map_grids.h"
#include "world/point.h"

namespace game {

// An entry of the open list: a square and its estimate of the whole way through it.
struct PathSquare {
  int16_t x;
  int16_t y;
  int32_t f;
};

// The search's distance measure: the smaller of |dx| and |dy| plus twice the larger, the cost of
// the cheapest way there (all road).
int PathDistance(int dx, int dy);

class PathSearch {
 public:
  static constexpr int32_t kUnreached = 0x3FFFFFFF;
  static constexpr uint8_t kNoDirection = 255;

  // Grids for a map of that size; Start sets the search up.
  PathSearch(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // A new search toward `target` over the map `costs` (held until the next Start): nothing
  // reached, an empty open list, no best end. Under the carrier rule (an Air Transport carries
  // the unit) no step joins a square the carrier may not enter and one only it may enter.
  void Start(const world::ByteGrid& costs, world::Point target, bool carrierRule);
  // The square becomes an open entry at cost 0.
  void Open(world::Point square);
  // Walks the straight line from `origin` toward the target, giving each square on it its cost
  // and the way it was reached, and queuing it to be expanded next, up to an end square (which
  // becomes the best end), a square that may not be entered or the map's edge.
  void ProbeLine(world::Point origin, bool forward);
  // Expands the open entry of the lowest estimate. False once the search has ended: an end
  // square was reached, or nothing is left to expand.
  bool ExpandForward(PathSearch& other) { return Expand(other, true); }
  bool ExpandBackward(PathSearch& other) { return Expand(other, false); }
  // The forward search's path from `start` to its best end (a GroundPath leading to the target),
  // cut at the step where its cost reaches `largestCost`; null when there is none.
  core::SmartPointer BuildPath(world::Point start, int largestCost) const;

  int32_t CostAt(world::Point square) const { return Cost(Index(square.x, square.y)); }
  uint8_t DirectionAt(world::Point square) const { return Direction(Index(square.x, square.y)); }
  bool HasBestEnd() const { return bestEnd_.x >= 0; }
  world::Point BestEnd() const { return bestEnd_; }
  world::Point Target() const { return target_; }
  // Expansions since Start.
  int Expansions() const { return expansions_; }

 private:
  // What the search knows of a square; it counts only while its stamp is the search's
  // generation, so that a new search need not clear the grid.
  struct SquareState {
    uint32_t stamp;
    int32_t cost;
    uint8_t direction;
  };

  size_t Index(int x, int y) const { return static_cast<size_t>(x) * height_ + y; }
  int32_t Cost(size_t i) const {
    return squares_[i].stamp == generation_ ? squares_[i].cost : kUnreached;
  }
  uint8_t Direction(size_t i) const {
    return squares_[i].stamp == generation_ ? squares_[i].direction : kNoDirection;
  }
  void Set(size_t i, int32_t cost, uint8_t direction);
  bool OnMap(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t CostByte(size_t i) const { return map_[i]; }
  // Two squares a step joins that only the carrier rule keeps apart.
  bool CarrierSplits(uint8_t from, uint8_t to) const;

  bool Expand(PathSearch& other, bool forward);
  // Lowers the cost of square (x, y), index i, to c (or, at an equal cost, only takes the new
  // direction); an end square then ends the search (true), any other square lowered is queued
  // with its estimate.
  bool Relax(size_t i, int x, int y, int32_t c, uint8_t direction, const PathSearch& other);
  // For each distance from the other search's target, the lowest cost taken off the open list at
  // that distance or farther.
  void UpdateReachTable(int x, int y, world::Point otherTarget, int32_t c);
  int32_t Estimate(int x, int y, const PathSearch& other) const;
  // Queues the square; the open list is kept in descending order of f, so that the lowest
  // estimate (the newest of equal ones) is taken from its back.
  void Push(int x, int y, int32_t f);

  int width_;
  int height_;
  const uint8_t* map_ = nullptr;  // the cost map's cells, laid out as the grids here
  std::vector<SquareState> squares_;
  // The index steps from a square to its neighbours, by direction.
  std::array<ptrdiff_t, 8> neighbourOffsets_{};
  uint32_t generation_ = 0;
  std::vector<int32_t> reach_;
  int reachTop_ = 0;
  world::Point target_;
  world::Point bestEnd_{-1, -1};
  std::vector<PathSquare> open_;
  bool carrierRule_ = false;
  int expansions_ = 0;
};

// The two searches of one request: forward from the start toward the goal point, backward from
// every goal toward the start.
class TwoWaySearch {
 public:
  TwoWaySearch(int width, int height) : forward_(width, height), backward_(width, height) {}

  int Width() const { return forward_.Width(); }
  int Height() const { return forward_.Height(); }

  // Marks the start and the goals as end squares of the cost map and sets both searches up over
  // it, each with its probe line: the forward one from the start, the backward one from the goal
  // point.
  void Start(world::ByteGrid& costs, world::Point start, const std::vector<world::Point>& goals,
             world::Point goalPoint, bool carrierRule);
  // One pass: a backward expansion, then a forward one. False once the forward search has ended.
  bool Pass() {
    backward_.ExpandBackward(forward_);
    return forward_.ExpandForward(backward_);
  }
  // The path the forward search found, cut where its cost reaches largestCost; null for none.
  core::SmartPointer BuildPath(int largestCost) const {
    return forward_.BuildPath(start_, largestCost);
  }

  const PathSearch& Forward() const { return forward_; }
  const PathSearch& Backward() const { return backward_; }

 private:
  PathSearch forward_;
  PathSearch backward_;
  world::Point start_;
};

}  // namespace game

// A unit's request for a path, which the path manager serves in its turn: the goal and how to
// get there, and what happens with the answer. The plain request gives the path to the unit's
// move order; other kinds (a unit leaving its factory, the computer player's moves) override the
// answer's handling.
#pragma once

#include <cstdint>

#include "core/smart_object.h"
#include "world/point.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

constexpr int16_t kLargestPathCost = 32767;

class PathRequest : public core::SmartObject {
 public:
  // From the unit's square.
  PathRequest(world::UNITINFO* unit, uint32_t flags, world::Point goal);
  PathRequest(world::UNITINFO* unit, uint32_t flags, world::Point start, world::Point goal,
              bool makeGoalPassable);

  // An answer found without a search; the manager then drops the request.
  virtual bool TryResolve() { return false; }
  // The request was cancelled: the unit's move waiting for it stops.
  virtual void OnCancelled();
  // The answer: a path (a GroundPath), or null when there is none.
  virtual void OnPathFound(core::SmartPointer path);

  void SetDangerAvoidance(int32_t level) { dangerLevel = level; }
  // The goals: the squares within radius / 2 of the goal point (radius in half squares); with
  // lineOfSight those in its line of sight; all of them, or one.
  void SetGoalOptions(int radius, bool lineOfSight, bool keepAllGoals);
  void SetOptionFlag(uint8_t value) { optionFlag = value; }
  void SetMaxCost(int16_t cost) { largestCost = cost; }
  // A carrier of the type (a new unit of the request unit's team, without an id, in no list)
  // whose costs are merged with the unit's; -1 for none.
  void SetCarrierType(int type);

  world::UNITINFO* Unit() const;

  core::SmartPointer unit;
  world::Point start;
  world::Point goal;
  uint32_t flags;  // kPathEnemiesBlock, kPathAllUnitsBlock
  int16_t largestCost = kLargestPathCost;
  int16_t goalRadius = 0;  // half squares
  int32_t dangerLevel = 0;
  uint8_t mayEnterCarrier = 0;  // the goal may hold a carrier of the team that the unit enters
  uint8_t optionFlag = 1;       // for the computer player's requests
  uint8_t lineOfSight = 0;
  uint8_t keepAllGoals = 0;
  uint8_t makeGoalPassable = 0;
  core::SmartPointer carrier;
};

// The request of a unit that its factory released: the answer becomes its path, and its status
// shows that it waits for one meanwhile.
class FactoryPathRequest : public PathRequest {
 public:
  using PathRequest::PathRequest;
  void OnCancelled() override;
  void OnPathFound(core::SmartPointer path) override;
};

}  // namespace game

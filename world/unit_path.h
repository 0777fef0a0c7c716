// The path a unit follows, as the world model sees it. Game flow makes the paths (ground, air and
// builder paths) and derives them from this class; a unit holds its current path and the further
// paths of a waypoint or patrol move, and saves them with itself. Whoever calls a path's
// operations holds the path (a SmartPointer) for the whole call: a move step may drop the unit's
// path, and with it the last other reference.
#pragma once

#include <cstdint>
#include <vector>

#include "core/file_object.h"
#include "world/point.h"

namespace world {

class UNITINFO;

class UnitPath : public core::TextFileObject {
 public:
  // The square the unit may soon stand on along the path, packed (PackSquare): where it gets to
  // this turn, as far as the path can tell. The base path answers the unit's own square.
  virtual uint32_t ReachableEnd(UNITINFO* unit);
  // Whether the path leads from the unit's square in the direction (dx, dy).
  virtual bool PassesThrough(int /*dx*/, int /*dy*/) { return false; }
  // The way ahead is blocked: the move ends at the next square.
  virtual void OnBlocked(UNITINFO* unit) = 0;
  // The movement cost of what is still to go, in the units of GetSquareMoveCost.
  virtual int16_t RemainingCost(UNITINFO* unit) = 0;
  // Starts the unit on its next step when it may go now (a ground path sets state 3; an air path
  // flies the aircraft); false while it must wait or once the path has ended.
  virtual bool MoveStep(UNITINFO* unit) = 0;
  // Advances to the next step and turns the unit toward it.
  virtual void FaceNextStep(UNITINFO* /*unit*/) {}
  // The path is on its last step.
  virtual bool IsLastStep() { return false; }
  // The unit crossed into the next square by (dx, dy): what remains of the current step shrinks
  // by it.
  virtual void ReduceCurrentStep(int /*dx*/, int /*dy*/) {}
  // The steps from the current one to the end, counted in squares.
  virtual int16_t StepsLeft() { return 0; }
  // The path's steps (dx, dy) from its start square, in order; none for a path without ground
  // steps (an air path).
  virtual std::vector<Point> Steps() const { return {}; }
  // Draws the way ahead into the map view being drawn (platform::MapDrawTarget), for the
  // selected unit's overlay.
  virtual void Draw(UNITINFO* /*unit*/) {}

  // The square the path leads to.
  int16_t x_end = 0;
  int16_t y_end = 0;
};

}  // namespace world

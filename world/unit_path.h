// The path a unit follows, as the world model sees it. Game flow makes the paths (ground, air and
// builder paths) and derives them from this class; a unit holds its current path and the further
// paths of a waypoint or patrol move, and saves them with itself.
#pragma once

#include "core/file_object.h"

namespace world {

class UNITINFO;

class UnitPath : public core::TextFileObject {
 public:
  // The way ahead is blocked: the move ends at the next square.
  virtual void OnBlocked(UNITINFO* unit) = 0;
};

}  // namespace world

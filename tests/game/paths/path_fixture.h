// Worlds for the path tests: a unit world whose path manager starts and ends empty, units that
// move, ground paths drawn from step lists, and maps drawn as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/smart_object.h"
#include "game/paths/ground_path.h"
#include "game/paths/path_manager.h"
#include "tests/world/unit_fixture.h"
#include "world/point.h"
#include "world/unit.h"

namespace game_test {

class PathWorld : public world_test::UnitWorld {
 public:
  PathWorld() { game::ClearPathRequests(); }
  ~PathWorld() { game::ClearPathRequests(); }

  // A unit in play on square (x, y) facing `facing`, with `speed` movement points.
  world::UNITINFO* Mover(int type, int team, int x, int y, int speed = 10, int facing = 2) {
    world::UNITINFO* unit = Place(type, team, x, y, nextUnitId++);
    unit->speed = static_cast<uint8_t>(speed);
    unit->effective_speed = static_cast<int16_t>(speed);
    unit->SetAngle(facing);
    return unit;
  }
};

// A ground path to (endX, endY) of these steps.
inline core::SmartPointer GroundPathOf(int endX, int endY, const std::vector<world::Point>& steps) {
  auto* path = new game::GroundPath(endX, endY);
  for (const world::Point step : steps) {
    path->AddStep(step.x, step.y);
  }
  return path;
}

inline game::GroundPath& AsGround(const core::SmartPointer& path) {
  return *static_cast<game::GroundPath*>(path.Get());
}

}  // namespace game_test

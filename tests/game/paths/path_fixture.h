// Worlds for the path tests: a unit world whose path manager starts and ends empty, units that
// move, ground paths drawn from step lists, and requests that keep their answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/smart_object.h"
#include "game/paths/ground_path.h"
#include "game/paths/path_manager.h"
#include "game/paths/path_request.h"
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

// The steps of a path as text, "1,0 1,1 ..."; "none" for no path.
inline std::string StepsOf(const core::SmartPointer& path) {
  if (path.Get() == nullptr) {
    return "none";
  }
  std::string text;
  for (const world::Point step : AsGround(path).Steps()) {
    text += (text.empty() ? "" : " ") + std::to_string(step.x) + "," + std::to_string(step.y);
  }
  return text;
}

// A request that keeps what it hears, and writes it into a shared log: "found 7: 1,0 ..." or
// "cancelled 7" with the unit's id.
class RecordedRequest : public game::PathRequest {
 public:
  RecordedRequest(world::UNITINFO* mover, uint32_t blockers, world::Point to,
                  std::vector<std::string>* log = nullptr)
      : PathRequest(mover, blockers, to), log_(log) {}

  void OnPathFound(core::SmartPointer path) override {
    answers.push_back(path);
    if (log_ != nullptr) {
      log_->push_back("found " + std::to_string(Unit()->id) + ": " + StepsOf(path));
    }
  }
  void OnCancelled() override {
    ++cancelled;
    if (log_ != nullptr) {
      log_->push_back("cancelled " + std::to_string(Unit()->id));
    }
  }

  std::vector<core::SmartPointer> answers;
  int cancelled = 0;

 private:
  std::vector<std::string>* log_;
};

}  // namespace game_test

// Choosing a request's end squares.
#include "game/paths/path_goals.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/paths/path_cost_map.h"
#include "game/paths/path_fill.h"
#include "game/paths/path_request.h"
#include "game/sight/line_of_sight.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace game {
namespace {

// Radii up to this (in half squares) take the goal's own 3 x 3 block; larger ones the squares in
// sight of the goal point.
constexpr int kLargestBlockRadius = 3;

// Collects every visible square within the scan's radius whose cost-map byte is not 0.
class AttackLineOfSight : public LineOfSightClass {
 public:
  AttackLineOfSight(const world::ByteGrid& costs, std::vector<world::Point>& goals)
      : costs_(costs), goals_(goals) {}

  // Equal slopes still count as visible. Blocked squares are dropped here, but whether the unit
  // can get to the rest is settled later by the flood fill.
  void VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) override {
    const world::Point at = world::UnpackSquare(square);
    if (targetSlope >= groundSlope && costs_.At(at.x, at.y) != 0) {
      goals_.push_back(at);
    }
  }

 private:
  const world::ByteGrid& costs_;
  std::vector<world::Point>& goals_;
};

}  // namespace

std::vector<world::Point> FindPathGoals(const PathRequest& request, world::ByteGrid& costs) {
  const auto& unit = *static_cast<const world::UNITINFO*>(request.unit.Get());
  const world::Point goal = request.goal;
  const int radius = request.goalRadius;
  std::vector<world::Point> goals;
  if (radius > kLargestBlockRadius) {
    // Heights matter only when the request asks for line of sight, the unit has the direct-fire
    // flag and the setting is on; otherwise the scan runs without them.
    const bool heights = request.lineOfSight != 0 && (unit.flags & world::kDirectFire) != 0 &&
                         core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) != 0;
    AttackLineOfSight scan(costs, goals);
    scan.Scan(world::PackSquare(goal.x, goal.y), radius / 2, heights);
  } else {
    // Compares squared distances, with the radius in half squares: 0 or 1 gives 0, the goal alone;
    // 2 gives 1, adding its four side neighbours; 3 gives 9 / 4 = 2, the whole block.
    const int most = radius * radius / 4;
    for (int i = -1; i <= 1; ++i) {
      for (int j = -1; j <= 1; ++j) {
        const int x = goal.x + i;
        const int y = goal.y + j;
        if (i * i + j * j <= most && costs.Contains(x, y) && costs.At(x, y) != 0) {
          goals.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
        }
      }
    }
  }
  // The start must be on the map before the fill, which reads its columns directly.
  if (goals.empty() || !costs.Contains(request.start.x, request.start.y)) {
    return {};
  }
  // The reached bits stay in the caller's map after this returns.
  PathFill(costs).Fill(request.start.x, request.start.y);
  std::erase_if(goals, [&costs](world::Point square) {
    return (costs.At(square.x, square.y) & kPathReached) == 0;
  });
  if (request.keepAllGoals == 0 && goals.size() > 1) {
    auto distance = [goal](world::Point square) {
      const int dx = square.x - goal.x;
      const int dy = square.y - goal.y;
      return dx * dx + dy * dy;
    };
    // On equal distances the square found first wins, as only a strictly smaller distance replaces
    // it.
    world::Point nearest = goals.front();
    for (const world::Point square : goals) {
      if (distance(square) < distance(nearest)) {
        nearest = square;
      }
    }
    goals = {nearest};
  }
  return goals;
}

}  // namespace game

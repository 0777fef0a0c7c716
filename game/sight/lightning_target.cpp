// The bolt's next victim.
#include "game/sight/lightning_target.h"

#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/map_hash_table.h"
#include "world/point.h"
#include "world/unit.h"
#include "world/unit_flags.h"

namespace game {
namespace {

// Squared distances start above any within the radius.
constexpr int16_t kNoTargetDistance = 1000;

}  // namespace

// The links are taken once, so a search does not follow later changes to the bolt. A null target
// link excludes no unit, because the address comparison in IsTarget then never matches.
LightningTargetFinder::LightningTargetFinder(world::UNITINFO& bolt)
    : centre_(world::PackSquare(bolt.grid_x, bolt.grid_y)),
      firing_(bolt.parent_unit),
      target_(bolt.second_link),
      previousTarget_(bolt.first_link) {}

// The best distance and the result are reset first, so a finder can search again. Scan then calls
// VisitSquare for each square, which leaves its best find in result_.
world::UNITINFO* LightningTargetFinder::Search() {
  const auto* firing = static_cast<const world::UNITINFO*>(firing_.Get());
  bestDistance_ = kNoTargetDistance;
  result_ = nullptr;
  // IsTarget dereferences the firing unit without a test, so the scan must not start without one.
  if (firing == nullptr) {
    return nullptr;
  }
  Scan(centre_, kLightningRadius, (firing->flags & world::kDirectFire) != 0);
  return static_cast<world::UNITINFO*>(result_.Get());
}

bool LightningTargetFinder::IsTarget(const world::UNITINFO& unit) const {
  const auto& firing = *static_cast<const world::UNITINFO*>(firing_.Get());
  return unit.team != firing.team && (unit.flags & world::kSelectable) != 0 &&
         (unit.flags & (world::kGroundCover | world::kTreeCover)) == 0 &&
         unit.damage_pending == 0 && &unit != target_.Get() && &unit != previousTarget_.Get() &&
         unit.hits != 0 && (unit.status & (world::kStatusOffMap | world::kStatusFrozen)) == 0 &&
         unit.id != world::kNoUnitId && world::CanUnitAttackUnit(firing, unit);
}

void LightningTargetFinder::VisitSquare(uint32_t square, int32_t groundSlope, int32_t targetSlope) {
  // The centre has equal slopes and passes, so units on the bolt's own square are candidates at
  // distance 0.
  if (targetSlope < groundSlope) {
    return;
  }
  const world::Point at = world::UnpackSquare(square);
  core::ListNode* node = world::mapHashTable.FindAt(at.x, at.y);
  if (node == nullptr) {
    return;
  }
  // Distance is compared before any unit is judged: once a victim at offset (1, 1) has set the
  // best to 2, a square at (2, 1) with 5 is dropped without calling IsTarget.
  const int32_t distance = world::PointDistanceSquared(centre_, square);
  if (distance >= bestDistance_) {
    return;  // ties keep the earlier square
  }
  for (; node != nullptr; node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    if (IsTarget(*unit)) {
      result_ = unit;
      bestDistance_ = static_cast<int16_t>(distance);
      return;
    }
  }
}

}  // namespace game

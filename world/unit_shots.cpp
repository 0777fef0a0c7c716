// Where a shot lands: the target, what hides on the square, a tree in the way, or everything
// within an area weapon's blast; and the small explosion of a miss.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "net/net_state.h"
#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/net_services.h"
#include "world/point.h"
#include "world/random.h"
#include "world/sound_services.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int kShotExplosion = 35;
constexpr int kAlienShotExplosion = 116;
// Sound events of an explosion's type: on land, elsewhere.
constexpr int kSoundExplodeOnLand = 13;
constexpr int kSoundExplodeElsewhere = 14;

// A tree on the target's square takes a shot from further than this (squared distance) with
// this chance in percent.
struct TreeInterception {
  int32_t beyond;
  int percent;
};
constexpr TreeInterception kTreeChances[] = {{5, 50}, {2, 25}};

// A selectable unit of the shooter's own team on (x, y) that the shooter can hit: a shot at a
// square without an enemy falls on it.
UNITINFO* FindOwnTargetAtSquare(UNITINFO& shooter, int x, int y) {
  const uint32_t square = PackSquare(x, y);
  for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* unit = ListUnit(node);
    if (unit->team == shooter.team && (unit->flags & kSelectable) != 0 &&
        CanUnitAttackUnitAt(shooter, *unit, square)) {
      return unit;
    }
  }
  return nullptr;
}

int TreeChance(int32_t distanceSquared) {
  for (const TreeInterception& band : kTreeChances) {
    if (distanceSquared > band.beyond) {
      return band.percent;
    }
  }
  return 0;
}

bool CarriesUnit(const UNITINFO& unit) {
  const bool bridgeOrPlatform =
      unit.unit_type == kWaterPlatform || IsBridgeType(unit.unit_type) || unit.unit_type == kPlatform;
  return bridgeOrPlatform && IsUnitSquareOccupied(unit);
}

}  // namespace

void DeliverHit(UNITINFO& shooter, UNITINFO& target, int distance, int direction) {
  if (IsRemoteTeam(target.team)) {
    if (net::NetworkGameActive) {
      Services<NetServices>().SendUnitAttackedPacket(target, shooter, shooter.effective_attack, distance, direction);
    }
    ++target.damage_pending;
  } else {
    target.TakeHit(&shooter, shooter.effective_attack, distance, direction);
  }
}

void CreateShotExplosion(UNITINFO& shooter, int x, int y) {
  const int type = (shooter.flags & kAlienClanUnit) != 0 ? kAlienShotExplosion : kShotExplosion;
  UNITINFO* explosion = Services<GameFlowServices>().CreateUnit(type, shooter.team, x, y, 0, true);
  if (explosion != nullptr) {
    const int event = GetSquareSurface(x, y) == kSurfaceLand ? kSoundExplodeOnLand : kSoundExplodeElsewhere;
    Services<SoundServices>().PlayUnitSound(*explosion, event, 0);
  }
}

int UNITINFO::ResolveShotAt(UNITINFO* target, int targetX, int targetY, int distance) {
  if (IsRemoteTeam(team)) {
    return shots;
  }
  const core::SmartPointer keep(this);
  if (target == nullptr) {
    target = FindAttackTargetAtSquare(this, targetX, targetY, true);
  }
  if (target == nullptr) {
    target = FindHiddenTargetAtSquare(this, targetX, targetY);
  }
  if (target == nullptr) {
    target = FindOwnTargetAtSquare(*this, targetX, targetY);
  }
  const UnitValues* values = BaseValues();
  const int16_t radius = values != nullptr ? values->attack_radius : 0;
  const int32_t kind = TypeAttackKind(unit_type);
  if (radius == 0 && distance == 0 && (kind == kAttackOrdinary || kind == kAttackArmor)) {
    // A tree on the square stops a shot from afar now and then, and any shot that finds nothing.
    const int chance = TreeChance(VectorLengthSquared(targetX - grid_x, targetY - grid_y));
    if (target == nullptr || GameRandom().Choice(100) + 1 <= chance) {
      if (UNITINFO* tree = Services<GameFlowServices>().FindUnitAtSquare(targetX, targetY)) {
        target = tree;
      }
    }
  }
  if (target == nullptr && GetTargetClassMask(unit_type) != kMobileAirUnit) {
    CreateShotExplosion(*this, targetX, targetY);
    if (net::NetworkGameActive) {
      Services<NetServices>().SendShotExplosionPacket(*this, targetX, targetY);
    }
  }
  const int direction = (flags & kMissileUnit) != 0
                            ? angle / 2
                            : Services<GameFlowServices>().DirectionFromDelta(targetX - grid_x, targetY - grid_y);
  if (radius > 0) {
    ResolveAreaShot(PackSquare(targetX, targetY));
  } else if (target != nullptr) {
    DeliverHit(*this, *target, distance, direction);
  }
  if (shots == 0) {
    targeting_mode = 0;
  }
  return shots;
}

void UNITINFO::ResolveAreaShot(uint32_t square) {
  const UnitValues* values = BaseValues();
  if (values == nullptr) {
    return;
  }
  const core::SmartPointer keep(this);
  const int radius = values->attack_radius;
  const Point centre = UnpackSquare(square);
  const int32_t reach = radius * radius + 1;
  // The units hit so far: a 2 x 2 unit stands on four squares and is hit once.
  std::vector<core::SmartPointer> hit;
  const int lastX = std::min(centre.x + radius, worldMap.mapWidth - 1);
  const int lastY = std::min(centre.y + radius, worldMap.mapHeight - 1);
  for (int squareX = std::max(centre.x - radius, 0); squareX <= lastX; ++squareX) {
    for (int squareY = std::max(centre.y - radius, 0); squareY <= lastY; ++squareY) {
      if (VectorLengthSquared(squareX - centre.x, squareY - centre.y) > reach) {
        continue;
      }
      const uint32_t at = PackSquare(squareX, squareY);
      // A held cursor: a hit may change what the square holds.
      for (core::SmartPointer node = mapHashTable.FindAt(static_cast<int16_t>(squareX), static_cast<int16_t>(squareY));
           node != 0; core::SmartList::AdvanceCursor(node)) {
        UNITINFO* unit = ListUnit(static_cast<core::ListNode*>(node.Get()));
        if ((unit->flags & (kSelectable | kTreeCover)) == 0 || !CanUnitAttackUnitAt(*this, *unit, at)) {
          continue;
        }
        const bool hitAlready = std::any_of(hit.begin(), hit.end(), [unit](const core::SmartPointer& done) {
          return done.Get() == unit;
        });
        if (hitAlready || CarriesUnit(*unit)) {
          continue;
        }
        hit.emplace_back(unit);
        const int dx = std::abs(unit->grid_x - centre.x);
        const int dy = std::abs(unit->grid_y - centre.y);
        const int distance = std::min(dx, dy) + 2 * std::max(dx, dy);
        const int direction =
            Services<GameFlowServices>().DirectionFromDelta(unit->grid_x - centre.x, unit->grid_y - centre.y);
        DeliverHit(*this, *unit, distance, direction);
      }
    }
  }
}

}  // namespace world

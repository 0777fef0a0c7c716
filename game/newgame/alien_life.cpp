// PlaceAlienLife and PlaceCreatureGroup.
#include "game/newgame/alien_life.h"

#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/new_unit_placement.h"
#include "game/newgame/ring_walk.h"
#include "world/random.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

constexpr int kEenok = 136;
constexpr int kBabyEenok = 137;
constexpr int kGroupRings = 9;

int Random(int n) { return world::GameRandom().Choice(n); }

uint8_t CreatureSurface(int type) {
  return type == world::kHopperSeal ? world::kSurfaceWater : world::kSurfaceLand;
}

bool IsCreatureSquare(int x, int y, uint8_t surface) {
  return world::GetSquareSurface(x, y) == surface &&
         world::FindSelectableUnitAtSquare(x, y, ~0u) == nullptr;
}

bool IsSurfaceBlock(int x, int y, uint8_t surface) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (world::GetSquareSurface(x + dx, y + dy) != surface) {
        return false;
      }
    }
  }
  return true;
}

// The group's squares from (x, y): the square and the free squares of the surface on the rings
// round it, `count` in all; fewer when the rings hold too few.
std::vector<world::Point> GroupSquares(int x, int y, uint8_t surface, int count) {
  std::vector<world::Point> squares{{static_cast<int16_t>(x), static_cast<int16_t>(y)}};
  if (count > 1) {
    WalkRings(x, y, kGroupRings, [&](world::Point square) {
      if (IsCreatureSquare(square.x, square.y, surface)) {
        squares.push_back(square);
      }
      return static_cast<int>(squares.size()) >= count;
    });
  }
  return squares;
}

// The type of the group's unit number `index`.
int MemberType(int type, int size, int index) {
  if (type != kEenok) {
    return type;
  }
  return index <= (size - 1) / 3 ? kEenok : kBabyEenok;
}

// `groups` groups of `type`, each of `least` to `most` creatures.
void PlaceGroups(int type, int groups, int least, int most) {
  for (int group = 0; group < groups; ++group) {
    PlaceCreatureGroup(type, least + Random(most - least + 1));
  }
}

}  // namespace

void PlaceCreatureGroup(int type, int size) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  if (width <= 0 || height <= 0) {
    return;
  }
  const int startX = Random(width);
  const int startY = Random(height);
  const uint8_t surface = CreatureSurface(type);
  const int units = type == world::kKnib ? size + 1 : size;
  // Every square once at most: the scan gives up after width x height squares.
  for (int scanned = 0; scanned < width * height; ++scanned) {
    const int x = (startX + scanned / height) % width;
    const int y = (startY + scanned % height) % height;
    if (!IsCreatureSquare(x, y, surface)) {
      continue;
    }
    if (units > 1 && !IsSurfaceBlock(x, y, surface)) {
      continue;
    }
    const std::vector<world::Point> squares = GroupSquares(x, y, surface, units);
    if (static_cast<int>(squares.size()) < units) {
      continue;
    }
    for (int index = 0; index < units; ++index) {
      PlaceNewUnit(world::kNeutralTeam, MemberType(type, size, index), squares[index].x,
                   squares[index].y);
    }
    return;
  }
}

void PlaceAlienLife(int level) {
  const bool more = level >= 2;
  const int worldNumber = core::GlobalSettings().GetSettingInt(core::SettingKey::world);
  // Snow Devils live only on the cold worlds.
  if (worldNumber == 5 || worldNumber == 6 || worldNumber == 25) {
    PlaceGroups(world::kSnowDevil, more ? 2 : 1, 1, 2);
  }
  PlaceGroups(world::kKnib, more ? 4 : 2, 3, more ? 8 : 5);
  PlaceGroups(world::kHopperSeal, more ? 2 : 1, 1, more ? 3 : 2);
  PlaceGroups(kEenok, 2, more ? 4 : 2, more ? 10 : 5);
}

}  // namespace game

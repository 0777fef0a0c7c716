// PlaceForests, its forest walks and the greenness of a square.
#include "game/newgame/forests.h"

#include <algorithm>
#include <bit>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/grid/byte_map.h"
#include "game/unit_birth.h"
#include "screen/screen_color.h"
#include "screen/unit_type_graphics.h"
#include "world/directions.h"
#include "world/overview_map.h"
#include "world/random.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"
#include "world/world_table.h"

namespace game {
namespace {

constexpr int kMaxGreenness = 100;
constexpr int kMaxTreeChance = 8500;
constexpr int kForestWalkChance = 24;  // of 100 green squares drawn, a forest walk starts

int Random(int n) { return world::GameRandom().Choice(n); }

// A channel of the pixel, widened to 8 bits (its top bits kept in place).
int Channel(uint16_t pixel, uint16_t mask) {
  if (mask == 0) {
    return 0;
  }
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const int value = (pixel & mask) >> shift;
  return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

bool IsTreeSurface(const ForestMarks& forest, int x, int y) {
  return (world::GetSquareSurface(x, y) & forest.surfaceMask) != 0;
}

// One forest from (x, y): segments of rows laid across the walker's way, each a little turned
// from the last.
void WalkForest(ForestMarks& forest, int x, int y) {
  const int density = 75 + Random(76);
  const int segments = 7 + Random(9);
  int direction = Random(8);
  world::Point walker{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  for (int segment = 0; segment < segments; ++segment) {
    const int turn = 1 + Random(3);
    direction = (direction + turn + 4 * Random(2)) % world::kDirections;
    const int width = 1 + Random(2);
    const int length = width + 1 + Random(3);
    const world::Point across = world::DirectionStep(direction - 2);
    world::Point rowStart{static_cast<int16_t>(walker.x - across.x * (width / 2)),
                          static_cast<int16_t>(walker.y - across.y * (width / 2))};
    for (int row = 0; row < length; ++row) {
      world::Point square = rowStart;
      for (int column = 0; column < width; ++column) {
        MarkTreeSquare(forest, square.x, square.y, density);
        square += across;
      }
      // A diagonal segment is laid as a staircase of straight steps.
      const bool straight = direction % 2 == 0;
      const int along =
          straight ? direction : ((length - 1 - row) % 2 == 0 ? direction + 1 : direction - 1);
      rowStart += world::DirectionStep(along);
    }
    const int advance = 1 + Random(length);
    const world::Point step = world::DirectionStep(direction);
    walker.x = static_cast<int16_t>(walker.x + step.x * advance);
    walker.y = static_cast<int16_t>(walker.y + step.y * advance);
  }
}

// The world's tree pictures: its table row's count, or every frame of the trees' picture.
int TreePictureCount(const world::WorldTableRow& row) {
  if (row.treePictureCount != world::kAllTreeFrames) {
    return row.treePictureCount;
  }
  world::UnitTypeInfo& trees = world::UnitTypes[world::kTree];
  screen::LoadUnitTypeGraphics(trees, world::kTree);
  return world::TypeImageFrameCount(trees);
}

}  // namespace

int PixelGreenness(uint16_t pixel, core::PixelMasks masks) {
  const int red = Channel(pixel, masks.red);
  const int green = Channel(pixel, masks.green);
  const int blue = Channel(pixel, masks.blue);
  const int largest = std::max({red, green, blue});
  return std::min(kMaxGreenness, 2 * green - 7 * red / 10 - 6 * blue / 5 - largest / 2 + 73);
}

int GetTileGreenness(int x, int y) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  if (!world::IsMapSquare(x, y) || world::overviewMap.plain.size() < world::kOverviewMapPixels) {
    return 0;
  }
  // The minimap pixel that first stands for the square.
  const int px = (x * world::kOverviewMapSize + width - 1) / width;
  const int py = (y * world::kOverviewMapSize + height - 1) / height;
  const uint16_t pixel = world::overviewMap.plain[static_cast<size_t>(
      std::min(py, world::kOverviewMapSize - 1) * world::kOverviewMapSize +
      std::min(px, world::kOverviewMapSize - 1))];
  return PixelGreenness(pixel, screen::CurrentHiColorFormat().masks);
}

void MarkTreeSquare(ForestMarks& forest, int x, int y, int density) {
  if (!world::IsMapSquare(x, y) || forest.marks.At(x, y) != 0 || !IsTreeSurface(forest, x, y)) {
    return;
  }
  if (TreeDrawPasses(density, GetTileGreenness(x, y))) {
    forest.marks.Cell(x, y) = 1;
  }
}

bool TreeDrawPasses(int density, int greenness) {
  return std::min(density * greenness, kMaxTreeChance) >= Random(9901) + 100;
}

void PlaceForests() {
  const world::WorldTableRow& row = world::WorldTable()[world::WorldTableRowOf(
      core::GlobalSettings().GetSettingInt(core::SettingKey::world))];
  ByteMap marks;
  ForestMarks forest{marks, row.treeSurfaceMask};
  for (int x = 0; x < world::worldMap.mapWidth; ++x) {
    for (int y = 0; y < world::worldMap.mapHeight; ++y) {
      if (!IsTreeSurface(forest, x, y) || Random(100) != 0) {
        continue;
      }
      if (GetTileGreenness(x, y) < Random(100) + 1) {
        continue;
      }
      if (Random(100) < kForestWalkChance) {
        WalkForest(forest, x, y);
      } else {
        marks.Cell(x, y) = 1;
      }
    }
  }
  // A saved tree's angle stays below the type's facings, or the game would not load again.
  const int pictures = std::clamp(TreePictureCount(row), 1, world::TypeFacingCount(world::kTree));
  for (int x = 0; x < world::worldMap.mapWidth; ++x) {
    for (int y = 0; y < world::worldMap.mapHeight; ++y) {
      if (marks.At(x, y) != 0) {
        CreateUnit(world::kTree, world::kNeutralTeam, x, y, Random(pictures), false);
      }
    }
  }
}

}  // namespace game

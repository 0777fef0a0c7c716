// Scan coverage and the minimap.
#include "world/scan_coverage.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "world/game_flow_services.h"
#include "world/map_size.h"
#include "world/overview_map.h"
#include "world/player_map_grids.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace world {
namespace {

// Every square's count of the team's scanners covering it, or null for a team not in the game.
const std::vector<uint8_t>* CoverageMap(int team, bool radar) {
  if (team < 0 || team >= kPlayerTeams || teams[team].kind == kTeamNone) {
    return nullptr;
  }
  const std::vector<uint8_t>& map = radar ? teams[team].radarMap : teams[team].scanMap;
  return map.empty() ? nullptr : &map;
}

// Division by a map side 1 .. kMaxMapSize as a multiplication: n / s == (n * m) >> 32 with
// m = floor(2^32 / s) + 1 for 0 <= n < 2^16, since m * s = 2^32 + e with 0 < e <= s < 2^8 lifts
// n / s by n * e / (s * 2^32) < 1 / s. A square's scan coverage changes a few hundred minimap
// squares at a time, four divisions each.
constexpr std::array<uint64_t, kMaxMapSize + 1> MakeSideReciprocals() {
  std::array<uint64_t, kMaxMapSize + 1> reciprocals{};
  for (int side = 1; side <= kMaxMapSize; ++side) {
    reciprocals[side] = (uint64_t{1} << 32) / side + 1;
  }
  return reciprocals;
}

constexpr std::array<uint64_t, kMaxMapSize + 1> kSideReciprocals = MakeSideReciprocals();

// The first minimap pixel (along one axis) that stands for square `square` (0 .. size) of a map
// `size` squares long: pixel p shows square p * size / kOverviewMapSize.
constexpr int FirstMinimapPixel(int square, int size) {
  const int scaled = square * kOverviewMapSize + size - 1;
  if (size >= 1 && size <= kMaxMapSize) {
    return static_cast<int>((static_cast<uint64_t>(scaled) * kSideReciprocals[size]) >> 32);
  }
  return scaled / size;
}

constexpr bool FirstMinimapPixelsDivideExactly() {
  for (int size = 1; size <= kMaxMapSize; ++size) {
    for (int square = 0; square <= size; ++square) {
      if (FirstMinimapPixel(square, size) != (square * kOverviewMapSize + size - 1) / size) {
        return false;
      }
    }
  }
  return true;
}
static_assert(FirstMinimapPixelsDivideExactly());

uint16_t HalfBrightness(uint16_t pixel, uint16_t mask) {
  return static_cast<uint16_t>((pixel >> 1) & mask);
}

}  // namespace

void ResetListSpotting(const core::SmartList& list) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    ListUnit(node)->InitVisibility();
  }
}

void ResetScanMaps() {
  for (const core::SmartList* list :
       {&GroundCoverUnits, &MobileUnits, &AirborneUnits, &ProjectileUnits, &StationaryUnits}) {
    ResetListSpotting(*list);
  }
  for (int team = kPlayerTeams - 1; team >= 0; --team) {
    TeamInfo& record = teams[team];
    if (record.kind == kTeamNone) {
      continue;
    }
    for (std::vector<uint8_t>* map :
         {&record.scanMap, &record.radarMap, &record.sonarMap, &record.agentMap}) {
      std::fill(map->begin(), map->end(), 0);
    }
    playerMapGrids[team].Allocate(worldMap.mapWidth, worldMap.mapHeight);
    Services<GameFlowServices>().InitThreatMap(team);
  }
}

void ApplyListScans(const core::SmartList& list) {
  // A held cursor: the coverage of a unit may change what other lists and units hold.
  for (core::SmartPointer cursor = list.head; cursor != 0; core::SmartList::AdvanceCursor(cursor)) {
    Services<GameFlowServices>().UpdateUnitScanMaps(
        *ListUnit(static_cast<core::ListNode*>(cursor.Get())), true);
  }
}

void UpdateUnitSeenByTeams(UNITINFO& unit) {
  if (revealAll) {
    for (int team = 0; team < kPlayerTeams; ++team) {
      if (teams[team].kind != kTeamNone) {
        unit.RevealToTeam(team);
      }
    }
  }
  const bool inFlight = (unit.flags & kHovering) != 0;
  for (int team = kPlayerTeams - 1; team >= 0; --team) {
    if (teams[team].kind == kTeamNone) {
      continue;
    }
    const std::vector<uint8_t>* map = CoverageMap(team, inFlight);
    if (map != nullptr && CoverageAt(*map, unit.grid_x, unit.grid_y) != 0) {
      unit.UpdateVisibilityForTeam(team);
    } else if (!revealAll) {
      // With the map revealed, coverage that does not reach the square takes nothing away: the
      // revealed map's coverage is empty, and hiding here would undo the reveal just made.
      unit.HideFromTeam(team);
    }
  }
}

void SetMapRevealed(bool on) {
  revealAll = on;
  ResetScanMaps();
  if (!on) {
    for (const core::SmartList* list :
         {&AirborneUnits, &GroundCoverUnits, &MobileUnits, &StationaryUnits, &ProjectileUnits}) {
      ApplyListScans(*list);
    }
  }
  ShadeMinimapForTeam(GameScreenState().ViewingTeam, on, false);
  Services<ScreenServices>().InvalidateMapView();
}

void ShadeMinimapForTeam(int team, bool noShading, bool all) {
  overviewMap.shown = overviewMap.plain;
  if (noShading) {
    return;
  }
  const std::vector<uint8_t>* scan = CoverageMap(team, false);
  if (scan == nullptr && !all) {
    return;
  }
  const uint16_t half = Services<ScreenServices>().HalfBrightnessMask();
  const int width = worldMap.mapWidth;
  const int height = worldMap.mapHeight;
  const size_t pixels = std::min<size_t>(overviewMap.shown.size(), kOverviewMapPixels);
  for (size_t i = 0; i < pixels; ++i) {
    const int x = static_cast<int>(i % kOverviewMapSize) * width / kOverviewMapSize;
    const int y = static_cast<int>(i / kOverviewMapSize) * height / kOverviewMapSize;
    if (all || CoverageAt(*scan, x, y) == 0) {
      overviewMap.shown[i] = HalfBrightness(overviewMap.shown[i], half);
    }
  }
}

void ShadeMinimapSquare(int x, int y, bool shaded) {
  const int width = worldMap.mapWidth;
  const int height = worldMap.mapHeight;
  if (x < 0 || y < 0 || x >= width || y >= height ||
      overviewMap.shown.size() < kOverviewMapPixels ||
      overviewMap.plain.size() < kOverviewMapPixels) {
    return;
  }
  const uint16_t half = Services<ScreenServices>().HalfBrightnessMask();
  const int lastX = std::min(FirstMinimapPixel(x + 1, width), kOverviewMapSize);
  const int lastY = std::min(FirstMinimapPixel(y + 1, height), kOverviewMapSize);
  for (int py = FirstMinimapPixel(y, height); py < lastY; ++py) {
    for (int px = FirstMinimapPixel(x, width); px < lastX; ++px) {
      const size_t i = static_cast<size_t>(py) * kOverviewMapSize + px;
      overviewMap.shown[i] =
          shaded ? HalfBrightness(overviewMap.plain[i], half) : overviewMap.plain[i];
    }
  }
}

}  // namespace world

// Deposits: finding them, counting them on a site, searching for mines, and drawing their amounts.
#include "world/deposits.h"

#include <algorithm>
#include <cstdio>

#include "world/ai_services.h"
#include "world/elevation.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/world_map.h"

namespace world {
namespace {

// Answers questions about deposits by going from a square through the index grid to a record in
// the shared array. DepositAt is the common way in and does the bounds checks; counting and
// drawing add the survey test and the air-only test on top. The mine scan uses no deposit records,
// only the same air-only test on the squares around a unit.
constexpr int kLabelSize = 64;  // world pixels: a square

bool CountsAsAirOnly(int x, int y) { return GetEffectiveSurface(x, y) == kSurfaceAirOnly; }

}  // namespace

std::vector<MineralInfo> deposits;

// The pointer leads into the vector, so it lasts only until the records are replaced or the vector
// grows. With 5 records, index 4 is the last that finds one.
MineralInfo* DepositAt(int x, int y) {
  if (!IsMapSquare(x, y)) {
    return nullptr;
  }
  const uint8_t index = worldMap.depositIndexGrid.At(x, y);
  return index != 0 && index < deposits.size() ? &deposits[index] : nullptr;
}

// Team 2 tests bit value 4. The square is not checked against the map here, so callers do that
// first; a team outside the range answers false before the grid is touched.
bool IsSquareSurveyed(int team, int x, int y) {
  return team >= 0 && team < kPlayerTeams && (worldMap.surveyGrid.At(x, y) & (1u << team)) != 0;
}

void ForgetDepositMine(const UNITINFO* unit) {
  // Goes through the whole array without stopping at a match, since a unit on a 2 x 2 site can
  // stand on several deposits.
  for (MineralInfo& deposit : deposits) {
    if (deposit.mine.Get() == unit) {
      deposit.mine = nullptr;
    }
  }
}

void CountDepositsAtSite(int16_t x, int16_t y, int16_t& material, int16_t& gold, int16_t allSquares, int team) {
  material = 0;
  gold = 0;
  for (int sy = y; sy <= y + 1; ++sy) {
    for (int sx = x; sx <= x + 1; ++sx) {
      const MineralInfo* deposit = DepositAt(sx, sy);  // none off the map
      // The null test comes first because it also rules out squares off the map, which the survey
      // lookup does not check.
      if (deposit == nullptr || (allSquares == 0 && !IsSquareSurveyed(team, sx, sy)) || CountsAsAirOnly(sx, sy)) {
        continue;
      }
      int16_t& total = deposit->kind == kDepositGold ? gold : material;
      // Four squares of at most 255 give 1020, well within 16 bits.
      total = static_cast<int16_t>(total + deposit->amount);
    }
  }
}

void UNITINFO::UpdateMiningAmounts() { CountDepositsAtSite(grid_x, grid_y, raw_mining, gold_mining, 1, team); }

void ScanAroundUnitForMines(UNITINFO* unit, int16_t radius) {
  if (unit == nullptr) {
    return;
  }
  const int team = unit->team;
  // The scanned area is a square clipped to the map: a unit in column 1 with radius 3 scans
  // columns 0 to 4.
  const int left = std::max(unit->grid_x - radius, 0);
  const int right = std::min(unit->grid_x + radius, worldMap.mapWidth - 1);
  const int top = std::max(unit->grid_y - radius, 0);
  const int bottom = std::min(unit->grid_y + radius, worldMap.mapHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (CountsAsAirOnly(x, y)) {
        continue;
      }
      Services<AiServices>().MarkAISquareMineChecked(PackSquare(x, y), team);
      if (UNITINFO* mine = FindEnemyMineAtSquare(team, x, y)) {
        mine->RevealToTeam(team);
      }
    }
  }
}

void DrawDepositAmounts(int team, int16_t left, int16_t row, int16_t right) {
  const MapViewSquares view = Services<ScreenServices>().MainViewSquares();
  // The pass's coordinates become map squares by adding the view's origin.
  const int y = row + view.originY;
  if (y < view.top || y > view.bottom) {
    return;
  }
  const int first = std::max(left + view.originX, static_cast<int>(view.left));
  // The view's right edge is inclusive and the pass's is not, hence the + 1. With columns 0 to 10,
  // origin 5 and a view from 8 to 12, the loop runs from 8 up to 13, exclusive.
  const int end = std::min(right + view.originX, view.right + 1);
  for (int x = first; x < end; ++x) {
    if (IsMapSquare(x, y) && !CountsAsAirOnly(x, y) && (revealAll || IsSquareSurveyed(team, x, y))) {
      DrawDepositAmountAtSquare(static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
}

void DrawDepositAmountAtSquare(int16_t x, int16_t y) {
  const MineralInfo* deposit = DepositAt(x, y);
  if (deposit == nullptr || deposit->amount == 0) {
    return;
  }
  // An amount is at most 255, so three digits and the terminator fit.
  char text[8];
  std::snprintf(text, sizeof(text), "%i", deposit->amount);
  const int centreX = x * 64 + 32;
  const int centreY = y * 64 + 32;
  Services<ScreenServices>().DrawMapLabel(centreX, centreY, GetElevation(centreX, centreY), kLabelSize, text,
                                          deposit->kind == kDepositGold ? MapLabelColour::kGold
                                                                        : MapLabelColour::kMaterial);
}

}  // namespace world

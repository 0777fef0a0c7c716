// A mobile builder's site: the tape and cones that mark it, the hidden units it pushes off, and
// the half-square move into and out of a 2 x 2 site's centre.
#include <vector>

#include "world/ai_services.h"
#include "world/construction_rules.h"
#include "world/game_flow_services.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/ring_search.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace world {
namespace {

constexpr int32_t kStateMovingIn = 32;
constexpr int32_t kStateMovingOut = 34;

// The half-square move: 3200 fractions and 8 pixels each way a frame, four frames in all.
constexpr int16_t kFractionsPerFrame = 3200;
constexpr int16_t kLastFractions = 12799;
constexpr int kPixelsPerFrame = 8;

// Image variants of the markers.
constexpr int kTapeOnWater = 1;
constexpr int kAlienTape = 2;
constexpr int kAlienCones = 1;

// Units that may be hidden from the builder's team: they would be built over unseen.
constexpr bool CanBeHidden(int type) {
  return type == kApc || type == kInfiltrator || type == kSubmarine || type == kPsiSpawn || type == kAlienSubmarine;
}

// The ring lies wholly off the map: so does every ring after it.
bool IsRingOffMap(int x, int y, int size, int ring) {
  return x - ring < 0 && y - ring < 0 && x + size - 1 + ring >= worldMap.mapWidth &&
         y + size - 1 + ring >= worldMap.mapHeight;
}

// The first square on the rings around the 2 x 2 site where the unit may stand; false when none
// is left on the map.
bool FindSquareOffSite(const UNITINFO& unit, int siteX, int siteY, Point& found) {
  for (int ring = 1; !IsRingOffMap(siteX, siteY, 2, ring); ++ring) {
    for (const Point square : RingSquaresFromWest(siteX, siteY, 2, ring)) {
      if (IsMapSquare(square.x, square.y) &&
          GetSquareMoveCost(unit.unit_type, unit.team, square.x, square.y, kMoveEveryTeamBlocks | kMoveCountUnknown) !=
              0) {
        found = square;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

void UNITINFO::PlaceSiteMarkers(int type, int squareX, int squareY) {
  const bool large = IsLargeType(type);
  const bool alien = (flags & kAlienClanUnit) != 0;
  const uint8_t surface = GetEffectiveSurface(squareX, squareY);
  const bool onWater = surface == kSurfaceWater || surface == kSurfaceCoast;
  GameFlowServices& gameFlow = Services<GameFlowServices>();
  if (!onWater) {
    gameFlow.CreateUnit(large ? kLargeCone : kSmallCone, team, squareX, squareY, alien ? kAlienCones : 0, true);
  }
  const int variant = (onWater ? kTapeOnWater : 0) + (alien ? kAlienTape : 0);
  if (UNITINFO* tape = gameFlow.CreateUnit(large ? kLargeTape : kSmallTape, team, squareX, squareY, variant, true)) {
    tape->parent_unit = this;
    TapeUnits.PushBack(tape);
  }
}

void UNITINFO::PushHiddenUnitsOffSite(int type) {
  if (!IsLargeType(type)) {
    return;
  }
  const UNITINFO* marker = FindTeamMarkerAtSquare(team, grid_x, grid_y);
  if (marker == nullptr) {
    return;
  }
  const int siteX = marker->grid_x;
  const int siteY = marker->grid_y;
  // Gathered first: moving a unit changes the square lists being walked.
  std::vector<core::SmartPointer> hidden;
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      for (core::ListNode* node = mapHashTable.FindAt(static_cast<int16_t>(siteX + dx), static_cast<int16_t>(siteY + dy));
           node != nullptr; node = node->Next()) {
        if (CanBeHidden(ListUnit(node)->unit_type)) {
          hidden.emplace_back(ListUnit(node));
        }
      }
    }
  }
  for (const core::SmartPointer& held : hidden) {
    auto& unit = *static_cast<UNITINFO*>(held.Get());
    Point square;
    // Where no square is left on the map the unit stays.
    if (!FindSquareOffSite(unit, siteX, siteY, square)) {
      continue;
    }
    unit.ClearDuplicateSquare();
    mapHashTable.RemoveUnit(&unit);
    unit.Invalidate();
    Services<GameFlowServices>().UpdateUnitScanMaps(unit, false);
    unit.grid_x = square.x;
    unit.grid_y = square.y;
    unit.CentreOnSquare();
    mapHashTable.AddUnit(&unit, false);
    Services<GameFlowServices>().UpdateUnitScanMaps(unit, true);
    unit.UpdateThreatMaps();
    if (IsMoveOrder(unit.orders)) {
      unit.CancelMove(true);
    }
  }
}

int UNITINFO::TapeCornerDirection() const {
  if (state == kStateMovingIn) {
    // Toward the far corner of the marked site.
    if (const UNITINFO* marker = FindTeamMarkerAtSquare(team, grid_x, grid_y)) {
      const bool sameX = grid_x == marker->grid_x;
      const bool sameY = grid_y == marker->grid_y;
      return sameX && sameY ? 3 : sameX ? 1 : sameY ? 5 : 7;
    }
  }
  const bool lessX = x < target_grid_x * 64 + 32;
  const bool lessY = y < target_grid_y * 64 + 32;
  return lessX && lessY ? 3 : lessX ? 1 : lessY ? 5 : 7;
}

void UNITINFO::TapePositioningStep() {
  Services<AiServices>().SetComputerPlayerBusy("tape positioning", team);
  if (state == kStateIntoSiteCentre || state == kStateOutOfSiteCentre) {
    state = state == kStateIntoSiteCentre ? kStateMovingIn : kStateMovingOut;
    pixel_fractions_moved = 0;
    Invalidate();
  }
  const int direction = TapeCornerDirection();
  if (pixel_fractions_moved == 0 && TurnTowards(direction)) {
    return;
  }
  pixel_fractions_moved = static_cast<int16_t>(pixel_fractions_moved + kFractionsPerFrame);
  const Point step = DirectionStep(direction);
  const int dx = step.x * kPixelsPerFrame;
  const int dy = step.y * kPixelsPerFrame;
  const core::SmartPointer keep(this);
  const bool seen = BeginRedraw();
  // The unit is registered, and its scan coverage counted, on the square under it: both follow
  // it whenever the half-square move crosses into another square.
  const bool entering = (x + dx) >> 6 != grid_x || (y + dy) >> 6 != grid_y;
  const core::SmartPointer leftBehind = entering ? MakeCopy() : core::SmartPointer();
  mapHashTable.RemoveUnit(this);
  MoveBy(dx, dy);
  mapHashTable.AddUnit(this, false);
  if (entering) {
    Services<GameFlowServices>().UpdateUnitScanMaps(*static_cast<UNITINFO*>(leftBehind.Get()),
                                                    false);
    Services<GameFlowServices>().UpdateUnitScanMaps(*this, true);
  }
  EndRedraw(seen);
  if (pixel_fractions_moved <= kLastFractions) {
    return;
  }
  pixel_fractions_moved = 0;
  if (state == kStateMovingIn && IsConstructor(unit_type)) {
    SetAngle(((angle + 1) & ~1) % kDirections);
    PushHiddenUnitsOffSite(GetFirstBuildType());
    SetImageIndex(turret_image_base);
  } else if (state == kStateMovingIn && IsBulldozer(unit_type)) {
    SetAngle(angle & ~1);
    PushHiddenUnitsOffSite(kLargeTape);
  }
  PopOrder();
}

}  // namespace world

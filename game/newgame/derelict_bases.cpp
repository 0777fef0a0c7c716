// PlaceDerelictBases and PlaceDerelictBase.
#include "game/newgame/derelict_bases.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/newgame/ring_walk.h"
#include "game/newgame/staggered_grid.h"
#include "game/unit_birth.h"
#include "world/directions.h"
#include "world/random.h"
#include "world/ring_search.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

// Scatters neutral bases over a new map and surrounds them with defenders. PlaceDerelictBases
// walks a staggered grid and hands jittered points to PlaceDerelictBase, which finds a site with
// IsBaseSite, creates the base and its bridges, and leaves the rest to PlaceDefenders. The start
// records must be final beforehand, because the site test measures from them. Random choices draw
// on the shared game generator, so an added or reordered draw changes what later ones yield.
constexpr int kLeastStartDistanceSquared = 256;  // 16 squares
constexpr int kBridgeReach = 3;
constexpr int kDefenderRings = 4;  // the rings round the base whose squares its defenders take
constexpr int kHeavyBreeder = 66;
constexpr int kShockTank = 91;
constexpr int kGunboat = 101;
constexpr std::array<int, 3> kBaseTypes = {world::kMaterialHarvester, world::kLightBreeder,
                                           kHeavyBreeder};
constexpr std::array<int, 3> kLandDefenders = {kShockTank, world::kLightningCannon,
                                               world::kAlienGroundAttackPlane};

int Random(int n) { return world::GameRandom().Choice(n); }

// Tests the 2 x 2 site whose top-left square is `square`. The callers have already checked that
// this square is on the map, so checking the opposite corner covers all four.
bool IsBaseSite(world::Point square) {
  if (!world::IsMapSquare(square.x + 1, square.y + 1)) {
    return false;
  }
  for (int y = square.y; y <= square.y + 1; ++y) {
    for (int x = square.x; x <= square.x + 1; ++x) {
      if (world::GetSquareSurface(x, y) == world::kSurfaceAirOnly) {
        return false;
      }
    }
  }
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind == world::kTeamNone) {
      continue;
    }
    const int dx = square.x - world::startRecords[team].x;
    const int dy = square.y - world::startRecords[team].y;
    // The limit itself passes: 16 squares straight off gives 256 and is accepted, 11 by 11 gives
    // 242 and is refused.
    if (dx * dx + dy * dy < kLeastStartDistanceSquared) {
      return false;
    }
  }
  return true;
}

bool IsFreeSquare(world::Point square) {
  return world::FindSelectableUnitAtSquare(square.x, square.y, ~0u) == nullptr;
}

// Takes a random square out of the list.
world::Point TakeRandom(std::vector<world::Point>& squares) {
  const auto chosen = squares.begin() + Random(static_cast<int>(squares.size()));
  const world::Point square = *chosen;
  squares.erase(chosen);
  return square;
}

// Defenders bought with `value` on the free land and water squares round the base at `site`.
void PlaceDefenders(world::Point site, int value) {
  std::vector<world::Point> land;
  std::vector<world::Point> water;
  for (int ring = 1; ring <= kDefenderRings; ++ring) {
    for (const world::Point square : world::RingSquaresFromWest(site.x, site.y, 2, ring)) {
      if (!world::IsMapSquare(square.x, square.y) || !IsFreeSquare(square)) {
        continue;
      }
      const uint8_t surface = world::GetSquareSurface(square.x, square.y);
      // Squares of other surfaces, such as coast, enter neither list and get no defender.
      if (surface == world::kSurfaceLand) {
        land.push_back(square);
      } else if (surface == world::kSurfaceWater) {
        water.push_back(square);
      }
    }
  }
  // The lowest price over the gunboat and the land types. A single type without neutral values
  // costs 0 and so stops all buying.
  int cheapest = NeutralUnitCost(kGunboat);
  for (const int type : kLandDefenders) {
    cheapest = std::min(cheapest, NeutralUnitCost(type));
  }
  // A defender that costs nothing would never use the value up: none is bought then.
  while (cheapest > 0 && value >= cheapest && (!land.empty() || !water.empty())) {
    std::vector<int> fitting;
    for (const int type : kLandDefenders) {
      if (NeutralUnitCost(type) <= value) {
        fitting.push_back(type);
      }
    }
    const bool gunboatFits = NeutralUnitCost(kGunboat) <= value;
    const int landChoices = fitting.empty() ? 0 : static_cast<int>(land.size());
    const int waterChoices = gunboatFits ? static_cast<int>(water.size()) : 0;
    // Value can remain while nothing it affords has a square left, as when the land is full and a
    // gunboat costs too much. Without this exit the draw below would have zero choices.
    if (landChoices + waterChoices == 0) {
      break;
    }
    int type = kGunboat;
    world::Point square;
    // The draw is over squares, not types: with 30 land and 10 water choices a gunboat comes up
    // one time in four. A draw below landChoices also proves that `fitting` is not empty.
    if (Random(landChoices + waterChoices) < landChoices) {
      type = fitting[Random(static_cast<int>(fitting.size()))];
      square = TakeRandom(land);
    } else {
      square = TakeRandom(water);
    }
    CreateUnit(type, world::kNeutralTeam, square.x, square.y, 0, false);
    value -= NeutralUnitCost(type);
  }
}

}  // namespace

int NeutralUnitCost(int type) {
  const world::UnitValues* values = world::teamUnitValues[world::kNeutralTeam].Current(type);
  return values == nullptr ? 0 : values->turns * values->build_cost_per_turn;
}

void PlaceDerelictBase(int x, int y, int value) {
  std::optional<world::Point> site;
  const world::Point centre{static_cast<int16_t>(x), static_cast<int16_t>(y)};
  // WalkRings starts at ring 1 and never tests its centre, so the centre is tried here. Jitter can
  // put it off the map, and then the walk looks for a site from there.
  if (world::IsMapSquare(x, y) && IsBaseSite(centre)) {
    site = centre;
  } else {
    site = WalkRings(x, y, WholeMapRings(), IsBaseSite);
  }
  if (!site) {
    return;
  }
  const int type = kBaseTypes[static_cast<size_t>(Random(static_cast<int>(kBaseTypes.size())))];
  CreateUnit(type, world::kNeutralTeam, site->x, site->y, 0, false);
  // Distances count from the site's top-left square, so the bridges reach three squares past the
  // base to the north and west but two to the east and south.
  for (int direction = 0; direction < world::kDirections; direction += 2) {
    const world::Point step = world::DirectionStep(direction);
    for (int distance = 1; distance <= kBridgeReach; ++distance) {
      const int bx = site->x + step.x * distance;
      const int by = site->y + step.y * distance;
      const uint8_t surface = world::GetSquareSurface(bx, by);
      if (surface == world::kSurfaceWater || surface == world::kSurfaceCoast) {
        CreateUnit(world::kAlienBridge, world::kNeutralTeam, bx, by, 0, false);
      }
    }
  }
  PlaceDefenders(*site, value);
}

void PlaceDerelictBases(int separation, int value) {
  if (value <= 0) {
    return;
  }
  // With a separation of 50 the columns lie 40 apart, the points 50 apart, and each coordinate
  // moves by up to 10 either way.
  const int spread = separation / 5;
  WalkStaggeredGrid(separation, [&](int x, int y) {
    const int px = JitterSquare(x, spread);
    const int py = JitterSquare(y, spread);
    PlaceDerelictBase(px, py, value);
  });
}

}  // namespace game

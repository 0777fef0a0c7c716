// PlaceTeamStartUnits.
#include "game/newgame/team_start_units.h"

#include <optional>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/newgame/capture_flags.h"
#include "game/newgame/ring_walk.h"
#include "game/newgame/start_zones.h"
#include "game/tree_cover_finder.h"
#include "game/unit_birth.h"
#include "game/unit_death.h"
#include "world/deposits.h"
#include "world/game_flow_state.h"
#include "world/move_cost.h"
#include "world/ring_search.h"
#include "world/start_records.h"
#include "world/team_economy.h"
#include "world/team_info.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using core::SettingKey;

constexpr int kSiteRings = 9;
constexpr int kLeastStartMaterial = 15;  // the site must hold more
constexpr int kPowerPlant = 21;
constexpr int kPowerPod = 75;
constexpr int kCaptureTheFlag = 2;  // victory_type
constexpr int kFlagsAtBases = 0;    // flag_start
// The rings round the base on which its generators and cargo look for room.
constexpr int kPlacementRings = 12;
constexpr int kMostTreesOnASquare = 8;

// The ground is tested first, which also assures that the square is on the map before its deposits
// are counted.
bool IsStartSite(world::Point square) {
  if (!CheckAreaSurface(square.x, square.y, kBaseSurfaceWanted, kBaseSurfaceExcluded)) {
    return false;
  }
  int16_t material = 0;
  int16_t gold = 0;
  // The call fills material and gold, and only material decides: 15 fails, 16 passes.
  world::CountDepositsAtSite(square.x, square.y, material, gold, 1, world::kNeutralTeam);
  return material > kLeastStartMaterial;
}

// The start square is tried before the rings, so a good choice by the player is never moved. The
// caller gets a square in every case, the start square itself when no ring has a site.
world::Point FindStartSite(const world::StartRecord& record) {
  const world::Point start{record.x, record.y};
  if (IsStartSite(start)) {
    return start;
  }
  return WalkRings(record.x, record.y, kSiteRings, IsStartSite).value_or(start);
}

// Whether a new unit of the type fits on square (x, y), its whole footprint free.
bool FitsAt(int type, int team, int x, int y) {
  // The footprint runs right and down from (x, y): a building at (10, 10) needs columns 10 and 11
  // of rows 10 and 11.
  const int size = (world::UnitTypes[type].flags & world::kBuilding) != 0 ? 2 : 1;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      // A move cost of 0 means that the type cannot stand on the square, and one such square
      // rejects the place.
      if (world::GetSquareMoveCost(type, team, x + dx, y + dy,
                                   world::kMoveEveryTeamBlocks | world::kMoveCountUnknown) == 0) {
        return false;
      }
    }
  }
  return true;
}

// A unit of the type for the team on the first square round the base's site where it fits; none
// without room.
void PlaceAroundSite(int type, int team, world::Point site) {
  // Rings go from the inside out, and the search ends at the first fit. Earlier calls therefore
  // get the places nearest the site, and the order of the calls decides who stands close.
  for (int ring = 1; ring <= kPlacementRings; ++ring) {
    for (const world::Point square : world::RingSquaresFromWest(site.x, site.y, 2, ring)) {
      if (world::IsMapSquare(square.x, square.y) && FitsAt(type, team, square.x, square.y)) {
        CreateUnit(type, team, square.x, square.y, 0, false);
        return;
      }
    }
  }
}

}  // namespace

void PlaceTeamStartUnits(int team) {
  world::GameFlowState& flow = world::GameFlow();
  // This state holds during the whole placement and gives way to kGameStateStartSelection at the
  // end, whatever it was before. An early return added between the two would leave the game in the
  // placing state.
  flow.GameState = world::kGameStatePlacingStartUnits;
  world::TeamInfo& info = world::teams[team];
  const world::StartRecord& record = world::startRecords[team];
  world::teamUnitValues[team].credit = record.goldLeft;
  info.victoryStatistics[world::kStatMobileUnitsBuilt] = static_cast<int16_t>(
      info.victoryStatistics[world::kStatMobileUnitsBuilt] + record.cargo.size());

  // The site is settled before anything is created, since the mining building, the generators, the
  // cargo and the flag are all placed relative to it.
  const world::Point site = FindStartSite(record);
  for (int y = site.y; y <= site.y + 1; ++y) {
    for (int x = site.x; x <= site.x + 1; ++x) {
      // A square holds few units; the bound keeps a tree that would not leave from holding the
      // set-up.
      for (int cleared = 0; cleared < kMostTreesOnASquare; ++cleared) {
        // The square is searched afresh on each pass, because the unit found last time has been
        // destroyed. The pass ends at the first empty answer, so a clear square costs one search,
        // and the four squares together at most 32 removals.
        world::UNITINFO* tree = FindUnitAtSquare(x, y);
        if (tree == nullptr) {
          break;
        }
        DestroyUnitObject(*tree);
      }
    }
  }

  const bool alien = info.clan == world::kAlienClan;
  // The pointer holds the new building while its fields are set. When it is null, the storage,
  // statistics and mining steps are skipped but the generators and cargo are still placed.
  core::SmartPointer held = CreateUnit(alien ? world::kMaterialHarvester : world::kMiningStation,
                                       team, site.x, site.y, 0, false);
  if (auto* station = static_cast<world::UNITINFO*>(held.Get())) {
    station->storage = 0;
    ++info.victoryStatistics[world::kStatMiningStationsBuilt];
    ++info.victoryStatistics[world::kStatBuildingsBuilt];
    station->UpdateMiningAmounts();
  }
  const int generator = alien ? kPowerPod : kPowerPlant;
  // Two equal calls place two generators, the second searching on past the squares the first one
  // took. They come before the cargo and so get the nearer places.
  PlaceAroundSite(generator, team, site);
  PlaceAroundSite(generator, team, site);
  for (const int32_t type : record.cargo) {
    // Cargo entries are plain numbers, and one that is no unit type must not reach the type table
    // that FitsAt indexes.
    if (world::IsUnitType(type)) {
      PlaceAroundSite(type, team, site);
    }
  }
  const core::Settings& settings = core::GlobalSettings();
  if (settings.GetSettingInt(SettingKey::victory_type) == kCaptureTheFlag &&
      settings.GetSettingInt(SettingKey::flag_start) == kFlagsAtBases) {
    PlaceFlagNear(site.x, site.y);
  }
  // This comes after the last unit is created, so that the totals take in the building, the
  // generators and the cargo.
  world::ClearTeamUnitTypeTable(team);
  world::RecomputeTeamTotals(team);
  flow.GameState = world::kGameStateStartSelection;
}

}  // namespace game

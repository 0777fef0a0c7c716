// Setting up the threat maps, applying footprints and answering danger.
#include "game/threat/threat_map.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/threat/threat_walkers.h"
#include "world/ai_services.h"
#include "world/attack_rules.h"
#include "world/player_map_grids.h"
#include "world/point.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

// Keeps a team's threat and strength grids and answers how dangerous squares are for a unit. Init
// sizes and clears the grids, ApplyFootprint adds or takes away weapon footprints through the
// scanning walkers, and the queries read the sums. A danger query clips its rectangle, fills the
// answer as unobserved, lets the observers' coverage open cells to 0 and then raises only the
// opened cells. A footprint has to be removed with the values it was added with, or a remainder
// stays in the grids.
bool IsTypeAir(int type) {
  return world::IsUnitType(type) && (world::UnitTypes[type].flags & world::kMobileAirUnit) != 0;
}

bool TypeNeedsClearLine(int type) {
  return world::IsUnitType(type) && (world::UnitTypes[type].flags & world::kDirectFire) != 0;
}

// Terrain hides a square from a scan only while the setting line_of_sight is on.
bool HeightsCount() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) != 0;
}

// A coverage vector shorter than the map, an empty one included, reads as not covered.
bool Covers(const std::vector<uint8_t>& coverage, int x, int y) {
  const size_t index = static_cast<size_t>(world::SquareIndex(x, y));
  return index < coverage.size() && coverage[index] != 0;
}

}  // namespace

// Clears the valid byte across five unit lists, so that no record claims to be in grids that were
// cleared. It works on team_, so Init stores the new number before the call and Free resets it
// only afterwards.
void ThreatMap::ForgetFootprints() const {
  if (team_ < 0 || team_ >= world::kPlayerTeams) {
    return;
  }
  for (const core::SmartList* list :
       {&world::GroundCoverUnits, &world::MobileUnits, &world::AirborneUnits,
        &world::ProjectileUnits, &world::StationaryUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      world::ListUnit(node)->threat_records[team_].footprint.valid = 0;
    }
  }
}

void ThreatMap::Init(int team) {
  team_ = static_cast<int16_t>(team);
  ForgetFootprints();
  const bool playedHere = team >= 0 && team < world::kPlayerTeams &&
                          (world::teams[team].kind == world::kTeamLocalHuman ||
                           world::teams[team].kind == world::kTeamComputer);
  if (!playedHere) {
    // The grids keep their old size and contents here; the negative team number alone makes the
    // map inactive.
    team_ = -1;
    return;
  }
  computer_ = world::teams[team].kind == world::kTeamComputer ? 1 : 0;
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  for (IntGrid* grid : {&airVsAir, &airVsSurface, &surfaceVsAir, &surfaceVsSurface}) {
    grid->AllocateMapSize(width, height);
  }
  for (ShortGrid* grid : {&ownAntiAir, &ownAntiSurface, &enemySurfaceWeapons, &enemyAirWeapons}) {
    grid->Resize(width, height);
    // Resize does nothing when the size is unchanged, so without this a second setup at the same
    // map size would start with the old sums.
    grid->Fill(0);
  }
}

void ThreatMap::Free() {
  ForgetFootprints();
  team_ = -1;
  computer_ = 0;
  for (IntGrid* grid : {&airVsAir, &airVsSurface, &surfaceVsAir, &surfaceVsSurface}) {
    grid->Free();
  }
  for (ShortGrid* grid : {&ownAntiAir, &ownAntiSurface, &enemySurfaceWeapons, &enemyAirWeapons}) {
    grid->Free();
  }
}

void ThreatMap::ApplyFootprint(int type, int unitTeam, world::ThreatFootprint& footprint,
                               bool add) {
  if (!IsActive()) {
    footprint.valid = 0;
    return;
  }
  // Removal negates the weights and the sums follow through the product: attack 10 with weight 2
  // gives +20 when added and -20 when removed. A square that both scans reach gets both parts, so
  // an outer weight of 1 brings it to sum 30 and weight 3.
  const int32_t innerWeight = add ? footprint.innerWeight : -footprint.innerWeight;
  const int32_t outerWeight = add ? footprint.outerWeight : -footprint.outerWeight;
  const int32_t innerSum = innerWeight * footprint.attack;
  const int32_t outerSum = outerWeight * footprint.attack;
  // A fighter and a corvette stand for the two target classes; a type that can attack both writes
  // to the grids of both.
  const bool antiAir = world::CanTypeAttackType(type, world::kFighter);
  const bool antiSurface = world::CanTypeAttackType(type, world::kCorvette);
  const uint32_t centre = world::PackSquare(footprint.x, footprint.y);
  // Read anew on each call, so an addition and its removal cancel on hidden squares only if the
  // setting is the same for both.
  const bool heights = HeightsCount();

  if (unitTeam == team_) {
    for (ShortGrid* strength :
         {antiAir ? &ownAntiAir : nullptr, antiSurface ? &ownAntiSurface : nullptr}) {
      if (strength != nullptr) {
        // For the team's own units terrain may hide the inner part whatever the type's kind of
        // fire; the outer part ignores heights.
        DefenseChangeClass(*strength, static_cast<int16_t>(innerSum))
            .Scan(centre, footprint.innerRadius, heights);
        DefenseChangeClass(*strength, static_cast<int16_t>(outerSum))
            .Scan(centre, footprint.outerRadius, false);
      }
    }
    return;
  }
  const bool air = IsTypeAir(type);
  // The threat grid of the attacker's kind and the target class, then how many enemy weapons
  // reach each square; the threat walker ignores heights, so its inner scan is made without them.
  const auto applyThreat = [&](IntGrid& threat, ShortGrid& weapons, uint32_t targets,
                               bool countHeights) {
    ThreatChangeClass(threat, innerSum, innerWeight, team_, targets)
        .Scan(centre, footprint.innerRadius, false);
    ThreatChangeClass(threat, outerSum, outerWeight, team_, targets)
        .Scan(centre, footprint.outerRadius, false);
    // Each footprint counts as one weapon within its inner radius only, so the outer radius adds
    // threat without making a square count as covered.
    CombatChangeClass(weapons, static_cast<int16_t>(add ? 1 : -1), team_, targets)
        .Scan(centre, footprint.innerRadius, countHeights);
  };
  if (antiAir) {
    applyThreat(air ? airVsAir : surfaceVsAir, enemyAirWeapons, kAirTargets, false);
  }
  if (antiSurface) {
    applyThreat(air ? airVsSurface : surfaceVsSurface, enemySurfaceWeapons, kSurfaceTargets,
                heights && TypeNeedsClearLine(type));
  }
}

bool ThreatMap::StartDanger(ShortGrid& out, const Area& area, int type) {
  out.Resize(area.x1 - area.x0, area.y1 - area.y0);
  out.Fill(kDangerUnobserved);
  // Resize sets both sides to 0 when either is, so testing the columns also catches an answer
  // without rows.
  if (!IsActive() || out.Columns() == 0) {
    return false;
  }
  // Closed squares are marked before any observer is applied, because the scan pass for this type
  // has to find them in order to leave them closed.
  if (type == world::kSpawn) {
    const world::ByteGrid& psiSpawn = world::playerMapGrids[team_].psiSpawn;
    for (int x = area.left; x < area.right; ++x) {
      for (int y = area.top; y < area.bottom; ++y) {
        if (psiSpawn.At(x, y) != 0) {
          out.Cell(x - area.x0, y - area.y0) = kDangerClosed;
        }
      }
    }
  }
  return true;
}

void ThreatMap::MarkScannedSquares(const std::vector<uint8_t>& coverage, ShortGrid& out,
                                   const Area& area, bool keepClosed, bool skipOpenWater) const {
  for (int x = area.left; x < area.right; ++x) {
    for (int y = area.top; y < area.bottom; ++y) {
      if (!Covers(coverage, x, y)) {
        continue;
      }
      int16_t& cell = out.Cell(x - area.x0, y - area.y0);
      if ((keepClosed && cell == kDangerClosed) ||
          (skipOpenWater && world::GetSquareSurface(x, y) == world::kSurfaceWater)) {
        continue;
      }
      cell = 0;
    }
  }
}

void ThreatMap::MarkObservedSquares(int i, int type, bool seen, ShortGrid& out,
                                    const Area& area) const {
  const world::TeamInfo& observer = world::teams[i];
  // A relation of 0 excuses an observer only on a computer team's map; on a local human's map each
  // other team in the game counts as hostile.
  if (observer.kind == world::kTeamNone || i == team_ ||
      (computer_ != 0 && world::Services<world::AiServices>().GetTeamRelation(team_, i) == 0)) {
    return;
  }
  // The types below are looked for with special coverage only while team i has not seen the unit;
  // afterwards the ordinary radar or scan map decides, as for other types.
  if (!seen) {
    switch (type) {
      case world::kApc:
      case world::kSubmarine:
      case world::kAlienSubmarine:
        MarkScannedSquares(observer.sonarMap, out, area, false, false);
        // Scan coverage finds these types everywhere except on water squares, which are left to
        // the sonar pass.
        MarkScannedSquares(observer.scanMap, out, area, false, true);
        return;
      case world::kInfiltrator:
      case world::kPsiSpawn:
        MarkScannedSquares(observer.agentMap, out, area, false, false);
        return;
      case world::kSpawn:
        // Agent coverage opens even closed squares, as it passes keepClosed as false; the scan
        // pass then opens only those that are not closed.
        MarkScannedSquares(observer.agentMap, out, area, false, false);
        MarkScannedSquares(observer.scanMap, out, area, true, false);
        return;
      default:
        break;
    }
  }
  MarkScannedSquares(IsTypeAir(type) ? observer.radarMap : observer.scanMap, out, area, false,
                     false);
}

// Weighs the enemy sum against the own strength after taking the armor off both, once per unit of
// weight. Enemy sum 60 with weight 3 against armor 4 blocks 12 and leaves 48; own strength 36
// leaves 24; the danger is 48 x 8 / 24 = 16.
void ThreatMap::CombineThreat(ShortGrid& out, const Area& area, const IntGrid& threat,
                              const ShortGrid& strength, int armor) const {
  for (int x = area.left; x < area.right; ++x) {
    for (int y = area.top; y < area.bottom; ++y) {
      int16_t& cell = out.Cell(x - area.x0, y - area.y0);
      const ThreatCell& enemy = threat.Cell(x, y);
      // Negative cells are unobserved or closed and have to stay so, however strong the threat
      // there.
      if (cell < 0 || enemy.sum <= 0) {
        continue;
      }
      const int64_t blocked = static_cast<int64_t>(armor) * enemy.weight;
      const int64_t attack = std::max<int64_t>(enemy.sum - blocked, 1);
      // The floor of 1 keeps the division valid where the team has no strength: an attack of 48
      // then gives 384. Integer division can also give 0, as for attack 1 against defence 20.
      const int64_t defence = std::max<int64_t>(strength.Cell(x, y) - blocked, 1);
      const int64_t danger = std::min<int64_t>(attack * 8 / defence, 32767);
      // The passes are not added up: the greater danger stays, so 16 after 9 leaves 16.
      cell = static_cast<int16_t>(std::max<int64_t>(cell, danger));
    }
  }
}

// All observers are marked before any threat is combined, because CombineThreat skips cells that
// are still negative.
void ThreatMap::FinishDanger(ShortGrid& out, const Area& area, int type, bool air, int armor,
                             const world::UNITINFO* unit) {
  for (int i = 0; i < world::kPlayerTeams; ++i) {
    const bool seen = unit != nullptr && (unit->spotted_by[i] != 0 || unit->visible_to[i] != 0);
    MarkObservedSquares(i, type, seen, out, area);
  }
  if (air) {
    // Each threat is set against the own weapons that can hit that attacker: anti-air strength for
    // air attackers, anti-surface strength for surface ones.
    CombineThreat(out, area, airVsAir, ownAntiAir, armor);
    CombineThreat(out, area, surfaceVsAir, ownAntiSurface, armor);
  } else {
    CombineThreat(out, area, airVsSurface, ownAntiAir, armor);
    CombineThreat(out, area, surfaceVsSurface, ownAntiSurface, armor);
  }
}

void ThreatMap::GetDangerRect(const world::UNITINFO& unit, ShortGrid& out, int x0, int y0, int x1,
                              int y1) {
  const Area area = ClipArea(x0, y0, x1, y1);
  if (StartDanger(out, area, unit.unit_type)) {
    FinishDanger(out, area, unit.unit_type, (unit.flags & world::kMobileAirUnit) != 0, unit.armor,
                 &unit);
  }
}

void ThreatMap::GetTypeDangerRect(int type, ShortGrid& out, int x0, int y0, int x1, int y1) {
  const Area area = ClipArea(x0, y0, x1, y1);
  if (StartDanger(out, area, type)) {
    const world::UnitValues* values = world::GetUnitValues(world::teams[team_], type);
    // The null unit makes every team count as not having seen it, so hidden types are judged by
    // the special coverage. Missing values count as armor 0.
    FinishDanger(out, area, type, IsTypeAir(type), values != nullptr ? values->armor : 0, nullptr);
  }
}

// Asks for a 1 x 1 rectangle, so a square off the map answers -32000. The early return is needed
// because an inactive map would otherwise give that value too, instead of 0.
int16_t ThreatMap::GetSquareDanger(const world::UNITINFO& unit, uint32_t square) {
  if (!IsActive()) {
    return 0;
  }
  const world::Point at = world::UnpackSquare(square);
  ShortGrid answer;
  GetDangerRect(unit, answer, at.x, at.y, at.x + 1, at.y + 1);
  return answer.Cell(0, 0);
}

// Reads the weapon count alone, so neither observation by a hostile team nor armor plays a part,
// unlike in the danger answers.
bool ThreatMap::IsSquareCovered(const world::UNITINFO& unit, uint32_t square) const {
  const world::Point at = world::UnpackSquare(square);
  const ShortGrid& count =
      (unit.flags & world::kMobileAirUnit) != 0 ? enemyAirWeapons : enemySurfaceWeapons;
  return IsActive() && count.Contains(at.x, at.y) && count.Cell(at.x, at.y) != 0;
}

ThreatMap::Area ThreatMap::ClipArea(int x0, int y0, int x1, int y1) const {
  // The threat grids have the map's size from Init; a rectangle reads no further than both.
  const int width = std::min<int>(world::worldMap.mapWidth, airVsAir.Width());
  const int height = std::min<int>(world::worldMap.mapHeight, airVsAir.Height());
  Area area{
      x0, y0, x1, y1, std::max(x0, 0), std::max(y0, 0), std::min(x1, width), std::min(y1, height)};
  // A rectangle wholly off the map would end before it starts: x0 = 120 and x1 = 130 on a map 112
  // wide give left 120 and right 112. Raising right to 120 leaves the loops nothing to visit.
  area.right = std::max(area.right, area.left);
  area.bottom = std::max(area.bottom, area.top);
  return area;
}

// The maps are built on the first call and stay inactive until Init is called for a team played
// here.
std::array<ThreatMap, world::kPlayerTeams>& ThreatMaps() {
  static std::array<ThreatMap, world::kPlayerTeams> maps;
  return maps;
}

}  // namespace game

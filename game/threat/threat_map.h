// Each local-human or computer team's threat map: per square, the weapon coverage of the units it
// has to fear and the defensive coverage of its own, kept current footprint by footprint as the
// units' threat records change; and the danger a square or rectangle holds for a unit.
//
// Danger values: -32000 no hostile team observes the square (a unit there stays unseen);
// -16000 the square is closed to the unit; 0 observed but out of enemy reach; above 0 the
// danger. Callers compare against small thresholds, so every negative value counts as safe.
#pragma once

#include <array>
#include <cstdint>

#include "game/threat/threat_grids.h"
#include "world/team_info.h"
#include "world/unit_threat_record.h"

namespace world {
class UNITINFO;
}  // namespace world

namespace game {

constexpr int16_t kDangerUnobserved = -32000;
constexpr int16_t kDangerClosed = -16000;

class ThreatMap {
 public:
  // Sets the map up for a team played here (a local human or the computer) at the current map
  // size, cleared; any other team's map becomes inactive. Either way the footprints the units
  // recorded for the team are forgotten, as the grids no longer hold them.
  void Init(int team);
  // Inactive, the grids freed and the units' footprints for the team forgotten.
  void Free();
  bool IsActive() const { return team_ >= 0; }
  int Team() const { return team_; }

  // Adds (add) or removes a unit's footprint: the team's own units' defensive strength, other
  // units' threat by attacker kind and target class, and how many enemy weapons reach each
  // square. On an inactive map only the footprint's valid byte is cleared.
  void ApplyFootprint(int type, int unitTeam, world::ThreatFootprint& footprint, bool add);

  // The danger of the packed square for the unit; 0 on an inactive map.
  int16_t GetSquareDanger(const world::UNITINFO& unit, uint32_t square);
  // Fills `out`, sized (x1 - x0) x (y1 - y0) (empty when either is 0 or less), with the danger of
  // every square x0 <= x < x1, y0 <= y < y1 for the unit (cell [x - x0][y - y0]). Squares off the
  // map, and every square on an inactive map, stay -32000.
  void GetDangerRect(const world::UNITINFO& unit, ShortGrid& out, int x0, int y0, int x1, int y1);
  // The same for a unit of the type that no enemy has seen yet, with the armor of the team's
  // current values for the type.
  void GetTypeDangerRect(int type, ShortGrid& out, int x0, int y0, int x1, int y1);
  // Whether enemy weapons reach the square: anti-air weapons for a flying unit, else
  // anti-surface ones.
  bool IsSquareCovered(const world::UNITINFO& unit, uint32_t square) const;

  // The grids, for the queries and for tests.
  IntGrid airVsAir;
  IntGrid airVsSurface;
  IntGrid surfaceVsAir;
  IntGrid surfaceVsSurface;
  ShortGrid ownAntiAir;
  ShortGrid ownAntiSurface;
  ShortGrid enemySurfaceWeapons;
  ShortGrid enemyAirWeapons;

 private:
  // The rectangle's squares on the map, as a clip of (x0, y0) .. (x1, y1).
  struct Area {
    int x0, y0, x1, y1;            // the rectangle asked for
    int left, top, right, bottom;  // its part on the map, right and bottom outside
  };
  Area ClipArea(int x0, int y0, int x1, int y1) const;
  // Resizes and fills the answer; false when nothing more is to be done.
  bool StartDanger(ShortGrid& out, const Area& area, int type);
  // Team i's coverage marks the squares it observes for a unit of the type (seen: an enemy has
  // seen the unit) with 0.
  void MarkObservedSquares(int i, int type, bool seen, ShortGrid& out, const Area& area) const;
  void MarkScannedSquares(const std::vector<uint8_t>& coverage, ShortGrid& out, const Area& area,
                          bool keepClosed, bool skipOpenWater) const;
  // Raises each observed cell to the danger from the threat and strength grids for armor `armor`.
  void CombineThreat(ShortGrid& out, const Area& area, const IntGrid& threat,
                     const ShortGrid& strength, int armor) const;
  void FinishDanger(ShortGrid& out, const Area& area, int type, bool air, int armor,
                    const world::UNITINFO* unit);
  // Forgets every unit's recorded footprint for the team.
  void ForgetFootprints() const;

  int16_t team_ = -1;
  uint8_t computer_ = 0;
};

// The six teams' threat maps.
std::array<ThreatMap, world::kPlayerTeams>& ThreatMaps();

}  // namespace game

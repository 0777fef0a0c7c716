// Where the computer player's base planner puts a new building: a map-sized grid that says, square
// by square, how good a top-left corner for the building would be, built in passes (mine sites or
// the bands around the planner's buildings, hazards, terrain, the groups the buildings form), and
// the best corner that passes the fit test.
//
// Grid values: 0 next to a building of the planner (best); 1 in line with one, a few squares off;
// 2 water that would otherwise be 0; 3 water that would otherwise be 1, or coast; 4 chosen by no
// rule (one square off a building, too); 5 kept free (a producer's last exit, or a group that
// would grow too large); 6 reserved (near the base for mines, own mines or rubble that cannot be
// cleared, bridges); 7 threatened; 8 a surface the building cannot use; 9 a building or a held
// site; 11 and more a labelled group of 9-squares. Only values below 4 are candidates; a
// footprint may cover values up to 4.
#pragma once

#include <cstdint>
#include <vector>

#include "core/smart_object.h"
#include "game/grid/flood_fill.h"
#include "game/threat/threat_grids.h"
#include "world/point.h"

namespace ai {

// A creation task of the planner as the site search sees it.
struct SiteTask {
  int type = 0;
  world::Point site;  // top-left square
  bool holdsSite = false;
  bool underConstruction = false;
};

// What the base planner brings to a search: its team and home, whether it is short of material,
// its buildings (units) and its creation tasks.
struct SitePlanner {
  int team = 0;
  world::Point home;
  bool shortOfMaterials = false;
  std::vector<core::SmartPointer> buildings;
  std::vector<SiteTask> tasks;
};

// Labels a four-way group of 9-squares of the site grid over the whole map.
class SiteMarker : public game::QORFloodFill {
 public:
  SiteMarker(game::ShortGrid& grid, int16_t label);

 protected:
  int SpanStart(int x, int y, int limit) override;
  int SpanEnd(int x, int y, int limit) override;
  int SkipBlocked(int x, int y, int limit) override;
  void MarkSpan(int x, int y0, int y1) override;

 private:
  game::ShortGrid& grid_;
  int16_t label_;
};

class BuildingSiteGrid {
 public:
  // A grid of 4 for a building of `type` asked for at `priority`; `excluded` is the task asking
  // for the site (it does not block itself), null for none.
  BuildingSiteGrid(SitePlanner& planner, int type, const SiteTask* excluded, int priority);

  // The passes in order, then the choice: true with `out` the chosen top-left square. Unstarted
  // bridge tasks on the chosen footprint leave the planner's tasks.
  bool FindBuildingSite(world::Point& out);

  // The passes, for tests to run one by one.
  void MarkMineSites();
  void MarkBuildingBands(int band);
  void MarkSiteHazards();
  void MarkSiteTerrain();
  void LabelBuildingGroups();
  bool ChooseSite(world::Point& out);

  int SiteScore(int x, int y) const;
  bool SiteFits(int x, int y) const;
  // A deposit square in the rectangle (inclusive, kept one square inside the map's edge) that a
  // mine's 2 x 2 site of free squares could still cover.
  bool KeepsDepositRoom(int left, int top, int right, int bottom) const;

  game::ShortGrid grid;

 private:
  bool IsMine() const;
  int16_t Value(int x, int y) const { return grid.Cell(x, y); }
  // Sets every square of the rectangle (inclusive, clamped to the map) to `value`.
  void Fill(int left, int top, int right, int bottom, int16_t value);
  // A producer's last free exit (or its last two, in line, for a 2 x 2 building) is kept free.
  void ProtectExits(int x, int y, int size);
  // The deposits of the mine's kind on the 2 x 2 site, and the raw material there.
  void CountSite(int x, int y, int16_t& kind, int16_t& raw) const;
  void LimitComplexSize(const game::QORFloodFill& group, int16_t label);

  SitePlanner& planner_;
  int type_;
  const SiteTask* excluded_;
  int priority_;
  int size_;
  int width_;
  int height_;
  // How far the largest group reaches beyond a footprint at each square, kept over all groups.
  std::vector<int8_t> reachLeft_, reachRight_, reachUp_, reachDown_;
};

}  // namespace ai

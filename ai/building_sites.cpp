// The building-site grid of the base planner.
#include "ai/building_sites.h"

#include <algorithm>
#include <cassert>

#include "ai/team_unit_counts.h"
#include "game/paths/path_search.h"
#include "game/threat/threat_map.h"
#include "world/deposits.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace ai {
namespace {

using world::UNITINFO;

// Rates the squares of the map as top-left corners for a new building and picks the best one that
// fits. FindBuildingSite runs passes that share one grid, later ones writing over what earlier
// ones left: deposits or bands, then hazards, then terrain, then group labels. ChooseSite scores
// the remaining candidates with SiteScore and tests them with SiteFits. The values form a scale
// that the code compares by size: below 4 a square may be chosen, up to 4 it may be covered, below
// 7 it still counts as a way out. Renumbering them therefore changes the rules.
constexpr int16_t kNextTo = 0;
constexpr int16_t kInLine = 1;
constexpr int16_t kWaterNextTo = 2;
constexpr int16_t kWaterInLine = 3;
constexpr int16_t kUnchosen = 4;
constexpr int16_t kKeptFree = 5;
constexpr int16_t kReserved = 6;
constexpr int16_t kThreatened = 7;
constexpr int16_t kUnusableSurface = 8;
constexpr int16_t kTaken = 9;
// A labelled square must no longer equal kTaken, or the fill would take it again; SiteFits also
// relies on labels being 10 or more.
constexpr int16_t kFirstLabel = 11;
// One below the largest int16_t, so the ++label after the last group gives 32767 and does not
// overflow.
constexpr int16_t kLastLabel = 32766;

// A group a building may join grows no wider or taller than this.
constexpr int kLargestComplex = 6;
constexpr int kMineNeighbourhood = 10;
constexpr int kShipyardBand = 10;
constexpr int kBand = 4;
constexpr int kWaterBand = 10;
// Producers asked for at a priority above this take no water the rules left open.
constexpr int kUrgentPriority = 3840;

constexpr int kGoldMine = 20;
constexpr int kAlienGoldMine = 69;
constexpr int kAlienBulldozer = 89;

bool IsMineType(int type) {
  return type == kGoldMine || type == world::kMiningStation || type == world::kMaterialHarvester ||
         type == kAlienGoldMine;
}

// Platforms and bridges are no buildings the bands or groups grow from.
bool IsPlatformOrBridge(int type) {
  return type == world::kWaterPlatform || type == world::kPlatform || world::IsBridgeType(type);
}

bool IsProducer(int type) {
  return type == world::kDepot || type == world::kDock || type == world::kShipyard ||
         type == world::kLightUnitsPlant || type == world::kHeavyUnitsPlant;
}

// A type outside the unit table counts as one square.
int SizeOf(int type) {
  return world::IsUnitType(type) && (world::UnitTypes[type].flags & world::kBuilding) != 0 ? 2 : 1;
}

int SizeOf(const UNITINFO& unit) { return (unit.flags & world::kBuilding) != 0 ? 2 : 1; }

// The handle must hold a unit: the pointer is dereferenced without a null test and the cast does
// not check the object's type.
const UNITINFO& UnitOf(const core::SmartPointer& held) {
  return *static_cast<const UNITINFO*>(held.Get());
}

}  // namespace

SiteMarker::SiteMarker(game::ShortGrid& grid, int16_t label)
    : QORFloodFill(0, 0, grid.Columns(), grid.Rows(), false), grid_(grid), label_(label) {
  assert(label >= kFirstLabel && "a label must never be fillable");
}

// Walks up while the square above is a 9 and returns the first row of that run; the square at y
// itself is not tested.
int SiteMarker::SpanStart(int x, int y, int limit) {
  while (y > limit && grid_.Cell(x, y - 1) == kTaken) --y;
  return y;
}

// Returns the row after the last 9, so spans are half-open as MarkSpan takes them: 9s in rows 3 to
// 5 give 6. If y itself holds no 9, the result is y.
int SiteMarker::SpanEnd(int x, int y, int limit) {
  while (y < limit && grid_.Cell(x, y) == kTaken) ++y;
  return y;
}

// Returns limit when no further 9 lies before it.
int SiteMarker::SkipBlocked(int x, int y, int limit) {
  while (y < limit && grid_.Cell(x, y) != kTaken) ++y;
  return y;
}

// Writing the label also takes the squares out of the three tests above and out of the scan in
// LabelBuildingGroups, so no group is labelled twice.
void SiteMarker::MarkSpan(int x, int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    grid_.Cell(x, y) = label_;
  }
}

// Keeps a reference to the planner and the pointer to the excluded task, so both must outlive the
// search. The map's size is read once, here.
BuildingSiteGrid::BuildingSiteGrid(SitePlanner& planner, int type, const SiteTask* excluded,
                                   int priority)
    : planner_(planner),
      type_(type),
      excluded_(excluded),
      priority_(priority),
      size_(SizeOf(type)),
      width_(world::worldMap.mapWidth),
      height_(world::worldMap.mapHeight) {
  grid.Resize(width_, height_);
  grid.Fill(kUnchosen);
}

bool BuildingSiteGrid::IsMine() const { return IsMineType(type_); }

void BuildingSiteGrid::Fill(int left, int top, int right, int bottom, int16_t value) {
  // A rectangle wholly off the map ends up with its start past its end after the clamping, and
  // nothing is written.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_ - 1);
  bottom = std::min(bottom, height_ - 1);
  for (int x = left; x <= right; ++x) {
    for (int y = top; y <= bottom; ++y) {
      grid.Cell(x, y) = value;
    }
  }
}

bool BuildingSiteGrid::FindBuildingSite(world::Point& out) {
  if (IsMine()) {
    MarkMineSites();
  } else {
    MarkBuildingBands(type_ == world::kShipyard ? kShipyardBand : kBand);
  }
  // Hazards and terrain both write 9s, for standing units and for held sites, so the labelling has
  // to follow both. Terrain follows the bands because it turns their 0 and 1 into the water
  // values.
  MarkSiteHazards();
  MarkSiteTerrain();
  LabelBuildingGroups();
  return ChooseSite(out);
}

void BuildingSiteGrid::MarkMineSites() {
  for (const core::SmartPointer& held : planner_.buildings) {
    const UNITINFO& building = UnitOf(held);
    if (IsPlatformOrBridge(building.unit_type)) {
      continue;
    }
    const int last = SizeOf(building) - 1;
    Fill(building.grid_x - kMineNeighbourhood, building.grid_y - kMineNeighbourhood,
         building.grid_x + last + kMineNeighbourhood, building.grid_y + last + kMineNeighbourhood,
         kReserved);
  }
  const bool raw = type_ == world::kMiningStation || type_ == world::kMaterialHarvester;
  const int32_t kind = raw ? world::kDepositMaterial : world::kDepositGold;
  for (size_t i = 1; i < world::deposits.size(); ++i) {
    const world::MineralInfo& deposit = world::deposits[i];
    if (deposit.kind != kind || !grid.Contains(deposit.x, deposit.y) ||
        !world::IsSquareSurveyed(planner_.team, deposit.x, deposit.y)) {
      continue;
    }
    // The first loop's reserved ground is what marks a deposit as near the base, so it has to be
    // laid before the deposits are read.
    const bool nearBase = Value(deposit.x, deposit.y) != kUnchosen;
    if (!nearBase && !raw) {
      continue;  // gold only near the base
    }
    // These are the four corners whose 2 x 2 footprint covers the deposit: one at (20, 15) marks
    // columns 19 to 20 and rows 14 to 15.
    Fill(deposit.x - 1, deposit.y - 1, deposit.x, deposit.y, nearBase ? kNextTo : kInLine);
  }
}

// Values are top-left corners of the new building, so each rectangle reaches further left and up
// by its size less one. For a 2 x 2 building beside one at (20, 20) with band 4, the row band runs
// over columns 15 to 25, which leaves at most three free squares between the two on either side.
// The three steps run as separate loops over the buildings, so that one building's band cannot
// cover another's cleared margin, nor a margin another's touching squares.
void BuildingSiteGrid::MarkBuildingBands(int band) {
  const int e = size_;
  std::vector<const UNITINFO*> buildings;
  for (const core::SmartPointer& held : planner_.buildings) {
    if (!IsPlatformOrBridge(UnitOf(held).unit_type)) {
      buildings.push_back(&UnitOf(held));
    }
  }
  for (const UNITINFO* building : buildings) {
    const int x = building->grid_x;
    const int y = building->grid_y;
    const int last = SizeOf(*building) - 1;
    const int width = world::GetSquareSurface(x, y) == world::kSurfaceWater ? kWaterBand : band;
    Fill(x - (width + e - 1), y, x + last + width, y + last, kInLine);
    Fill(x, y - (width + e - 1), x + last, y + last + width, kInLine);
  }
  // Clears the margin round each building, so a one-square gap is not preferred. In the example
  // above columns 17 to 23 go back to 4, leaving 15, 16, 24 and 25 in line.
  for (const UNITINFO* building : buildings) {
    const int last = SizeOf(*building) - 1;
    Fill(building->grid_x - (e + 1), building->grid_y - (e + 1), building->grid_x + last + 2,
         building->grid_y + last + 2, kUnchosen);
  }
  // Top-left squares where the new building touches a side of one of them.
  auto nextTo = [this, e](int x, int y, int last) {
    // Two overlapping rectangles form a plus without its corner squares, so contact at a corner
    // alone does not count. For 2 x 2 buildings and one at (20, 20), (18, 19) is marked but (18,
    // 18) is not.
    Fill(x - e, y - (e - 1), x + last + 1, y + last, kNextTo);
    Fill(x - (e - 1), y - e, x + last, y + last + 1, kNextTo);
  };
  for (const UNITINFO* building : buildings) {
    nextTo(building->grid_x, building->grid_y, SizeOf(*building) - 1);
  }
  // Sites under construction offer touching squares but no bands.
  for (const SiteTask& task : planner_.tasks) {
    if (task.underConstruction) {
      nextTo(task.site.x, task.site.y, SizeOf(task.type) - 1);
    }
  }
}

void BuildingSiteGrid::MarkSiteHazards() {
  // The threat maps are indexed by team, so a team outside the player range skips this step.
  if (planner_.team >= 0 && planner_.team < world::kPlayerTeams) {
    game::ShortGrid danger;
    game::ThreatMaps()[planner_.team].GetTypeDangerRect(world::kEngineer, danger, 0, 0, width_,
                                                        height_);
    for (int x = 0; x < std::min<int>(width_, danger.Columns()); ++x) {
      for (int y = 0; y < std::min<int>(height_, danger.Rows()); ++y) {
        if (danger.Cell(x, y) > 0) {
          grid.Cell(x, y) = kThreatened;
        }
      }
    }
  }
  // Mines and rubble block a site just while the team has no unit of the type that clears them;
  // otherwise their squares keep their value.
  const TeamUnitCounts& counts = TheTeamUnitCounts();
  const int team = planner_.team;
  const bool clearsLand = counts.Has(team, world::kMinelayer);
  const bool clearsSea = counts.Has(team, world::kSeaMinelayer);
  const bool clearsRubble =
      counts.Has(team, world::kBulldozer) || counts.Has(team, kAlienBulldozer);
  auto cover = [this](const UNITINFO& unit, int16_t value) {
    const int last = SizeOf(unit) - 1;
    Fill(unit.grid_x, unit.grid_y, unit.grid_x + last, unit.grid_y + last, value);
  };
  for (core::ListNode* node = world::GroundCoverUnits.Head(); node != nullptr;
       node = node->Next()) {
    const UNITINFO& unit = *world::ListUnit(node);
    const bool ownMine =
        unit.team == planner_.team && ((unit.unit_type == world::kLandMine && !clearsLand) ||
                                       (unit.unit_type == world::kSeaMine && !clearsSea));
    const bool rubble =
        (unit.unit_type == world::kLargeRubble || unit.unit_type == world::kSmallRubble) &&
        !clearsRubble;
    if (ownMine || rubble) {
      cover(unit, kReserved);
    }
  }
  // Runs last so that the team's own units are 9 even on threatened ground; the grouping and the
  // fit test depend on finding them.
  for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *world::ListUnit(node);
    if (unit.team == planner_.team) {
      cover(unit, kTaken);
    }
  }
}

// Collects the squares along the four sides that are still below kThreatened. A size of at most 2
// gives at most eight of them, which is what the array holds.
void BuildingSiteGrid::ProtectExits(int x, int y, int size) {
  int exits[8][2];
  int count = 0;
  auto consider = [&](int sx, int sy) {
    if (grid.Contains(sx, sy) && Value(sx, sy) < kThreatened) {
      exits[count][0] = sx;
      exits[count][1] = sy;
      ++count;
    }
  };
  for (int i = 0; i < size; ++i) {
    consider(x + i, y - 1);
    consider(x + size, y + i);
    consider(x + i, y + size);
    consider(x - 1, y + i);
  }
  // Two exits that share a column or row could both be lost to a single 2 x 2 building, as (10, 9)
  // and (11, 9) above a producer at (10, 10). A one-square building can take just one of them, so
  // then two exits are left alone.
  const bool inLine = count == 2 && (exits[0][0] == exits[1][0] || exits[0][1] == exits[1][1]);
  if (count == 1 || (inLine && size_ == 2)) {
    for (int i = 0; i < count; ++i) {
      // At 5 the square can be neither a corner nor part of a footprint, since SiteFits refuses
      // values above 4.
      grid.Cell(exits[i][0], exits[i][1]) = kKeptFree;
    }
  }
}

void BuildingSiteGrid::MarkSiteTerrain() {
  for (const SiteTask& task : planner_.tasks) {
    // The task asking for the site is passed over, or its own held site would block it. Platform
    // tasks claim nothing, as buildings may go on top of them.
    if (&task == excluded_ || task.type == world::kWaterPlatform || task.type == world::kPlatform) {
      continue;
    }
    if (world::IsBridgeType(task.type)) {
      if (task.underConstruction) {
        Fill(task.site.x, task.site.y, task.site.x, task.site.y, kReserved);
      }
    } else if (task.holdsSite) {
      const int last = SizeOf(task.type) - 1;
      Fill(task.site.x, task.site.y, task.site.x + last, task.site.y + last, kTaken);
    }
  }
  // The mask must equal water exactly; a type that may also stand on another surface is not
  // water-only.
  const bool waterOnly =
      world::IsUnitType(type_) && world::UnitTypes[type_].terrainMask == world::kSurfaceWater;
  const bool urgentProducer = (type_ == world::kDepot || type_ == world::kLightUnitsPlant ||
                               type_ == world::kHeavyUnitsPlant) &&
                              priority_ > kUrgentPriority;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      int16_t& value = grid.Cell(x, y);
      switch (world::GetSquareSurface(x, y)) {
        case world::kSurfaceLand:
          if (waterOnly) value = kUnusableSurface;
          break;
        case world::kSurfaceAirOnly:
        case world::kSurfaceRough:
        case world::kSurfaceWalkersOnly:
          value = kUnusableSurface;
          break;
        case world::kSurfaceWater:
          if (value == kNextTo) {
            value = kWaterNextTo;
          } else if (value == kInLine) {
            // Water outside the bands becomes 9 here, so it blocks footprints and is grouped like
            // a building.
            value = kWaterInLine;
          } else if (urgentProducer) {
            value = kTaken;
          }
          break;
        case world::kSurfaceCoast:
          if (waterOnly) {
            value = kUnusableSurface;
          } else if (value < kUnchosen) {
            value = kWaterInLine;
          }
          break;
        default:
          break;
      }
    }
  }
  // Comes after the surface loop, because it undoes the water marking where a platform lies: 2
  // goes back to 0 and 3 to 1. A water-only building cannot use a platform, so for it the square
  // is taken.
  for (const core::SmartPointer& held : planner_.buildings) {
    const UNITINFO& building = UnitOf(held);
    int16_t& value = grid.Cell(building.grid_x, building.grid_y);
    if (building.unit_type == world::kWaterPlatform || building.unit_type == world::kPlatform) {
      if (waterOnly) {
        value = kTaken;
      } else if (value == kWaterNextTo || value == kWaterInLine) {
        value = static_cast<int16_t>(value - kWaterNextTo);
      }
    } else if (world::IsBridgeType(building.unit_type)) {
      value = kReserved;
    }
  }
  // Exits are counted once surfaces and held sites are marked; earlier, an unusable or claimed
  // square would pass for a way out.
  for (core::ListNode* node = world::StationaryUnits.Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& unit = *world::ListUnit(node);
    if (unit.team == planner_.team && IsProducer(unit.unit_type)) {
      ProtectExits(unit.grid_x, unit.grid_y, SizeOf(unit));
    }
  }
  for (const SiteTask& task : planner_.tasks) {
    if (&task != excluded_ && task.holdsSite && !IsPlatformOrBridge(task.type)) {
      ProtectExits(task.site.x, task.site.y, SizeOf(task.type));
    }
  }
}

// Examines the touching corners round one freshly labelled group and withdraws those where the new
// building would make the joined group too large. It reads the fill's bounds, so it must run after
// marker.Fill. The filled right and bottom are exclusive and are made inclusive here.
void BuildingSiteGrid::LimitComplexSize(const game::QORFloodFill& group, int16_t label) {
  const int e = size_;
  const int left = group.filledLeft;
  const int top = group.filledTop;
  const int right = group.filledRight - 1;  // inclusive
  const int bottom = group.filledBottom - 1;
  for (int x = std::max(left - e, 0); x <= std::min(right + 1, width_ - 1); ++x) {
    for (int y = std::max(top - e, 0); y <= std::min(bottom + 1, height_ - 1); ++y) {
      if (Value(x, y) != kNextTo) {
        continue;
      }
      bool touches = false;
      // Looks over the footprint and the ring round it, corners included, since the bounding
      // rectangle alone does not prove contact with an irregular group.
      for (int gx = std::max(x - 1, 0); gx <= std::min(x + e, width_ - 1) && !touches; ++gx) {
        for (int gy = std::max(y - 1, 0); gy <= std::min(y + e, height_ - 1) && !touches; ++gy) {
          touches = Value(gx, gy) == label;
        }
      }
      if (!touches) {
        continue;
      }
      const size_t i = static_cast<size_t>(x) * height_ + y;
      // Keeps the largest reach seen so far, limited to 0 to 100 so that it fits an int8_t. A
      // negative reach means the group ends before the footprint does and counts as 0.
      auto keep = [](std::vector<int8_t>& reach, size_t at, int value) {
        reach[at] = static_cast<int8_t>(std::max<int>(reach[at], std::clamp(value, 0, 100)));
      };
      keep(reachLeft_, i, x - left);
      keep(reachRight_, i, right - (x + e - 1));
      keep(reachUp_, i, y - top);
      keep(reachDown_, i, bottom - (y + e - 1));
      // For a 2 x 2 building at column 15 beside a group in columns 10 to 14, the width is 5 + 2 +
      // 0 = 7, so the corner is withdrawn. As reaches are kept over groups, a corner at 12 between
      // columns 10 to 11 and 14 to 16 gives 2 + 2 + 3 = 7 and goes too, though either group alone
      // would allow it.
      if (reachLeft_[i] + e + reachRight_[i] > kLargestComplex ||
          reachUp_[i] + e + reachDown_[i] > kLargestComplex) {
        grid.Cell(x, y) = kKeptFree;
      }
    }
  }
}

void BuildingSiteGrid::LabelBuildingGroups() {
  const size_t squares = static_cast<size_t>(width_) * height_;
  // Starts the reaches afresh, so a repeated run does not inherit those of an earlier one.
  for (std::vector<int8_t>* reach : {&reachLeft_, &reachRight_, &reachUp_, &reachDown_}) {
    reach->assign(squares, 0);
  }
  int16_t label = kFirstLabel;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      if (Value(x, y) != kTaken) {
        continue;
      }
      // Out of labels: the remaining groups stay 9 and still block footprints, but get no size
      // limit.
      if (label > kLastLabel) {
        return;
      }
      SiteMarker marker(grid, label);
      marker.Fill(x, y);
      LimitComplexSize(marker, label);
      ++label;
    }
  }
}

void BuildingSiteGrid::CountSite(int x, int y, int16_t& kind, int16_t& raw) const {
  int16_t material = 0;
  int16_t gold = 0;
  world::CountDepositsAtSite(static_cast<int16_t>(x), static_cast<int16_t>(y), material, gold, 0,
                             planner_.team);
  const bool rawMine = type_ == world::kMiningStation || type_ == world::kMaterialHarvester;
  kind = rawMine ? material : gold;
  raw = material;
}

// Higher is better, and most scores away from the home square are negative. The result ranks
// candidates and does not say whether a building fits.
int BuildingSiteGrid::SiteScore(int x, int y) const {
  const int16_t value = Value(x, y);
  const int distance = game::PathDistance(x - planner_.home.x, y - planner_.home.y);
  if (IsMine()) {
    int16_t kind = 0;
    int16_t raw = 0;
    CountSite(x, y, kind, raw);
    // When material is short it outweighs the mine's own kind: 5 gold with 8 material scores 5 +
    // 80 = 85.
    int score = kind + (planner_.shortOfMaterials ? 10 * raw : 0);
    if (value == kWaterNextTo || value == kWaterInLine) {
      score -= 50;
    }
    if (value == kInLine || value == kWaterInLine) {
      // Distance counts just for deposits off the base: 12 material at distance 20 scores 12 - 100
      // - 100 = -188 when material is not short.
      score -= 100 + 5 * distance;
    }
    return score;
  }
  // The grid value comes first and distance decides within it: value 0 at distance 30 scores -30
  // and beats value 1 at distance 5, which scores -1005.
  return -distance - 1000 * value;
}

bool BuildingSiteGrid::KeepsDepositRoom(int left, int top, int right, int bottom) const {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, width_ - 2);
  bottom = std::min(bottom, height_ - 2);
  auto free = [this](int x, int y) { return Value(x, y) <= kUnchosen; };
  for (int x = left; x <= right; ++x) {
    for (int y = top; y <= bottom; ++y) {
      if (!free(x, y) || world::DepositAt(x, y) == nullptr) {
        continue;
      }
      // Tries the four 2 x 2 sites that contain the deposit square. The limits on bx and by match
      // the edge rule of SiteFits, which wants a full ring inside the map.
      for (int bx = x - 1; bx <= x; ++bx) {
        for (int by = y - 1; by <= y; ++by) {
          const bool inside = bx >= 1 && by >= 1 && bx + 1 <= width_ - 2 && by + 1 <= height_ - 2;
          if (inside && free(bx, by) && free(bx + 1, by) && free(bx, by + 1) &&
              free(bx + 1, by + 1)) {
            return true;
          }
        }
      }
    }
  }
  return false;
}

bool BuildingSiteGrid::SiteFits(int x, int y) const {
  const int e = size_;
  const bool mine = IsMine();
  if (mine) {
    int16_t kind = 0;
    int16_t raw = 0;
    CountSite(x, y, kind, raw);
    if (kind <= 0) {
      return false;
    }
  }
  // Must come before the loops below, which read the grid over the whole footprint.
  if (x < 0 || y < 0 || x + e > width_ || y + e > height_) {
    return false;
  }
  for (int fx = x; fx < x + e; ++fx) {
    for (int fy = y; fy < y + e; ++fy) {
      if (Value(fx, fy) > kUnchosen) {
        return false;
      }
    }
  }
  // The ring must lie on the map, so a building is not put against the map's edge.
  if (x - 1 < 0 || y - 1 < 0 || x + e >= width_ || y + e >= height_) {
    return false;
  }
  // The ring round the footprint, clockwise from its top-left corner.
  std::vector<int16_t> ring;
  for (int rx = x - 1; rx <= x + e; ++rx) ring.push_back(Value(rx, y - 1));
  for (int ry = y; ry <= y + e; ++ry) ring.push_back(Value(x + e, ry));
  for (int rx = x + e - 1; rx >= x - 1; --rx) ring.push_back(Value(rx, y + e));
  for (int ry = y + e - 1; ry >= y; --ry) ring.push_back(Value(x - 1, ry));
  if (!mine && std::find(ring.begin(), ring.end(), kUnusableSurface) != ring.end()) {
    return false;
  }
  // Collapses runs of equal neighbours, so each stretch of contact with a group becomes one entry.
  // The ring is closed, so a stretch that runs over the starting corner shows at both ends and is
  // joined by dropping the last entry.
  ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
  if (ring.size() > 1 && ring.back() == ring.front()) {
    ring.pop_back();
  }
  for (size_t i = 0; i < ring.size(); ++i) {
    // A ring of 4 4 11 11 4 4 4 11 4 4 4 4 shrinks to 4 11 4 11. Group 11 appears twice, with a
    // gap between that the building would close off, so the site is refused.
    if (ring[i] >= 10 && std::find(ring.begin() + static_cast<std::ptrdiff_t>(i) + 1, ring.end(),
                                   ring[i]) != ring.end()) {
      return false;  // the same group touched at two places
    }
  }
  bool open = false;
  for (int i = 0; i < e && !open; ++i) {
    // One square along a side, not at a corner, has to be below 7 to leave the new building a way
    // out.
    open = Value(x + i, y - 1) < kThreatened || Value(x + e, y + i) < kThreatened ||
           Value(x + i, y + e) < kThreatened || Value(x - 1, y + i) < kThreatened;
  }
  if (!open) {
    return false;
  }
  // Other buildings stay off ground, ring included, where a mine could still cover a deposit.
  return mine || !KeepsDepositRoom(x - 1, y - 1, x + e, y + e);
}

bool BuildingSiteGrid::ChooseSite(world::Point& out) {
  bool chosen = false;
  int best = 0;
  for (int x = 0; x < width_; ++x) {
    for (int y = 0; y < height_; ++y) {
      if (Value(x, y) >= kUnchosen) {
        continue;
      }
      const int score = SiteScore(x, y);
      // The costly fit test runs just for a square that would win. Scores can be negative, so best
      // means nothing until chosen is set. On a tie the first square stands, by column and then by
      // row.
      if ((!chosen || score > best) && SiteFits(x, y)) {
        chosen = true;
        best = score;
        out = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
    }
  }
  if (chosen) {
    const int e = size_;
    // Erasing shifts the later tasks, so a pointer into planner_.tasks, the excluded one included,
    // may refer to another task or none afterwards.
    std::erase_if(planner_.tasks, [&out, e](const SiteTask& task) {
      return task.type == world::kBridge && !task.underConstruction && task.site.x >= out.x &&
             task.site.x < out.x + e && task.site.y >= out.y && task.site.y < out.y + e;
    });
  }
  return chosen;
}

}  // namespace ai

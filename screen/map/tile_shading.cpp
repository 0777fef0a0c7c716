// Tile shading: the records, their shades from what the viewing team sees, and the edge patterns
// between lit and dark squares.
#include "screen/map/tile_shading.h"

#include <algorithm>
#include <array>
#include <vector>

#include "screen/color_tables.h"
#include "screen/map/range_map.h"
#include "screen/map/terrain_redraw.h"
#include "world/deposits.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Picks for each map square the colour table its tile is drawn through and the edge pattern where
// lit and dark squares meet. ComputeTileShade derives the shade from the viewing team's scan map,
// the surveyed squares and the range map; ComputeTileEdges then compares neighbouring shades, so
// it must run after them. Rebuilding and range changes therefore go in a fixed order: range map,
// shades, edges, redraw. All of it works on one shared set of records, which has the same size as
// the range map.
constexpr int kFull = 0;
constexpr int k65 = 1;
constexpr int k45 = 2;

struct ShadingState {
  std::vector<TileShade> records;  // x + width * y
  int width = 0;
  int height = 0;
  bool rangeShading = false;
};

ShadingState& State() {
  static ShadingState state;
  return state;
}

const uint16_t* Table(int level, bool redOnly) {
  const ShadedColorTables& tables = GetShadedColorTables();
  return (redOnly ? tables.redOnly : tables.full)[level].data();
}

// Compares table addresses, not contents, so shades must come from Table. Plain and red tables of
// level 0 both count as lit, so a range border between two lit squares makes no edge; the surveyed
// level counts as dark.
bool IsLit(const uint16_t* shade) {
  return shade == Table(kFull, false) || shade == Table(kFull, true);
}

bool OnMap(int x, int y) {
  const ShadingState& state = State();
  return x >= 0 && y >= 0 && x < state.width && y < state.height;
}

// Does no bounds check, so coordinates must be on the map. Rows are contiguous here, unlike the
// range map's columns: with width 100, square (5, 2) is record 205.
TileShade& Record(int x, int y) {
  return State().records[static_cast<size_t>(y) * State().width + x];
}

bool FogOn() { return world::GameScreenState().FogOverlayOn != 0; }

void ShadeAll() {
  const ShadingState& state = State();
  // A square's shade does not depend on its neighbours' shades, so the order of this walk does not
  // matter; edges do depend on them and need a pass of their own.
  for (int x = state.width - 1; x >= 0; --x) {
    for (int y = state.height - 1; y >= 0; --y) {
      ComputeTileShade(x, y);
    }
  }
}

void ShadeAndEdgeAll() {
  ShadeAll();
  ComputeTileEdges(0, 0, State().width, State().height);
}

// Neighbour bits of the edge mask; bit 0x10 is the square itself.
struct Neighbour {
  int dx;
  int dy;
  int bit;
};
constexpr std::array<Neighbour, 8> kNeighbours = {{{-1, -1, 0x01},
                                                   {0, -1, 0x02},
                                                   {1, -1, 0x04},
                                                   {-1, 0, 0x08},
                                                   {1, 0, 0x20},
                                                   {-1, 1, 0x40},
                                                   {0, 1, 0x80},
                                                   {1, 1, 0x100}}};
constexpr int kSelf = 0x10;
constexpr int kSides = 0x02 | 0x08 | 0x20 | 0x80;

// Whom an edge pattern blends with.
enum class Blend { kOwn, kLeft, kRight, kAbove, kBelow };

struct EdgeRule {
  int mask;
  int32_t edge;
  Blend blend;
};

// Lit squares only, matched first: a lit spur toward one or two corners.
constexpr std::array<EdgeRule, 6> kLitCorners = {{{17, 11, Blend::kLeft},
                                                  {20, 10, Blend::kRight},
                                                  {80, 12, Blend::kLeft},
                                                  {84, 14, Blend::kRight},
                                                  {272, 13, Blend::kRight},
                                                  {273, 15, Blend::kRight}}};

// Then for every square: an island, and tongues open to one side.
constexpr std::array<EdgeRule, 25> kTongues = {{
    {16, 1, Blend::kRight},  {17, 1, Blend::kRight},  {20, 1, Blend::kRight},
    {80, 1, Blend::kRight},  {272, 1, Blend::kRight}, {18, 8, Blend::kBelow},
    {19, 8, Blend::kBelow},  {21, 8, Blend::kBelow},  {22, 8, Blend::kBelow},
    {23, 8, Blend::kBelow},  {24, 6, Blend::kRight},  {25, 6, Blend::kRight},
    {81, 6, Blend::kRight},  {88, 6, Blend::kRight},  {89, 6, Blend::kRight},
    {48, 7, Blend::kLeft},   {52, 7, Blend::kLeft},   {276, 7, Blend::kLeft},
    {304, 7, Blend::kLeft},  {308, 7, Blend::kLeft},  {144, 9, Blend::kAbove},
    {208, 9, Blend::kAbove}, {336, 9, Blend::kAbove}, {400, 9, Blend::kAbove},
    {464, 9, Blend::kAbove},
}};

// The neighbour's shade; a square's own where the neighbour would lie off the map (no pattern
// blends toward the map's edge, but bad data must not read outside it).
const uint16_t* BlendTable(int x, int y, Blend blend) {
  int nx = x;
  int ny = y;
  switch (blend) {
    case Blend::kOwn:
      break;
    case Blend::kLeft:
      --nx;
      break;
    case Blend::kRight:
      ++nx;
      break;
    case Blend::kAbove:
      --ny;
      break;
    case Blend::kBelow:
      ++ny;
      break;
  }
  return OnMap(nx, ny) ? Record(nx, ny).shade : Record(x, y).shade;
}

// Neighbours are found by their coordinates, never by stepping the index: at the first or last
// column a step of one would reach the other end of the neighbouring row.
int EdgeMask(int x, int y, bool lit) {
  int mask = kSelf;
  for (const Neighbour& n : kNeighbours) {
    // A dark square looks at its four sides only, so its mask never holds a corner bit.
    if (!lit && (n.bit & kSides) == 0) {
      continue;
    }
    const int nx = x + n.dx;
    const int ny = y + n.dy;
    // Squares off the map count as alike, so the map's rim makes no border. A lit square whose
    // whole left column is dark loses bits 0x01, 0x08 and 0x40 and gets 0x1B6.
    if (!OnMap(nx, ny) || IsLit(Record(nx, ny).shade) == lit) {
      mask |= n.bit;
    }
  }
  return mask;
}

void ComputeTileEdge(int x, int y) {
  TileShade& record = Record(x, y);
  // -1 means that no rule has matched yet; the later stages run only while it stands.
  record.edge = -1;
  const bool lit = IsLit(record.shade);
  const int mask = EdgeMask(x, y, lit);
  const auto apply = [&](const EdgeRule& rule) {
    record.edge = rule.edge;
    record.blend = BlendTable(x, y, rule.blend);
  };
  // Masks 17, 20, 80 and 272 are in both tables, so the order decides: a lit square with mask 17
  // gets edge 11 here and not edge 1 below.
  if (lit) {
    for (const EdgeRule& rule : kLitCorners) {
      if (rule.mask == mask) {
        apply(rule);
      }
    }
  }
  if (record.edge == -1) {
    for (const EdgeRule& rule : kTongues) {
      if (rule.mask == mask) {
        apply(rule);
      }
    }
  }
  if (record.edge == -1) {
    // What is left are outer corners, where a side, the next side and the corner between them all
    // differ. A dark square lit above and to the left has mask 0xB0, which shares no bit with
    // 0x0B, and gets edge 2. One lit only above has 0xB8, passes every corner test and gets no
    // pattern.
    if ((mask & 0x0B) == 0) {
      apply({mask, 2, Blend::kLeft});
    } else if ((mask & 0x26) == 0) {
      apply({mask, 3, Blend::kRight});
    } else if ((mask & 0xC8) == 0) {
      apply({mask, 4, Blend::kLeft});
    } else if ((mask & 0x1A0) != 0) {
      apply({mask, kEdgeNone, Blend::kOwn});
    } else {
      apply({mask, 5, Blend::kRight});
    }
  }
  const std::vector<uint8_t>& marks = world::worldMap.squareMarks;
  const size_t index = static_cast<size_t>(y) * State().width + x;
  // A waypoint mark replaces whatever pattern was chosen above, but keeps its blend table.
  if (index < marks.size() && (marks[index] & kWaypointMark) != 0) {
    record.edge = kEdgeWaypoint;
    // With equal tables the mark would not show, so it gets a contrasting one: 45 on a plain full
    // square, full on others.
    if (record.blend == record.shade) {
      record.blend = record.shade == Table(kFull, false) ? Table(k45, false) : Table(kFull, false);
    }
  }
}

}  // namespace

const TileShade* GetTileShade(int x, int y) { return OnMap(x, y) ? &Record(x, y) : nullptr; }

// The pointer covers one row of width records, and holds only until the shading is allocated or
// freed again.
const TileShade* TileShadeRow(int y) { return OnMap(0, y) ? &Record(0, y) : nullptr; }

void AllocTileShading() {
  ShadingState& state = State();
  state.width = std::max<int>(world::worldMap.mapWidth, 0);
  state.height = state.width > 0 ? std::max<int>(world::worldMap.mapHeight, 0) : 0;
  state.records.assign(static_cast<size_t>(state.width) * state.height,
                       TileShade{Table(kFull, false), Table(k45, false), kEdgeNone});
  TileRangeMap().Allocate(state.width, state.height);
  state.rangeShading = false;
}

void FreeTileShading() {
  ShadingState& state = State();
  state.records = {};
  state.width = 0;
  state.height = 0;
  TileRangeMap().Free();
  state.rangeShading = false;
}

void RebuildTileShading() {
  ShadingState& state = State();
  if (FogOn()) {
    if (world::GameScreenState().RangeOverlayOn != 0) {
      state.rangeShading = true;
      // Must come before ShadeAll, which reads these counts through ComputeTileShade.
      ComputeRangeMap();
    }
    ShadeAll();
  } else {
    // With Fog off no range map is applied either, whatever the Range toggle says.
    state.rangeShading = false;
    TileRangeMap().Clear();
    for (TileShade& record : state.records) {
      record.shade = Table(kFull, false);
      record.edge = kEdgeNone;
    }
  }
  // Needed with Fog off as well: all squares are then lit, every mask is 0x1FF and no border
  // appears, but the waypoint marks are still put in.
  ComputeTileEdges(0, 0, state.width, state.height);
  RedrawMapView();
}

void SetRangeShading(bool on) {
  if (!FogOn()) {
    return;
  }
  // Set before shading, since ComputeTileShade ignores the range map while this is false.
  State().rangeShading = on;
  if (on) {
    ComputeRangeMap();
  } else {
    TileRangeMap().Clear();
  }
  ShadeAndEdgeAll();
  RedrawMapView();
}

void RefreshRangeShading() {
  if (!State().rangeShading) {
    return;
  }
  ComputeRangeMap();
  ShadeAndEdgeAll();
  RedrawMapView();
}

bool IsRangeShadingOn() { return State().rangeShading; }

void ComputeTileShade(int x, int y) {
  if (!OnMap(x, y)) {
    return;
  }
  TileShade& record = Record(x, y);
  if (!FogOn()) {
    record.shade = Table(kFull, false);
    return;
  }
  const int team = world::GameScreenState().ViewingTeam;
  const bool inRange = State().rangeShading && TileRangeMap().At(x, y) != 0;
  int level = k45;
  const std::vector<uint8_t>* scan =
      team < world::kTeamCount ? &world::teams[team].scanMap : nullptr;
  const size_t index = static_cast<size_t>(world::SquareIndex(x, y));
  // Being scanned wins over being surveyed, and range changes only the table set, not the level: a
  // scanned square in range takes redOnly at level 0, a surveyed one out of range takes full at
  // level 1.
  if (scan != nullptr && index < scan->size() && (*scan)[index] != 0) {
    level = kFull;
  } else if (world::IsSquareSurveyed(team, x, y)) {
    level = k65;
  }
  record.shade = Table(level, inRange);
}

// The end coordinates are exclusive. An edge depends on the shades of all squares around it, so
// after a change at (5, 5) the area to pass is 4, 4, 7, 7; parts beyond the map are cut off here.
void ComputeTileEdges(int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, State().width);
  y1 = std::min(y1, State().height);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      ComputeTileEdge(x, y);
    }
  }
}

}  // namespace screen

// The dirty-rectangle redraw. Units of a rectangle are gathered into 13 layers and drawn from the
// lowest; within a layer, from the last gathered to the first, which puts units further down the
// map (gathered first) in front.
#include "screen/map/map_redraw.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

#include "core/smart_list.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/minimap.h"
#include "screen/map/unit_layers.h"
#include "screen/map/unit_overlays.h"
#include "screen/map/view_geometry.h"
#include "screen/screen_layout.h"
#include "world/deposits.h"
#include "world/map_hash_table.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/world_map.h"

namespace screen {
namespace {

constexpr int kNearSquares = 4;  // squares searched around a rectangle
constexpr int kNearEdge =
    5 * kSquarePixels;  // below this a rectangle's search starts at the map's edge

struct SquareRange {
  int left;
  int top;
  int right;  // edges included
  int bottom;
  int Count() const {
    return right < left || bottom < top ? 0 : (right - left + 1) * (bottom - top + 1);
  }
};

// The redraw pass of one rectangle: its units by layer. One instance serves every pass, its
// layers emptied and kept between them.
struct MapRedrawRect {
  Rect world;
  platform::Rect screen;  // the blitters' clip: right and bottom one past the edge
  std::array<std::vector<world::UNITINFO*>, kMapLayers> layers;
  uint32_t stamp = 0;
};

MapRedrawRect& Pass() {
  static MapRedrawRect pass = [] {
    MapRedrawRect made;
    for (std::vector<world::UNITINFO*>& layer : made.layers) {
      layer.reserve(64);
    }
    return made;
  }();
  return pass;
}

UnitWalk& ForcedWalk() {
  static UnitWalk walk = UnitWalk::kChoose;
  return walk;
}

world::UNITINFO* UnitOf(const core::ListNode* node) {
  return static_cast<world::UNITINFO*>(node->payload.Get());
}

// The squares whose units may reach into the world rectangle. In the tilted main view the
// rectangle lies in the projected map plane, where rows away from the centre are shortened by
// the tilt's cosine: its rows are taken back to the map before the search margins are added.
SquareRange CandidateSquares(const MapView& view, const Rect& world) {
  int64_t top = world.top;
  int64_t bottom = world.bottom;
  if (!view.flat && view.cosine > 0) {
    top = view.originY + (top - view.originY) * kOne / view.cosine;
    bottom = view.originY + (bottom - view.originY) * kOne / view.cosine;
  }
  const world::WorldMap& map = world::worldMap;
  SquareRange squares;
  squares.left = world.left < kNearEdge ? 0 : (world.left >> 6) - kNearSquares;
  squares.right =
      std::min<int>(((world.right + kSquarePixels - 1) >> 6) + kNearSquares, map.mapWidth - 1);
  squares.top = top < kNearEdge ? 0 : static_cast<int>(top >> 6) - kNearSquares;
  squares.bottom = static_cast<int>(std::min<int64_t>(
      ((bottom + kSquarePixels - 1) >> 6) + view.tilt * 2 / 15 + kNearSquares, map.mapHeight - 1));
  return squares;
}

int UnitCount() {
  return world::GroundCoverUnits.count + world::ProjectileUnits.count + world::AirborneUnits.count +
         world::MapOrderedUnits.count;
}

bool Meets(const world::UNITINFO& unit, const MapRedrawRect& pass) {
  return IsShownOnMap(unit) && unit.IntersectsRect({pass.world.left, pass.world.top,
                                                    pass.world.right, pass.world.bottom});
}

void WithShadow(world::UNITINFO& unit, const MapRedrawRect& pass) {
  unit.DrawUnitWithShadow(pass.screen);
  DrawUnitOverlays(unit);
}

void WithoutShadow(world::UNITINFO& unit, const MapRedrawRect& pass) {
  unit.DrawUnit(pass.screen);
  DrawUnitOverlays(unit);
}

void DrawPlacementUnit(const MapRedrawRect& pass) {
  auto* placed = static_cast<world::UNITINFO*>(world::GameScreenState().PlacementUnit.Get());
  if (placed != nullptr && (placed->status & world::kStatusOffMap) == 0) {
    WithShadow(*placed, pass);
  }
}

template <typename Draw>
void EachBackwards(const std::vector<world::UNITINFO*>& layer, Draw draw) {
  for (size_t i = layer.size(); i-- > 0;) {
    draw(*layer[i]);
  }
}

void SquareWalk(MapRedrawRect& pass, const SquareRange& squares) {
  ++pass.stamp;
  for (int row = squares.bottom; row >= squares.top; --row) {
    for (int column = squares.left; column <= squares.right; ++column) {
      for (core::ListNode* node =
               world::mapHashTable.FindAt(static_cast<int16_t>(column), static_cast<int16_t>(row));
           node != nullptr; node = node->Next()) {
        world::UNITINFO* unit = UnitOf(node);
        if (unit == nullptr || unit->redraw_stamp == pass.stamp || !Meets(*unit, pass)) {
          continue;
        }
        const int layer = MapLayerOf(*unit);
        if (layer != kNoLayer) {
          unit->redraw_stamp = pass.stamp;
          pass.layers[layer].push_back(unit);
        }
      }
    }
  }
  const auto withShadow = [&pass](world::UNITINFO& unit) { WithShadow(unit, pass); };
  const auto withoutShadow = [&pass](world::UNITINFO& unit) { WithoutShadow(unit, pass); };
  const auto shadowOnly = [&pass](world::UNITINFO& unit) { unit.DrawCurrentShadow(pass.screen); };
  for (int layer : {0, 1, 2, 3, 4, 5, 6, 8, 7}) {
    EachBackwards(pass.layers[layer], withShadow);
  }
  EachBackwards(pass.layers[9], shadowOnly);
  EachBackwards(pass.layers[9], withoutShadow);
  EachBackwards(pass.layers[10], shadowOnly);
  EachBackwards(pass.layers[12], withShadow);
  EachBackwards(pass.layers[10], withoutShadow);
  EachBackwards(pass.layers[11], withShadow);
  DrawPlacementUnit(pass);
  for (std::vector<world::UNITINFO*>& layer : pass.layers) {
    layer.clear();
  }
}

template <typename Draw>
void EachMeeting(const core::SmartList& list, const MapRedrawRect& pass, Draw draw) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    world::UNITINFO* unit = UnitOf(node);
    if (unit != nullptr && Meets(*unit, pass)) {
      draw(*unit);
    }
  }
}

void ListWalk(const MapRedrawRect& pass) {
  const auto withShadow = [&pass](world::UNITINFO& unit) { WithShadow(unit, pass); };
  EachMeeting(world::GroundCoverUnits, pass, withShadow);
  EachMeeting(world::MapOrderedUnits, pass, withShadow);
  EachMeeting(world::AirborneUnits, pass, [&pass](world::UNITINFO& unit) {
    unit.DrawCurrentShadow(pass.screen);
    if ((unit.flags & world::kHovering) == 0) {
      WithoutShadow(unit, pass);
    }
  });
  // The projectiles in flight come before the exploding ones in their list.
  const core::ListNode* exploding = world::ProjectileUnits.Head();
  for (; exploding != nullptr; exploding = exploding->Next()) {
    world::UNITINFO* unit = UnitOf(exploding);
    if (unit != nullptr && (unit->flags & world::kExploding) != 0) {
      break;
    }
    if (unit != nullptr && Meets(*unit, pass)) {
      WithoutShadow(*unit, pass);
    }
  }
  EachMeeting(world::AirborneUnits, pass, [&](world::UNITINFO& unit) {
    if ((unit.flags & world::kHovering) != 0) {
      WithoutShadow(unit, pass);
    }
  });
  for (; exploding != nullptr; exploding = exploding->Next()) {
    world::UNITINFO* unit = UnitOf(exploding);
    if (unit != nullptr && Meets(*unit, pass)) {
      WithoutShadow(*unit, pass);
    }
  }
  DrawPlacementUnit(pass);
}

// The world rectangle's screen area in the current view, cut to its clip; right and bottom one
// past the edge.
Rect ScreenArea(const MapView& view, const Rect& world) {
  return {
      static_cast<int32_t>(std::max<int64_t>(view.clip.left, ViewX(view, world.left))),
      static_cast<int32_t>(std::max<int64_t>(view.clip.top, ViewY(view, world.top))),
      static_cast<int32_t>(std::min<int64_t>(view.clip.right, ViewX(view, world.right - 1)) + 1),
      static_cast<int32_t>(std::min<int64_t>(view.clip.bottom, ViewY(view, world.bottom - 1)) + 1)};
}

// Copies the terrain buffer's rows of the area (held to the view's size) into the target.
void CopyTerrain(const MapView& view, const WindowRect& target, int left, int top, int right,
                 int bottom) {
  const std::vector<uint16_t>& buffer = GetMapViewGeometry().terrainBuffer;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min<int>(right, view.width);
  bottom = std::min<int>(bottom, view.height);
  if (target.pixels == nullptr || right <= left || bottom <= top ||
      buffer.size() != static_cast<size_t>(view.width) * view.height) {
    return;
  }
  for (int y = top; y < bottom; ++y) {
    std::copy_n(buffer.data() + static_cast<ptrdiff_t>(y) * view.width + left, right - left,
                target.pixels + static_cast<ptrdiff_t>(y) * target.pitch + left);
  }
}

// The terrain under every rectangle of the main list, and the deposits' amounts on their squares
// under the Survey overlay, each cut to its rectangle.
void TerrainPass(const DirtyRectList& list) {
  const MapView& view = CurrentMapView();
  const WindowRect* target = GetLayoutRect(kMapViewElement);
  if (target == nullptr) {
    return;
  }
  if (IsFullRedrawPending()) {
    CopyTerrain(view, *target, 0, 0, view.width, view.height);
  } else {
    for (const Rect& world : list) {
      const Rect area{static_cast<int32_t>(ViewX(view, world.left)),
                      static_cast<int32_t>(ViewY(view, world.top)),
                      static_cast<int32_t>(ViewX(view, world.right - 1)) + 1,
                      static_cast<int32_t>(ViewY(view, world.bottom - 1)) + 1};
      CopyTerrain(view, *target, area.left, area.top, area.right, area.bottom);
    }
  }
  const world::ScreenState& screen = world::GameScreenState();
  if (screen.SurveyOverlayOn == 0) {
    return;
  }
  for (const Rect& world : list) {
    const Rect area = ScreenArea(view, world);
    if (area.right <= area.left || area.bottom <= area.top) {
      continue;
    }
    const OverlayClipScope clip(area);
    const SquareRange squares = CandidateSquares(view, world);
    for (int row = squares.top; row <= squares.bottom; ++row) {
      world::DrawDepositAmounts(screen.ViewingTeam, static_cast<int16_t>(squares.left),
                                static_cast<int16_t>(row), static_cast<int16_t>(squares.right + 1));
    }
  }
}

}  // namespace

void SetUnitWalk(UnitWalk walk) { ForcedWalk() = walk; }

UnitWalk ChooseUnitWalk(const Rect& world) {
  return UnitCount() / 2 < CandidateSquares(CurrentMapView(), world).Count() ? UnitWalk::kLists
                                                                             : UnitWalk::kSquares;
}

void DrawDirtyRect(const Rect& world) {
  const MapView& view = CurrentMapView();
  const Rect area = ScreenArea(view, world);
  if (area.right <= area.left || area.bottom <= area.top) {
    return;
  }
  MapRedrawRect& pass = Pass();
  pass.world = world;
  pass.screen = {area.left, area.top, area.right, area.bottom};
  const OverlayClipScope clip(area);
  UnitWalk walk = ForcedWalk();
  if (walk == UnitWalk::kChoose) {
    walk = ChooseUnitWalk(world);
  }
  if (walk == UnitWalk::kSquares) {
    SquareWalk(pass, CandidateSquares(view, world));
  } else {
    ListWalk(pass);
  }
}

void DrawMainDirtyRects() {
  const ScopedMapView main(MainMapView());
  const DirtyRectList& list = MainDirtyRects();
  TerrainPass(list);
  for (size_t k = list.size(); k-- > 0;) {
    DrawDirtyRect(list[k]);
  }
  ClearFullRedraw();
  if (IsMinimapDirty()) {
    RefreshMinimap();
  }
}

void DrawSpyCamDirtyRects() {
  const DirtyRectList& list = SpyCamDirtyRects();
  for (size_t k = list.size(); k-- > 0;) {
    DrawDirtyRect(list[k]);
  }
}

}  // namespace screen

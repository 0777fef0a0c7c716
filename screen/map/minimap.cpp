// The minimap.
#include "screen/map/minimap.h"

#include <algorithm>
#include <cstddef>

#include "core/smart_list.h"
#include "platform/buffer_draw.h"
#include "platform/window_manager.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/unit_layers.h"
#include "screen/minimap_buffer.h"
#include "screen/screen_color.h"
#include "world/overview_map.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Composes the minimap in minimapScreenBuffer and copies it to the pane. RefreshMinimap starts
// from the overview picture, adds the unit dots, then the view frames, so that later steps cover
// earlier ones, and writes the result plain or doubled. The pane and the dirty mark live in one
// static state. The mark is cleared only after a finished draw, so a refresh that finds no usable
// pane or overview leaves it set for the next redraw.
constexpr int kSize = world::kOverviewMapSize;  // 112
constexpr int kLastDot = kSize - 2;             // a 2 x 2 dot starts at most here
constexpr int kZoomedSquares = kSize / 2;       // squares shown by the doubled minimap

struct MinimapState {
  const WindowRect* pane = nullptr;
  // Set from the start, so that the first refresh with a pane draws the picture.
  bool dirty = true;
};

MinimapState& State() {
  static MinimapState state;
  return state;
}

// The order of the tests decides: a firing or exploding unit is white whatever its team, and tree
// cover is dark green before its team is looked at. The last test keeps a team number beyond the
// colour table from indexing it.
uint16_t DotColour(const world::UNITINFO& unit) {
  const FixedColours& colours = ScreenColours();
  if (unit.orders == world::kOrderFiring || unit.orders == world::kOrderExploding) {
    return colours.white;
  }
  if ((unit.flags & world::kTreeCover) != 0) {
    return colours.darkGreen;
  }
  if (unit.team == world::kNeutralTeam) {
    return colours.purple;
  }
  return unit.team < kTeamColours ? colours.team[unit.team] : colours.white;
}

// The map-square test also protects DrawDots, which turns the grid position into a buffer index
// without a lower bound. With the filter on, a unit needs a firing sprite or the constructor flag
// as well, which tree cover alone does not satisfy.
bool HasDot(const world::UNITINFO& unit) {
  if (!IsShownOnMap(unit) || !world::IsMapSquare(unit.grid_x, unit.grid_y) ||
      (unit.flags & (world::kSelectable | world::kTreeCover)) == 0) {
    return false;
  }
  return world::GameScreenState().MinimapFilterOn == 0 ||
         (unit.flags & (world::kHasFiringSprite | world::kConstructorUnit)) != 0;
}

void DrawDots(std::vector<uint16_t>& pixels, const core::SmartList& list) {
  const bool doubled = world::GameScreenState().MinimapZoom2x != 0;
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    const auto* unit = static_cast<const world::UNITINFO*>(node->payload.Get());
    if (unit == nullptr || !HasDot(*unit)) {
      continue;
    }
    // On a map 128 squares wide, column 127 gives pixel 111 and is held to 110; otherwise the
    // dot's second column would run into the next row of the buffer.
    const int x = std::min(MinimapPixel(unit->grid_x, world::worldMap.mapWidth), kLastDot);
    const int y = std::min(MinimapPixel(unit->grid_y, world::worldMap.mapHeight), kLastDot);
    // In the doubled picture one buffer pixel covers 2 x 2 pane pixels, so units other than
    // buildings keep their size on screen while buildings grow to 4 x 4.
    const int size = doubled && (unit->flags & world::kBuilding) == 0 ? 1 : 2;
    platform::BufferFill(pixels.data() + static_cast<ptrdiff_t>(y) * kSize + x, size, size, kSize,
                         DotColour(*unit));
  }
}

// The outline of the squares a view shows, held to the picture.
void FrameSquares(std::vector<uint16_t>& pixels, const MapView& view, uint16_t colour) {
  const int width = world::worldMap.mapWidth;
  const int height = world::worldMap.mapHeight;
  const int left = std::clamp(MinimapPixel(view.left, width), 0, kSize - 1);
  const int top = std::clamp(MinimapPixel(view.top, height), 0, kSize - 1);
  // The last pixel is the one before the next square's first: on a map 56 squares wide, a right
  // edge of 9 gives 20 - 1 = 19. On maps over 112 squares this can fall before the left edge
  // (square 2 of 224 gives 1 and 0), so the left edge is the lower bound.
  const int right = std::clamp(MinimapPixel(view.right + 1, width) - 1, left, kSize - 1);
  const int bottom = std::clamp(MinimapPixel(view.bottom + 1, height) - 1, top, kSize - 1);
  platform::BufferDrawRect(pixels.data(), kSize, left, top, right, bottom, colour);
}

}  // namespace

void SetMinimapPane(const WindowRect* pane) { State().pane = pane; }

void InvalidateMinimap() { State().dirty = true; }
bool IsMinimapDirty() { return State().dirty; }

// Rounds down, so on maps over 112 squares neighbouring squares share a pixel. A size of 0 gives 0
// instead of a division by zero.
int MinimapPixel(int square, int size) { return size > 0 ? square * kSize / size : 0; }

void RefreshMinimap() {
  MinimapState& state = State();
  const WindowRect* pane = state.pane;
  std::vector<uint16_t>& pixels = minimapScreenBuffer;
  if (pane == nullptr || pane->pixels == nullptr ||
      world::overviewMap.shown.size() != kSize * kSize) {
    return;
  }
  // A copy, so dots and frames never enter the overview itself, and last refresh's marks vanish.
  pixels = world::overviewMap.shown;
  DrawDots(pixels, world::MapOrderedUnits);
  DrawDots(pixels, world::AirborneUnits);
  const FixedColours& colours = ScreenColours();
  if (IsSpyCamViewShown()) {
    FrameSquares(pixels, SpyCamMapView(), IsSpyCamFollowingUnit() ? colours.yellow : colours.blue);
  }
  // Drawn last, so the main view's frame stays whole where the two frames cross.
  FrameSquares(pixels, MainMapView(), colours.red);
  // A pane smaller than the picture gets only its top left part.
  const TargetSize size = WritableSize(*pane);
  const int rows = std::min(size.height, kSize);
  const int columns = std::min(size.width, kSize);
  if (world::GameScreenState().MinimapZoom2x != 0) {
    // The origin is at most 56: the last pane pixel, 111, reads 56 + 111 / 2 = 111, the buffer's
    // last column or row.
    const int originX =
        std::clamp<int>(world::GameScreenState().MinimapZoomOriginX, 0, kZoomedSquares);
    const int originY =
        std::clamp<int>(world::GameScreenState().MinimapZoomOriginY, 0, kZoomedSquares);
    for (int y = 0; y < rows; ++y) {
      const uint16_t* from =
          pixels.data() + static_cast<ptrdiff_t>(originY + y / 2) * kSize + originX;
      uint16_t* to = pane->pixels + static_cast<ptrdiff_t>(y) * pane->pitch;
      for (int x = 0; x < columns; ++x) {
        to[x] = from[x / 2];
      }
    }
  } else {
    for (int y = 0; y < rows; ++y) {
      std::copy_n(pixels.data() + static_cast<ptrdiff_t>(y) * kSize, columns,
                  pane->pixels + static_cast<ptrdiff_t>(y) * pane->pitch);
    }
  }
  platform::WindowDraw(pane->window);
  state.dirty = false;
}

}  // namespace screen

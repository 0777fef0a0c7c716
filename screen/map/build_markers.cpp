// Build markers.
#include "screen/map/build_markers.h"

#include <array>

#include "platform/blit_target.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_sprites.h"
#include "screen/map/map_view.h"
#include "screen/map/unit_overlays.h"
#include "world/move_cost.h"
#include "world/point.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// Finds the free squares around the parent of a selected unit that waits to be placed, and draws
// an animated marker on them. AnimateBuildMarkers searches the squares anew on each call, and on
// every third call steps the frame and marks them dirty. DrawBuildMarkers reads the same static
// state and draws into the view that is current, so it shows the squares of the latest animation
// call.
constexpr int kFirstMarker = 1553;  // "BLDMRK1"
constexpr int kCallsPerFrame = 3;
// Four sides of 3 squares each. FindSquares relies on this size when it appends, so a longer side
// needs it raised too.
constexpr int kMostSquares = 12;  // the ring around a building
// The ring is walked north, east, south, then west.
constexpr std::array<world::Point, 4> kRingSides = {world::Point{0, -1}, world::Point{1, 0},
                                                    world::Point{0, 1}, world::Point{-1, 0}};

struct MarkerState {
  int calls = 0;
  int frame = 0;
  int count = 0;
  std::array<world::Point, kMostSquares> squares{};
};

MarkerState& State() {
  static MarkerState state;
  return state;
}

// The selected unit when it waits to be placed out: the viewing team's, with a parent, and either
// inside it or finished beside it without being a building itself.
const world::UNITINFO* WaitingUnit() {
  const auto* unit =
      static_cast<const world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
  if (unit == nullptr || unit->team != world::GameScreenState().ViewingTeam ||
      unit->parent_unit.Get() == nullptr) {
    return nullptr;
  }
  const bool inside = (unit->status & world::kStatusOffMap) != 0;
  const bool finished = unit->orders == world::kOrderBuilding &&
                        unit->state == world::kStateAwaitingPlacement &&
                        (unit->flags & world::kStationary) == 0;
  return inside || finished ? unit : nullptr;
}

// The free squares of the ring around the parent, starting left of and below its last row.
void FindSquares(const world::UNITINFO& unit, MarkerState& state) {
  state.count = 0;
  const auto& parent = *static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
  // A parent of either type gets no markers: the count stays at the 0 set above.
  if (parent.unit_type == world::kAirTransport || parent.unit_type == world::kAlienAirTransport) {
    return;
  }
  // One more than the parent's width in squares: a building covers 2 x 2 and has a ring of 12,
  // another unit covers one square and has a ring of 8.
  const int side = (parent.flags & world::kBuilding) != 0 ? 3 : 2;
  // The walk steps before it tests, so the start square is tested last. For a building at (10, 10)
  // it starts at (9, 12), tests (9, 11) first, turns at (9, 9), (12, 9) and (12, 12), and ends on
  // (9, 12).
  int x = parent.grid_x - 1;
  int y = parent.grid_y + side - 1;
  for (const world::Point& step : kRingSides) {
    for (int i = 0; i < side; ++i) {
      x += step.x;
      y += step.y;
      if (world::GetSquareMoveCost(unit.unit_type, unit.team, x, y, world::kMoveEveryTeamBlocks) !=
          0) {
        state.squares[state.count++] = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
      }
    }
  }
}

}  // namespace

void AnimateBuildMarkers() {
  MarkerState& state = State();
  const world::UNITINFO* unit = WaitingUnit();
  if (unit == nullptr) {
    // An empty list makes DrawBuildMarkers return early; calls and frame keep their values for the
    // next waiting unit.
    state.count = 0;
    return;
  }
  FindSquares(*unit, state);
  if (++state.calls < kCallsPerFrame) {
    return;
  }
  state.calls = 0;
  state.frame = (state.frame + 1) % kBuildMarkerFrames;
  for (int i = 0; i < state.count; ++i) {
    const int x = state.squares[i].x * kSquarePixels;
    const int y = state.squares[i].y * kSquarePixels;
    // Edges are inclusive, hence the - 1, and height 0 matches the projection in DrawBuildMarkers.
    // The call also sets ScreenRefreshMark, so the animation brings about its own redraw.
    InvalidateMapRect({x, y, x + kSquarePixels - 1, y + kSquarePixels - 1}, 0);
  }
}

void DrawBuildMarkers() {
  const MarkerState& state = State();
  const MapView& view = CurrentMapView();
  const platform::DrawTarget& target = platform::MapDrawTarget();
  if (state.count == 0 || target.pixels == nullptr) {
    return;
  }
  const Sprite* marker = MapSprite(kFirstMarker + state.frame, view.verticalWorldPerPixel);
  const Rect clip = OverlayClip();
  if (marker == nullptr || clip.Width() <= 0 || clip.Height() <= 0) {
    return;
  }
  const WindowRect area = OverlaySpriteTarget();
  for (int i = 0; i < state.count; ++i) {
    const world::ProjectedPoint centre =
        world::ProjectPoint(state.squares[i].x * kSquarePixels + kSquarePixels / 2,
                            state.squares[i].y * kSquarePixels + kSquarePixels / 2, 0);
    // The view position is made relative to the corner of the overlay clip.
    DrawSprite(*marker, static_cast<int>(ViewX(view, centre.x)) - clip.left,
               static_cast<int>(ViewY(view, centre.y)) - clip.top, true, &area);
  }
}

int BuildMarkerFrame() { return State().frame; }

}  // namespace screen

// The selected and locked units' circles.
#include "screen/map/unit_circles.h"

#include <algorithm>
#include <vector>

#include "screen/ellipse.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/lock_list.h"
#include "screen/map/map_view.h"
#include "screen/map/spy_cam_view.h"
#include "screen/screen_color.h"
#include "screen/team_pause.h"
#include "world/attack_rules.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace screen {
namespace {

// Target class bit of aircraft: a unit that can hit them shows its range in orange.
constexpr uint32_t kAirTargets = 0x40;
// Radii beyond this are held to it: far past any view, inside the ellipse's own limit.
constexpr int64_t kLargestRadius = 1 << 16;

// The boxes the circles took, per view: their marks are repeated at the next redraw.
std::vector<Rect>& DrawnBoxes(bool spyCam) {
  static std::vector<Rect> main;
  static std::vector<Rect> spy;
  return spyCam ? spy : main;
}

DirtyRectList& CurrentList() {
  return IsDrawingSpyCamView() ? SpyCamDirtyRects() : MainDirtyRects();
}

// A screen box of the view (relative to its element, right and bottom one past) in the view's
// world pixels, as its dirty list keeps them.
Rect ScreenBoxToWorld(const MapView& view, int64_t left, int64_t top, int64_t right,
                      int64_t bottom) {
  const auto world = [&view](int64_t screen, int offset, int origin) {
    return static_cast<int32_t>(origin + ((screen - offset) * view.worldPerPixel >> 16));
  };
  return {world(left, view.offsetX, view.originX), world(top, view.offsetY, view.originY),
          world(right, view.offsetX, view.originX) + 1,
          world(bottom, view.offsetY, view.originY) + 1};
}

// A unit stands for its circles: at rest, waiting at a waypoint, or building.
bool ShowsCircles(const world::UNITINFO& unit) {
  return GamePaused() || unit.state == world::kStateStanding ||
         unit.state == world::kStateWaypointsWaiting || unit.state == 27 ||
         (unit.orders == world::kOrderBuilding && unit.state != 0);
}

void DrawCircles(const world::UNITINFO& unit, const WindowRect& target) {
  const world::ScreenState& screen = world::GameScreenState();
  const world::UnitValues* values = unit.BaseValues();
  if (values == nullptr) {
    return;
  }
  if (screen.RangeOverlayOn != 0 && screen.FogOverlayOn == 0) {
    const bool hitsAircraft = (world::GetTargetClassMask(unit.unit_type) & kAirTargets) != 0;
    DrawUnitCircle(unit, target, values->range,
                   hitsAircraft ? ScreenColours().orange : ScreenColours().red);
  }
  if (screen.ScanOverlayOn != 0) {
    DrawUnitCircle(unit, target, values->scan, ScreenColours().yellow);
  }
}

}  // namespace

void DrawUnitCircle(const world::UNITINFO& unit, const WindowRect& target, int radius,
                    uint16_t colour) {
  if (radius <= 0 || target.pixels == nullptr ||
      (unit.status & (world::kStatusDisabled | world::kStatusFrozen)) != 0) {
    return;
  }
  const MapView& view = CurrentMapView();
  if (view.worldPerPixel <= 0) {
    return;
  }
  int64_t rx = std::min<int64_t>(
      static_cast<int64_t>(radius) * (kSquarePixels * int64_t{kOne}) / view.worldPerPixel,
      kLargestRadius);
  int64_t ry = view.flat ? rx : rx * view.cosine >> 16;
  if (colour == ScreenColours().yellow) {
    ++rx;
    ++ry;
  }
  const int half = (unit.flags & world::kBuilding) != 0 ? kSquarePixels : kSquarePixels / 2;
  const world::ProjectedPoint centre = world::ProjectPoint(
      unit.grid_x * kSquarePixels + half, unit.grid_y * kSquarePixels + half, unit.z);
  const int64_t cx = ViewX(view, centre.x);
  const int64_t cy = ViewY(view, centre.y);
  // The box is cut to the view before anything is walked or marked: a range far wider than the
  // view costs no more than one that fits.
  const int64_t left = std::max<int64_t>(cx - rx, view.clip.left);
  const int64_t top = std::max<int64_t>(cy - ry, view.clip.top);
  const int64_t right = std::min<int64_t>(cx + rx, view.clip.right);
  const int64_t bottom = std::min<int64_t>(cy + ry, view.clip.bottom);
  if (right < left || bottom < top) {
    return;
  }
  DrawEllipseOutline(target.pixels, target.pitch, view.clip.left, view.clip.top, view.clip.right,
                     view.clip.bottom,
                     static_cast<int>(std::clamp<int64_t>(cx, INT32_MIN, INT32_MAX)),
                     static_cast<int>(std::clamp<int64_t>(cy, INT32_MIN, INT32_MAX)),
                     static_cast<int>(rx), static_cast<int>(ry), colour);
  KeepOverlayBoxDirty(left, top, right, bottom);
}

void KeepOverlayBoxDirty(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const MapView& view = CurrentMapView();
  const Rect box = ScreenBoxToWorld(view, left, top, right, bottom);
  AddDirtyRect(box, CurrentList());
  DrawnBoxes(view.flat).push_back(box);
}

void DrawSelectedUnitCircles(const WindowRect& target) {
  const world::ScreenState& screen = world::GameScreenState();
  const int team = world::GameFlow().CurrentTeam;
  const core::SmartPointer held = screen.SelectedUnit;
  if (auto* unit = static_cast<world::UNITINFO*>(held.Get());
      unit != nullptr && ShowsCircles(*unit) && world::TeamSeesUnit(team, *unit)) {
    if (unit->team == team && unit->path.Get() != nullptr) {
      const core::SmartPointer path = unit->path;
      static_cast<world::UnitPath*>(path.Get())->Draw(unit);
    }
    DrawCircles(*unit, target);
  }
  if (!LockModeOn() || (screen.ScanOverlayOn == 0 && screen.RangeOverlayOn == 0)) {
    return;
  }
  const core::SmartList locked = LockedUnits();  // a copy: the list may change under a redraw
  for (core::ListNode* node = locked.Head(); node != nullptr; node = node->Next()) {
    const auto* unit = static_cast<const world::UNITINFO*>(node->payload.Get());
    // A locked unit that died stays in the list; it has no hits left.
    if (unit != nullptr && unit->hits > 0 && unit->team != team &&
        unit->state == world::kStateStanding && world::TeamSeesUnit(team, *unit)) {
      DrawCircles(*unit, target);
    }
  }
}

void MarkLastCirclesDirty() {
  std::vector<Rect>& boxes = DrawnBoxes(CurrentMapView().flat);
  for (const Rect& box : boxes) {
    AddDirtyRect(box, CurrentList());
  }
  boxes.clear();
}

}  // namespace screen

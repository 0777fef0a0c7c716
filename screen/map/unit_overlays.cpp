// Unit overlays on the map.
#include "screen/map/unit_overlays.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/blit_target.h"
#include "platform/buffer_draw.h"
#include "screen/map/map_label.h"
#include "screen/map/map_sprites.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/screen_color.h"
#include "screen/selection_frame.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/view_projection.h"

namespace screen {
namespace {

constexpr int kWaitingMarker = 1540;  // "BULB"
constexpr int kSpeedIcon = 1652;      // "IL_SPEED"
constexpr int kShotsIcon = 1653;      // "IL_SHOTS"
constexpr int kDisabledIcon = 1654;   // "IL_DSBLD"
constexpr int32_t kStateWaitingForGroup = 27;
// Counted from the unit's centre with both edges included: 31 on each side gives 63 world pixels,
// just inside a 64 pixel square.
constexpr int kUnitBox = 31;      // half the world box of a one-square unit
constexpr int kBuildingBox = 63;  // and of a building
constexpr int kBarInset = 8;      // world pixels
constexpr int kBarDrop = 6;
constexpr int kLabelInset = 4;  // screen pixels

// Without a rectangle the overlay clip is the whole drawable area of the view. The rectangle is in
// screen pixels, right and bottom one past the edge.
struct ClipState {
  bool hasRect = false;
  Rect rect;
};

// One state shared by all drawing here: OverlayClipScope writes it and OverlayClip reads it, so a
// scope opened by a caller reaches each helper without being passed down.
ClipState& Clip() {
  static ClipState state;
  return state;
}

// Null while nothing is selected, so callers test it or just compare the pointer.
world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

bool IsOwn(const world::UNITINFO& unit) {
  return unit.team == world::GameScreenState().ViewingTeam;
}

// The null test on the unit's own list matters: without it two units that are in no group would
// compare equal and count as one group. The selected unit itself passes when it has a group.
bool InSelectedGroup(const world::UNITINFO& unit) {
  const world::UNITINFO* selected = Selected();
  return selected != nullptr && unit.group_list != nullptr &&
         unit.group_list == selected->group_list;
}

// The unit's world box of ±half pixels, projected at its height and mapped to the current view;
// edges included.
Rect ScreenBox(const world::UNITINFO& unit, int half) {
  platform::Rect box{unit.x - half, unit.y - half, unit.x + half, unit.y + half};
  world::ProjectRectToScreen(box, unit.z);
  const MapView& view = CurrentMapView();
  return {static_cast<int32_t>(ViewX(view, box.left)), static_cast<int32_t>(ViewY(view, box.top)),
          static_cast<int32_t>(ViewX(view, box.right)),
          static_cast<int32_t>(ViewY(view, box.bottom))};
}

int BoxHalf(const world::UNITINFO& unit) {
  return (unit.flags & world::kBuilding) != 0 ? kBuildingBox : kUnitBox;
}

// A target whose pixels start at the overlay clip's corner and that belongs to no window, so that
// drawing keeps to the clip. Sprites take right and bottom as one past the edge, outlines as the
// last column and row: `past` is 1 for the first, 0 for the second.
WindowRect ClipTarget(int past) {
  const platform::DrawTarget& target = platform::MapDrawTarget();
  const Rect clip = OverlayClip();
  // For a clip 100 pixels wide the right edge is 99 for outlines and 100 for sprites. An empty or
  // inverted clip counts as width 0 and leaves the pixels null, which callers have to test before
  // drawing.
  WindowRect area{0,
                  0,
                  std::max(clip.Width(), 0) - 1 + past,
                  std::max(clip.Height(), 0) - 1 + past,
                  static_cast<int16_t>(target.pitch),
                  -1,
                  nullptr};
  if (target.pixels != nullptr && clip.Width() > 0 && clip.Height() > 0) {
    area.pixels = target.pixels + static_cast<ptrdiff_t>(clip.top) * target.pitch + clip.left;
  }
  return area;
}

// Draws a sprite keyed with its top-left corner at the screen point.
void DrawIcon(const Sprite& sprite, int left, int top) {
  const WindowRect area = ClipTarget(1);
  if (area.pixels != nullptr) {
    // The target starts at the clip's corner, so the clip's left and top are subtracted. The hot
    // spot is added because the sprite is placed by it, while the caller gives the top-left
    // corner.
    const Rect clip = OverlayClip();
    DrawSprite(sprite, left - clip.left + sprite.hotX, top - clip.top + sprite.hotY, true, &area);
  }
}

// At the largest square size the marker is asked for at full zoom, otherwise at a scale taken from
// half the view's vertical world pixels per screen pixel. It is placed by its hot spot, one pixel
// right of and below the projected centre.
void DrawWaitingMarker(const world::UNITINFO& unit) {
  const MapView& view = CurrentMapView();
  const Sprite* marker =
      MapSprite(kWaitingMarker,
                view.squareSize == kLargestSquare ? kFullZoom : view.verticalWorldPerPixel / 2);
  if (marker == nullptr) {
    return;
  }
  const world::ProjectedPoint centre = world::ProjectPoint(unit.x, unit.y, unit.z);
  const WindowRect area = ClipTarget(1);
  if (area.pixels != nullptr) {
    const Rect clip = OverlayClip();
    DrawSprite(*marker, static_cast<int>(ViewX(view, centre.x)) + 1 - clip.left,
               static_cast<int>(ViewY(view, centre.y)) + 1 - clip.top, true, &area);
  }
}

// A disabled unit gets the disabled icon in the middle of its box and neither of the others, even
// when that icon is too large and is left out. Otherwise the speed and shots icons stand side by
// side on the bottom edge, each only while the unit has some of that value left.
void DrawStatusIcons(const world::UNITINFO& unit, const Rect& box) {
  const int width = box.right - box.left + 1;
  if ((unit.status & world::kStatusDisabled) != 0) {
    const Sprite* icon = MapSprite(kDisabledIcon);
    if (icon != nullptr && icon->width <= width && icon->height <= box.bottom - box.top + 1) {
      DrawIcon(*icon, box.left + (width - icon->width) / 2,
               (box.top + box.bottom + 1 - icon->height) / 2);
    }
    return;
  }
  const Sprite* icons[2] = {unit.speed > 0 ? MapSprite(kSpeedIcon) : nullptr,
                            unit.shots > 0 ? MapSprite(kShotsIcon) : nullptr};
  int count = 0;
  int used = 0;
  for (const Sprite* icon : icons) {
    if (icon != nullptr) {
      ++count;
      used += icon->width;
    }
  }
  // If the icons together are wider than the box, none is drawn, rather than one of them.
  const int free = width - used;
  if (count == 0 || free < 0) {
    return;
  }
  // One icon stands half the free width in, two a third of it apart.
  const int gap = free / (count + 1);
  // With a box 64 wide and icons of 10 and 12, 42 pixels are free and the gap is 14: the icons
  // start at 14 and 38 from the left, and 14 pixels remain on the right.
  int x = box.left + gap;
  for (const Sprite* icon : icons) {
    if (icon != nullptr) {
      // The box's bottom row belongs to it, so the added 1 puts the icon's last row exactly there.
      DrawIcon(*icon, x, box.bottom + 1 - icon->height);
      x += icon->width + gap;
    }
  }
}

// The bar hangs from a line near the top of the unit's world box, which is projected like the unit
// itself, so it follows height, zoom and tilt. For a one-square unit the line runs from 23 left to
// 23 right of the centre, 25 above it. Its thickness is in screen pixels and comes from the box's
// width.
void DrawHitsBar(const world::UNITINFO& unit, const Rect& box) {
  const int boxWidth = box.right - box.left + 1;
  const int half = BoxHalf(unit);
  platform::Rect world{unit.x - half + kBarInset, unit.y - half + kBarDrop,
                       unit.x + half - kBarInset, unit.y - half + kBarDrop};
  world::ProjectRectToScreen(world, unit.z);
  const MapView& view = CurrentMapView();
  const int left = static_cast<int>(ViewX(view, world.left));
  const int right = static_cast<int>(ViewX(view, world.right));
  const int top = static_cast<int>(ViewY(view, world.top));
  // A box of 24 pixels gives 24 / 8 = 3 rows and one of 64 gives 8. Three is the least that leaves
  // a row of colour between the two black frame rows.
  const int height = boxWidth > 23 ? boxWidth / 8 : 3;
  const HitsBar bar = ComputeHitsBar(unit.hits, unit.shield_strength, unit.effective_hits,
                                     unit.effective_shields, right - left + 1);
  if (bar.colour == HitsBarColour::kNone) {
    return;
  }
  const FixedColours& colours = ScreenColours();
  // The black rectangle is laid down first and the fill drawn one pixel inside it. What the fill
  // leaves uncovered is both the frame and the missing part of the bar.
  FillMapRect(left, top, right, top + height - 1, colours.black);
  const uint16_t fill = bar.colour == HitsBarColour::kRed     ? colours.red
                        : bar.colour == HitsBarColour::kGreen ? colours.green
                                                              : colours.yellow;
  // A fill of 0 puts the right edge left of the left one, for which FillMapRect draws nothing.
  FillMapRect(left + 1, top + 1, left + bar.fill, top + height - 2, fill);
}

// The frame has the one-square box for buildings too, unlike the selection frame, which uses
// BoxHalf. Its lines go straight to the map's target in screen coordinates, so nothing is shifted
// to the clip's corner.
void DrawGroupFrame(const world::UNITINFO& unit) {
  const platform::DrawTarget& target = platform::MapDrawTarget();
  const Rect clip = OverlayClip();
  if (target.pixels == nullptr || clip.Width() <= 0 || clip.Height() <= 0) {
    return;
  }
  const Rect box = ScreenBox(unit, kUnitBox);
  // The line clipper gets the last column and row that may be drawn, hence one less than the
  // clip's right and bottom.
  const platform::Rect lines{clip.left, clip.top, clip.right - 1, clip.bottom - 1};
  const uint16_t yellow = ScreenColours().yellow;
  DrawClippedLine(target.pixels, target.pitch, lines, box.left, box.top, box.right, box.top,
                  yellow);
  DrawClippedLine(target.pixels, target.pitch, lines, box.left, box.bottom, box.right, box.bottom,
                  yellow);
  DrawClippedLine(target.pixels, target.pitch, lines, box.left, box.top, box.left, box.bottom,
                  yellow);
  DrawClippedLine(target.pixels, target.pitch, lines, box.right, box.top, box.right, box.bottom,
                  yellow);
}

// A unit awaiting placement shows the notice in place of its name, and shows neither when its
// parent is gone. The name needs the names overlay and a selectable unit that is not of a tape
// type.
void DrawLabels(const world::UNITINFO& unit) {
  const FixedColours& colours = ScreenColours();
  if (IsOwn(unit) && unit.state == world::kStateAwaitingPlacement) {
    const auto* parent = static_cast<const world::UNITINFO*>(unit.parent_unit.Get());
    if (parent == nullptr) {
      return;
    }
    const char* name = world::UnitTypeName(parent->unit_type);
    char text[96];
    std::snprintf(text, sizeof(text), "New %s available", name != nullptr ? name : "");
    // The notice stands at the parent if that is stationary, otherwise at the new unit's own
    // position.
    DrawUnitName((parent->flags & world::kStationary) != 0 ? *parent : unit, text, colours.green);
    return;
  }
  if (world::GameScreenState().NamesOverlayOn != 0 && (unit.flags & world::kSelectable) != 0 &&
      !world::IsTapeType(unit.unit_type)) {
    const std::string name = unit.GetDisplayName();
    DrawUnitName(unit, name.c_str(), colours.yellow);
  }
}

void DrawSelectionOf(const world::UNITINFO& unit) {
  const WindowRect area = ClipTarget(0);
  if (area.pixels == nullptr) {
    return;
  }
  const Rect box = ScreenBox(unit, BoxHalf(unit));
  const Rect clip = OverlayClip();
  // The frame's box is made relative to the clip's corner, where the target's pixels begin. It may
  // lie partly or wholly outside the target.
  DrawSelectionFrame(
      area,
      {box.left - clip.left, box.top - clip.top, box.right - clip.left, box.bottom - clip.top},
      ScreenColours().white);
}

}  // namespace

// The view's clip includes its last column and row, so 1 is added to each before the two
// rectangles are intersected. When they do not overlap the result is inverted, with a width or
// height of 0 or less, and users of the clip have to check for that.
Rect OverlayClip() {
  const platform::Rect& view = CurrentMapView().clip;
  Rect clip{view.left, view.top, view.right + 1, view.bottom + 1};
  const ClipState& state = Clip();
  if (state.hasRect) {
    clip = {std::max(clip.left, state.rect.left), std::max(clip.top, state.rect.top),
            std::min(clip.right, state.rect.right), std::min(clip.bottom, state.rect.bottom)};
  }
  return clip;
}

// Scopes nest: the earlier state is saved here and put back at the end. Inside, the new rectangle
// replaces the outer one and is not intersected with it, though the view's own clip still applies.
OverlayClipScope::OverlayClipScope(const Rect& screenRect)
    : hadRect_(Clip().hasRect), savedRect_(Clip().rect) {
  Clip().hasRect = true;
  Clip().rect = screenRect;
}

OverlayClipScope::~OverlayClipScope() {
  Clip().hasRect = hadRect_;
  Clip().rect = savedRect_;
}

WindowRect OverlaySpriteTarget() { return ClipTarget(1); }

// The order of the calls is the stacking order: marker, icons, hits bar and group frame first,
// then the label, and the selection frame on top. The label and the selection frame are tried even
// for a unit outside the visible squares and rely on clipping alone.
void DrawUnitOverlays(world::UNITINFO& unit) {
  const world::ScreenState& screen = world::GameScreenState();
  const MapView& view = CurrentMapView();
  if ((unit.flags & world::kSelectable) != 0 && IsUnitInView(unit)) {
    // Only the viewing team's own units that hold no path get the marker, and only while squares
    // are at least 8 pixels wide.
    if (IsOwn(unit) && unit.path.Get() == nullptr && view.squareSize >= 8 &&
        (unit.state == world::kStateWaypointsWaiting || unit.state == kStateWaitingForGroup ||
         unit.state == world::kStatePathPending)) {
      DrawWaitingMarker(unit);
    }
    if (screen.StatusOverlayOn != 0 || screen.HitsOverlayOn != 0) {
      const Rect box = ScreenBox(unit, BoxHalf(unit));
      const platform::Rect& clip = view.clip;
      // All edges are included on both sides, so a box that touches the clip by a single pixel row
      // still counts.
      if (box.left <= clip.right && box.right >= clip.left && box.top <= clip.bottom &&
          box.bottom >= clip.top) {
        if (screen.StatusOverlayOn != 0) {
          DrawStatusIcons(unit, box);
        }
        // The bar needs squares larger than 8 pixels, while the marker above is still drawn at
        // exactly 8.
        if (screen.HitsOverlayOn != 0 && view.squareSize > 8) {
          DrawHitsBar(unit, box);
        }
      }
    }
    if (IsOwn(unit) && InSelectedGroup(unit)) {
      DrawGroupFrame(unit);
    }
  }
  DrawLabels(unit);
  if (Selected() == &unit) {
    DrawSelectionOf(unit);
  }
}

// Hits and shields are pooled. With 10 hits and 4 shields of a full 20 and 8, in a width of 30, 14
// of 28 remain: the fill is 14 * 28 / 28 = 14 pixels and the colour yellow, as green needs more
// than half. At 7 or fewer the bar is red.
HitsBar ComputeHitsBar(int hits, int shields, int fullHits, int fullShields, int width) {
  const int full = fullHits + fullShields;
  if (full <= 0) {
    return {};
  }
  // Held to the full value, so that a unit above it cannot push the fill past the frame.
  const int left = std::min(hits + shields, full);
  HitsBar bar;
  // Two pixels of the width belong to the frame. A width below 2 would make the product negative,
  // which is raised to 0.
  bar.fill = std::max(left * (width - 2) / full, 0);
  bar.colour = left <= full / 4  ? HitsBarColour::kRed
               : left > full / 2 ? HitsBarColour::kGreen
                                 : HitsBarColour::kYellow;
  return bar;
}

// Takes coordinates of the whole target, not of the clip's corner as the sprite helpers do. The
// clip's right and bottom are one past the edge and the rectangle's are included, hence the
// subtracted 1.
void FillMapRect(int left, int top, int right, int bottom, uint16_t colour) {
  const platform::DrawTarget& target = platform::MapDrawTarget();
  const Rect clip = OverlayClip();
  left = std::max(left, clip.left);
  top = std::max(top, clip.top);
  right = std::min(right, clip.right - 1);
  bottom = std::min(bottom, clip.bottom - 1);
  if (target.pixels == nullptr || right < left || bottom < top) {
    return;
  }
  platform::BufferFill(target.pixels + static_cast<ptrdiff_t>(top) * target.pitch + left,
                       right - left + 1, bottom - top + 1, target.pitch, colour);
}

void DrawUnitName(const world::UNITINFO& unit, const char* text, uint16_t colour) {
  DrawMapLabel(unit.x, unit.y, unit.z, (unit.flags & world::kBuilding) != 0 ? 128 : 64, text,
               kLabelInset, colour);
}

// A building also covers the next column and row, so one whose grid_x is a square left of the view
// still counts. The view's right and bottom squares belong to it.
bool IsUnitInView(const world::UNITINFO& unit) {
  const MapView& view = MainMapView();
  const int extra = (unit.flags & world::kBuilding) != 0 ? 1 : 0;
  return unit.grid_x + extra >= view.left && unit.grid_x <= view.right &&
         unit.grid_y + extra >= view.top && unit.grid_y <= view.bottom;
}

}  // namespace screen

// Path marks.
#include "screen/map/path_marks.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/blit_target.h"
#include "screen/map/map_sprites.h"
#include "screen/map/map_view.h"
#include "screen/map/terrain_redraw.h"
#include "screen/map/unit_circles.h"
#include "screen/map/unit_overlays.h"
#include "screen/screen_color.h"
#include "screen/sprite.h"
#include "world/view_projection.h"

namespace screen {
namespace {

// Draws the marks of a path on map squares: a direction arrow and a row of shot icons. Both
// project world points with world::ProjectPoint and then place them with ViewX and ViewY, so the
// current view must have been published for the two steps to agree. Each then cuts the box it
// covered to its clip and passes it, edges included, to KeepOverlayBoxDirty, unless nothing of it
// is left.
constexpr int kShotsIcon = 1653;  // "IL_SHOTS"
// The arrow in world pixels: half its shaft, and its barbs.
constexpr int kHalfShaft = 18;
constexpr int kBarb = 12;

// A direction's step, scaled so that diagonals are about as long as straight steps (x 0.7).
struct Vector {
  int x;
  int y;
};
// Index 0 points up the map and each next entry turns 45 degrees clockwise, y growing downwards.
// DrawPathArrow turns by adding to the index, so the order matters; its divisions by 10 match the
// length of a straight step.
constexpr std::array<Vector, 8> kUnitSteps = {Vector{0, -10}, {7, -7}, {10, 0},  {7, 7},
                                              {0, 10},        {-7, 7}, {-10, 0}, {-7, -7}};

struct ScreenPoint {
  int64_t x;
  int64_t y;
};

ScreenPoint Project(const MapView& view, int worldX, int worldY, int height) {
  const world::ProjectedPoint point = world::ProjectPoint(worldX, worldY, height);
  return {ViewX(view, point.x), ViewY(view, point.y)};
}

// Saturates, so that a point far off the screen stays on its own side instead of wrapping round.
int Narrow(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

void DrawPathArrow(int x, int y, int height, int direction, uint16_t colour) {
  const MapView& view = CurrentMapView();
  const platform::DrawTarget& target = platform::MapDrawTarget();
  if (target.pixels == nullptr || view.worldPerPixel <= 0) {
    return;
  }
  // The mask wraps any direction into the table, so 8 is the same as 0.
  const Vector along = kUnitSteps[direction & 7];
  // The barbs point back, a quarter turn either side of the reverse direction.
  const Vector left = kUnitSteps[(direction + 3) & 7];
  // For direction 0 the barbs use entries 3 and 5, (7, 7) and (-7, 7), and so run down and
  // outwards from the tip.
  const Vector right = kUnitSteps[(direction + 5) & 7];
  const int centreX = x * kSquarePixels + kSquarePixels / 2;
  const int centreY = y * kSquarePixels + kSquarePixels / 2;
  // Direction 0 puts the tip 18 world pixels above the square's centre and the tail 18 below. A
  // diagonal moves 7 * 18 / 10 = 12 on each axis.
  const int tipX = centreX + along.x * kHalfShaft / 10;
  const int tipY = centreY + along.y * kHalfShaft / 10;
  // Tail, tip, then the two barb ends. Each is projected by itself, so the arrow follows the tilt.
  const std::array<ScreenPoint, 4> points = {
      Project(view, centreX - along.x * kHalfShaft / 10, centreY - along.y * kHalfShaft / 10,
              height),
      Project(view, tipX, tipY, height),
      Project(view, tipX + left.x * kBarb / 10, tipY + left.y * kBarb / 10, height),
      Project(view, tipX + right.x * kBarb / 10, tipY + right.y * kBarb / 10, height)};
  const platform::Rect& clip = view.clip;
  const ScreenPoint& tip = points[1];
  for (const int from : {0, 2, 3}) {
    DrawClippedLine(target.pixels, target.pitch, clip, Narrow(points[from].x),
                    Narrow(points[from].y), Narrow(tip.x), Narrow(tip.y), colour);
  }
  // The box starts inside out, so the first point sets all four edges. It is built from the
  // unnarrowed 64-bit points; an arrow wholly outside the clip leaves it inside out again and
  // nothing is marked.
  int64_t boxLeft = INT64_MAX;
  int64_t boxTop = INT64_MAX;
  int64_t boxRight = INT64_MIN;
  int64_t boxBottom = INT64_MIN;
  for (const ScreenPoint& point : points) {
    boxLeft = std::min(boxLeft, point.x);
    boxTop = std::min(boxTop, point.y);
    boxRight = std::max(boxRight, point.x);
    boxBottom = std::max(boxBottom, point.y);
  }
  boxLeft = std::max<int64_t>(boxLeft, clip.left);
  boxTop = std::max<int64_t>(boxTop, clip.top);
  boxRight = std::min<int64_t>(boxRight, clip.right);
  boxBottom = std::min<int64_t>(boxBottom, clip.bottom);
  if (boxLeft <= boxRight && boxTop <= boxBottom) {
    KeepOverlayBoxDirty(boxLeft, boxTop, boxRight, boxBottom);
  }
}

// The row is left out altogether when it is wider than a square: with an icon 8 pixels wide, four
// fit at square size 32 and five do not.
void DrawPathShots(int x, int y, int height, int count) {
  const MapView& view = CurrentMapView();
  const Sprite* icon = MapSprite(kShotsIcon);
  if (count <= 0 || icon == nullptr || platform::MapDrawTarget().pixels == nullptr ||
      count * icon->width > view.squareSize) {
    return;
  }
  const Rect clip = OverlayClip();
  if (clip.Width() <= 0 || clip.Height() <= 0) {
    return;
  }
  // The corner gives the height of the square's top edge and the centre the middle of the row, so
  // the icons sit centred just above the square.
  const ScreenPoint corner = Project(view, x * kSquarePixels, y * kSquarePixels, height);
  const ScreenPoint centre = Project(view, x * kSquarePixels + kSquarePixels / 2,
                                     y * kSquarePixels + kSquarePixels / 2, height);
  const int64_t rowLeft = centre.x - int64_t{count} * icon->width / 2;
  const int64_t rowTop = corner.y - icon->height;
  const WindowRect area = OverlaySpriteTarget();
  for (int i = 0; i < count; ++i) {
    // Positions are relative to the overlay clip's corner, while the box below stays in view
    // coordinates.
    DrawSprite(*icon, Narrow(rowLeft + int64_t{i} * icon->width - clip.left + icon->hotX),
               Narrow(rowTop - clip.top + icon->hotY), true, &area);
  }
  const int64_t left = std::max<int64_t>(rowLeft, clip.left);
  const int64_t top = std::max<int64_t>(rowTop, clip.top);
  // This clip's right and bottom lie one past the edge, unlike the view's clip used for the arrow,
  // hence the - 1 after the cut.
  const int64_t right = std::min<int64_t>(rowLeft + int64_t{count} * icon->width, clip.right) - 1;
  const int64_t bottom = std::min<int64_t>(rowTop + icon->height, clip.bottom) - 1;
  if (left <= right && top <= bottom) {
    KeepOverlayBoxDirty(left, top, right, bottom);
  }
}

uint16_t AffordablePathColour() { return ScreenColours().white; }
uint16_t UnaffordablePathColour() { return ScreenColours().orange; }

}  // namespace screen

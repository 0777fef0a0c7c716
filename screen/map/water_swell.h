// The water swell: an ambient effect of the main map view. One 6 x 6 patch of raised and lowered
// water travels across the visible sea, bouncing off the map's edges, and starts again on the far
// side of the view when it drifts out of it.
//
// The swell lifts the water only as the map view draws it: its heights are a grid of its own over
// the map's vertices, which the view adds to the terrain's corner heights, and ships on it are
// drawn at its height. The terrain heights that sight and fire read stay as the map has them, and
// the swell draws from the screen's own generator: both would otherwise depend on where each
// player looks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace screen {

constexpr int kSwellSize = 6;
constexpr int kSwellDirections = 6;
// The swell runs only at this square size and above.
constexpr int kSwellSmallestSquare = 16;
// Below this map size either way there is no swell.
constexpr int kSwellSmallestMap = 8;
constexpr uint32_t kSwellFirstDelayMs = 3000;

// Per direction, the shape's heights; the first index is the column offset.
using SwellShape = std::array<std::array<int8_t, kSwellSize>, kSwellSize>;
extern const std::array<SwellShape, kSwellDirections> kSwellShapes;

// Vertex coordinates, edges included.
struct SwellArea {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = -1;
  int32_t bottom = -1;
};

class WaterSwell {
 public:
  // Takes the swell off and starts it again on the side of the view opposite its new direction
  // (the last one turned by -1, 0 or +1), the first step 3000 ms away.
  void Restart();
  // A step when its delay has passed: the patch moves a square, turns back three squares before
  // a map edge, restarts when it has left the view, and lifts the water vertices under it.
  void Step();
  // The lifted vertices back to 0 and the map under them redrawn.
  void Erase();

  // SetMapView's switch: running from square size 16 on, erased and stopped below. Start
  // restarts a swell that is not running.
  void Start();
  void Stop();
  bool running() const { return running_; }

  // 2 at first; SetMapView sets 15 - 13 x the view's tilt / 45.
  void SetHeightFactor(int factor) { heightFactor_ = factor; }
  int heightFactor() const { return heightFactor_; }

  bool active() const { return active_; }
  int direction() const { return direction_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int dx() const { return dx_; }
  int dy() const { return dy_; }
  const SwellArea& area() const { return area_; }

  // Tests: a swell heading in `direction` from square (x, y), its next step due now.
  void Place(int direction, int x, int y);

  // The lift of map vertex (column, row); 0 off the map or where the swell has not lifted it.
  int16_t Lift(int column, int row) const;
  // The lift of the water surface under world pixel (px, py), between its square's corners.
  int16_t LiftAt(int px, int py) const;

 private:
  // The area of vertices x - 2 .. x + 3 and y - 2 .. y + 3, held to the map's inner vertices.
  SwellArea AreaAround(int x, int y) const;
  // Sea units on the area's squares drawn at the water's height, and the area's terrain drawn
  // anew and marked dirty.
  void ShowArea(const SwellArea& area);
  bool MapTooSmall() const;
  size_t VertexIndex(int column, int row) const;

  bool running_ = false;
  bool active_ = false;
  int direction_ = 0;
  int dx_ = 0;
  int dy_ = 1;
  int x_ = 0;
  int y_ = 0;
  int heightFactor_ = 2;
  int rate_ = 4;  // steps a second
  uint32_t delayMs_ = kSwellFirstDelayMs;
  uint32_t lastStepTick_ = 0;
  SwellArea area_;
  SwellShape shape_{};
  // (map width + 1) x (map height + 1) lifts, row by row; sized at the first lift of a map.
  std::vector<int16_t> lift_;
  int liftColumns_ = 0;
};

// The one swell of the main view.
WaterSwell& TheWaterSwell();

}  // namespace screen

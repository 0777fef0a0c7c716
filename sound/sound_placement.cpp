// The distance rule. Distances are the larger of the two offsets, in squares, as 16-bit values;
// every division truncates toward zero.
#include "sound/sound_placement.h"

#include <algorithm>
#include <cstdlib>

namespace sound {
namespace {

constexpr int kSilentDistance = 112;  // squares: the largest map
// The offset that pans fully, and the span the pan is a share of: four times as wide, so the pan
// stays within a quarter of the centre.
constexpr int kFullPanDistance = 28;
constexpr int kPanSpan = 4 * kFullPanDistance;

}  // namespace

SoundPlacement PlaceSound(int baseVolume, int x, int y, const MapViewArea& view, bool reversed) {
  const int centreX = (view.left + view.right) / 2;
  const int centreY = (view.top + view.bottom) / 2;
  const int dx = static_cast<int16_t>(x - centreX);
  const int dy = static_cast<int16_t>(y - centreY);
  const int distance = std::max(std::abs(dx), std::abs(dy));
  SoundPlacement placement;
  placement.volume = baseVolume - baseVolume * distance / kSilentDistance;
  placement.pan =
      (std::clamp(dx, -kFullPanDistance, kFullPanDistance) + kPanSpan / 2) * 100 / kPanSpan;
  if (reversed) {
    placement.pan = 100 - placement.pan;
  }
  return placement;
}

}  // namespace sound

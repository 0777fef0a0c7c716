// Frame placement: map rectangle, projection, ground-cover squeeze, screen transform, clip, then
// the blitter's 16.16 steps.
#include "world/scaled_frame_rect.h"

#include <algorithm>

#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "world/screen_state.h"
#include "world/unit_flags.h"
#include "world/view_projection.h"

namespace world {
namespace {

constexpr int64_t kOne = 0x10000;  // 1.0 in 16.16
// The blitters' bias on each step, so that a step of exactly 1.0 keeps every source pixel.
constexpr int64_t kStepBias = 8;
constexpr int64_t kMaxRows = 0xFFFF;

// 16.16 source pixels per destination pixel for a source of `source` pixels drawn `destination`
// pixels wide; a destination narrower than 2 counts as 2.
uint32_t BlitStep(int source, int64_t destination) {
  return static_cast<uint32_t>((source * kOne - kOne) / (std::max<int64_t>(destination, 2) - 1) + kStepBias);
}

}  // namespace

bool ScaledFrameRect(Point position, int elevation, const platform::RleFrame& frame, int s,
                     const platform::Rect& clip, uint32_t flags) {
  if (frame.width < 1 || frame.height < 1) {
    return false;
  }
  platform::Rect map;
  if (s > 0) {
    map.left = position.x - 2 * frame.hotX / s;
    map.top = position.y - 2 * frame.hotY / s;
    map.right = map.left + (2 * frame.width - 2) / s;
    map.bottom = map.top + (2 * frame.height - 2) / s;
  } else {
    map.left = position.x - 4 * frame.hotX;
    map.top = position.y - 4 * frame.hotY;
    map.right = map.left + 4 * frame.width - 4;
    map.bottom = map.top + 4 * frame.height - 4;
  }
  ProjectRectToScreen(map, elevation);

  const MapViewPlacement& view = GameScreenState().placement;
  if ((flags & kGroundCover) != 0) {
    const int64_t middle = (static_cast<int64_t>(map.top) + map.bottom) / 2;
    map.top = static_cast<int32_t>(middle + (map.top - middle) * view.groundCoverFactor / kOne);
    map.bottom = static_cast<int32_t>(middle + (map.bottom - middle) * view.groundCoverFactor / kOne);
  }
  if (view.scale <= 0) {
    return false;
  }
  const auto toScreen = [&view](int32_t c, int32_t origin, int32_t screenOrigin) {
    return (static_cast<int64_t>(c) - origin) * kOne / view.scale + screenOrigin;
  };
  const int64_t left = toScreen(map.left, view.originX, view.screenX);
  const int64_t top = toScreen(map.top, view.originY, view.screenY);
  const int64_t right = toScreen(map.right, view.originX, view.screenX) + 1;
  const int64_t bottom = toScreen(map.bottom, view.originY, view.screenY) + 1;

  // Nothing is ever written left of or above the target's first pixel.
  const int64_t clippedLeft = std::max<int64_t>({left, clip.left, 0});
  const int64_t clippedTop = std::max<int64_t>({top, clip.top, 0});
  const int64_t clippedRight = std::min<int64_t>(right, clip.right);
  const int64_t clippedBottom = std::min<int64_t>(bottom, clip.bottom);
  if (clippedLeft >= clippedRight || clippedTop >= clippedBottom || clippedTop - top > kMaxRows) {
    return false;
  }

  platform::SpriteBlitState& state = platform::GetSpriteBlitState();
  state.horizontalStep = BlitStep(frame.width, right - left);
  state.verticalStep = BlitStep(frame.height, bottom - top);
  state.leftCut = static_cast<int>(clippedLeft - left);
  state.firstRow = static_cast<uint16_t>(clippedTop - top);
  state.visibleWidth = static_cast<int>(clippedRight - clippedLeft);
  state.rows = static_cast<uint16_t>(std::min(clippedBottom - clippedTop, kMaxRows));
  state.destinationOffset =
      static_cast<uint32_t>(clippedTop * platform::MapDrawTarget().pitch + clippedLeft);
  return true;
}

}  // namespace world

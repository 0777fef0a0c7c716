// DrawRleFrame on the platform's sprite blitter.
#include "screen/rle_frame_draw.h"

#include <algorithm>

#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "platform/rle_frame_set.h"

namespace screen {
namespace {

// A step of one source pixel per destination pixel, with the blitters' bias.
constexpr uint32_t kOneToOne = 0x10000 + 8;

}  // namespace

bool DrawRleFrame(const uint8_t* set, size_t size, int kind, int index, int x, int y,
                  const uint16_t* colours, const WindowRect& target) {
  platform::RleFrame frame;
  if (target.pixels == nullptr || colours == nullptr || !platform::RleGetFrame(set, size, kind, index, &frame)) {
    return false;
  }
  const TargetSize writable = WritableSize(target);
  const int left = x - frame.hotX;
  const int top = y - frame.hotY;
  const int firstColumn = std::max(left, 0);
  const int firstRow = std::max(top, 0);
  const int width = std::min(left + frame.width, writable.width) - firstColumn;
  const int rows = std::min(top + frame.height, writable.height) - firstRow;
  if (width <= 0 || rows <= 0) {
    return false;
  }
  platform::SpriteBlitState& s = platform::GetSpriteBlitState();
  s = platform::SpriteBlitState{};
  s.pictureBase = set;
  s.pictureSize = size;
  s.rowOffsets = frame.rowOffsets;
  s.frameWidth = frame.width;
  s.frameHeight = frame.height;
  s.verticalStep = kOneToOne;
  s.horizontalStep = kOneToOne;
  s.firstRow = static_cast<uint16_t>(firstRow - top);
  s.destinationOffset = static_cast<uint32_t>(firstRow * target.pitch + firstColumn);
  s.leftCut = firstColumn - left;
  s.visibleWidth = width;
  s.rows = static_cast<uint16_t>(rows);
  s.colorTable = colours;
  // The blitters draw into the one shared target; it is set for this frame and put back after.
  platform::DrawTarget& drawTarget = platform::MapDrawTarget();
  const platform::DrawTarget saved = drawTarget;
  drawTarget = {target.pixels, static_cast<uint16_t>(target.pitch)};
  platform::BlitScaledRleSprite();
  drawTarget = saved;
  return true;
}

}  // namespace screen

// Drawing a unit on the map view: its shadow, body, turret, stasis bubble and damage smoke, each
// frame scaled for the view's zoom and the unit's own scale, through the sprite blitters.
#include <algorithm>

#include "platform/blit_rle_sprite.h"
#include "platform/rle_frame_set.h"
#include "world/scaled_frame_rect.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"
#include "world/view_projection.h"
#include "world/world_map.h"

namespace world {
namespace {

// Frames whose size class (2 zoom / scale) is below these are too small to show.
constexpr int kSmallestBody = 4;
constexpr int kSmallestShadow = 8;
// Past this the unit is far below one screen pixel anyway; keeps the shift defined.
constexpr int kLargestScaleShift = 30;

// The unit's own scale s = 2^(scaler_adjust + 1): 2 for a unit at full size, growing as it
// shrinks away (entering, scaling out).
int UnitScale(uint8_t scalerAdjust) { return 1 << std::min(scalerAdjust + 1, kLargestScaleShift); }

int SizeClass(int s) { return 2 * GameScreenState().placement.zoom / s; }

// Pictures not marked full-scale cover twice the world pixels; low detail keeps them at half
// size, which doubles that again.
int PictureScale(int s, bool fullScale) {
  if (!fullScale) {
    s /= 2;
  }
  if (LowDetail()) {
    s /= 2;
  }
  return s;
}

bool HasTurret(uint32_t flags) { return (flags & (kTurretSprite | kSpinningTurret)) != 0; }

Point Offset(int16_t x, int16_t y, int dx, int dy) {
  return {static_cast<int16_t>(x + dx), static_cast<int16_t>(y + dy)};
}

// The frame, with the blitter state's picture fields set to it; false when the set has no such
// frame.
bool SelectFrame(const std::vector<uint8_t>& set, int kind, int index, platform::RleFrame* frame) {
  if (!platform::RleGetFrame(set.data(), set.size(), kind, index, frame)) {
    return false;
  }
  platform::SpriteBlitState& state = platform::GetSpriteBlitState();
  state.pictureBase = set.data();
  state.pictureSize = set.size();
  state.rowOffsets = frame->rowOffsets;
  state.frameWidth = frame->width;
  state.frameHeight = frame->height;
  return true;
}

}  // namespace

void UNITINFO::DrawShadow(Point position, int frame, const platform::Rect& clip) {
  if ((status & kStatusFrozen) != 0 || !IsUnitType(unit_type)) {
    return;
  }
  const std::vector<uint8_t>* shadow = UnitTypes[unit_type].shadow;
  const int s = UnitScale(scaler_adjust);
  if (shadow == nullptr || SizeClass(s) < kSmallestShadow) {
    return;
  }
  platform::RleFrame header{};
  const Point from = Offset(position.x, position.y, -shadow_offset_x, -shadow_offset_y);
  if (SelectFrame(*shadow, platform::kRleKindShadow, frame, &header) &&
      ScaledFrameRect(from, z, header, PictureScale(s, (type_flags2 & kTypeLargeShadows) != 0), clip, flags)) {
    platform::BlitScaledRleShadow();
  }
}

void UNITINFO::DrawCurrentShadow(const platform::Rect& clip) { DrawShadow({x, y}, image_index, clip); }

void UNITINFO::DrawFrame(Point position, int frame, const platform::Rect& clip, int type) {
  if (!IsUnitType(type)) {
    return;
  }
  const UnitTypeInfo& info = UnitTypes[type];
  const int s = UnitScale(scaler_adjust);
  if (info.image == nullptr || SizeClass(s) < kSmallestBody) {
    return;
  }
  platform::RleFrame header{};
  if (!SelectFrame(*info.image, platform::kRleKindUnit, frame, &header) ||
      !ScaledFrameRect(position, z, header, PictureScale(s, (info.flags2 & kTypeLargePictures) != 0), clip,
                       flags)) {
    return;
  }
  platform::SpriteBlitState& blit = platform::GetSpriteBlitState();
  blit.colorTable = Services<ScreenServices>().GetTeamColorTable(type, team, true);
  if (info.animation == nullptr) {
    blit.alphaBase = nullptr;
    platform::BlitScaledRleSprite();
    return;
  }
  // The alpha plane mirrors the picture byte for byte; the walk may only reach what both hold.
  blit.alphaBase = info.animation->data();
  blit.pictureSize = std::min(blit.pictureSize, info.animation->size());
  platform::BlitScaledRleAlpha();
}

void UNITINFO::DrawUnit(const platform::Rect& clip) {
  const bool frozen = (status & kStatusFrozen) != 0;
  DrawFrame({x, y}, image_index, clip, unit_type);
  if (HasTurret(flags) && !frozen) {
    DrawFrame(Offset(x, y, turret_offset_x, turret_offset_y), turret_image_index, clip, unit_type);
  }
  if (frozen) {
    DrawFrame({x, y}, 0, clip, kStasisBubbleType);
  }
}

void UNITINFO::DrawUnitWithShadow(const platform::Rect& clip) {
  DrawCurrentShadow(clip);
  DrawFrame({x, y}, image_index, clip, unit_type);
  if (HasTurret(flags)) {
    DrawFrame(Offset(x, y, turret_offset_x, turret_offset_y), turret_image_index, clip, unit_type);
  }
  if ((status & kStatusFrozen) != 0) {
    DrawFrame({x, y}, 0, clip, kStasisBubbleType);
  } else if (showing_damage != 0) {
    DrawFrame(Offset(x, y, damage_offset_x, damage_offset_y), damage_index, clip, kSmokeTrailType);
  }
}

bool UNITINFO::IntersectsRect(const platform::Rect& rect) const {
  for (platform::Rect area : {sprite_rect, shadow_rect}) {
    ProjectRectToScreen(area, z);
    if (area.left < rect.right && area.right >= rect.left && area.top < rect.bottom && area.bottom >= rect.top) {
      return true;
    }
  }
  return false;
}

}  // namespace world

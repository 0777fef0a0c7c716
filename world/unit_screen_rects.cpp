// The two rectangles of the map view that a unit covers, in world pixels: its sprite (body, turret
// and damage smoke) and its shadow. The map view redraws what they mark.
#include <algorithm>

#include "platform/rle_frame_set.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

// A shadow separate from the sprite must start this far right of and below it; closer, one
// rectangle covers both.
constexpr int kSeparateShadowGap = 16;
constexpr int32_t kEmptyRectLow = 32000;

// Inside out, so the first Unite takes over the other rectangle's edges: min(32000, 600) is 600
// and max(-32000, 700) is 700.
platform::Rect EmptyShadowRect() { return {kEmptyRectLow, kEmptyRectLow, -kEmptyRectLow, -kEmptyRectLow}; }

void Unite(platform::Rect& rect, const platform::Rect& other) {
  rect.left = std::min(rect.left, other.left);
  rect.top = std::min(rect.top, other.top);
  rect.right = std::max(rect.right, other.right);
  rect.bottom = std::max(rect.bottom, other.bottom);
}

}  // namespace

// Grows the rectangle to cover one frame whose hot spot lies at (x, y). A missing or zero-sized
// frame leaves it as it was.
void ExtendRectByFrame(platform::Rect& rect, int x, int y, const std::vector<uint8_t>* frameSet, int frame,
                       bool bodyForm, bool fullScale) {
  platform::RleFrame header{};
  if (frameSet == nullptr ||
      !platform::RleGetFrame(frameSet->data(), frameSet->size(),
                             bodyForm ? platform::kRleKindUnit : platform::kRleKindShadow, frame, &header) ||
      header.width <= 0 || header.height <= 0) {
    return;
  }
  // World pixels per picture pixel: 1 at full scale, otherwise 2, and twice that in low detail. At
  // scale 2, a frame 40 wide with hotX 20 at x = 672 spans 632 to 711, both edges included.
  const int scale = (fullScale ? 1 : 2) * (LowDetail() ? 2 : 1);
  const int left = x - header.hotX * scale;
  const int top = y - header.hotY * scale;
  Unite(rect, {left, top, left + header.width * scale - 1, top + header.height * scale - 1});
}

// Call it again after a change of position, picture or offsets. A unit whose type has no image
// keeps its old rectangles.
void UNITINFO::UpdateScreenRects() {
  if (!IsUnitType(unit_type) || UnitTypes[unit_type].image == nullptr) {
    return;
  }
  const UnitTypeInfo& type = UnitTypes[unit_type];
  // The sprite rectangle starts as the whole footprint, 64 or 128 pixels a side, so it is never
  // empty even when no frame is found; the frames can only widen it.
  const int half = (flags & kBuilding) != 0 ? 64 : 32;
  sprite_rect = {x - half, y - half, x + half - 1, y + half - 1};
  const bool largeBody = (type_flags2 & kTypeLargePictures) != 0;
  ExtendRectByFrame(sprite_rect, x, y, type.image, image_index, true, largeBody);
  const bool hasTurret = (flags & (kTurretSprite | kSpinningTurret)) != 0;
  const int turretX = x + turret_offset_x;
  const int turretY = y + turret_offset_y;
  if (hasTurret) {
    ExtendRectByFrame(sprite_rect, turretX, turretY, type.image, turret_image_index, true, largeBody);
  }
  if (showing_damage != 0) {
    const UnitTypeInfo& smoke = UnitTypes[kSmokeTrailType];
    ExtendRectByFrame(sprite_rect, x + damage_offset_x, y + damage_offset_y, smoke.image, damage_index, true,
                      (smoke.flags2 & kTypeLargePictures) != 0);
  }

  platform::Rect shadow = EmptyShadowRect();
  const bool largeShadow = (type_flags2 & kTypeLargeShadows) != 0;
  ExtendRectByFrame(shadow, x - shadow_offset_x, y - shadow_offset_y, type.shadow, image_index, false, largeShadow);
  if (hasTurret) {
    ExtendRectByFrame(shadow, turretX - shadow_offset_x, turretY - shadow_offset_y, type.shadow, turret_image_index,
                      false, largeShadow);
  }
  // Both edges must clear the gap: with the sprite starting at 640, a shadow starting at 650 is
  // merged and one at 656 may stay separate if its top clears too.
  const bool separate = !shadow.IsEmpty() && shadow.left >= sprite_rect.left + kSeparateShadowGap &&
                        shadow.top >= sprite_rect.top + kSeparateShadowGap;
  if (!separate) {
    // An empty shadow simply becomes the sprite rectangle here, so shadow_rect can be marked for
    // redraw either way.
    Unite(shadow, sprite_rect);
  }
  shadow_rect = shadow;
}

void UNITINFO::Invalidate() {
  ScreenServices& screen = Services<ScreenServices>();
  screen.InvalidateMapRect(shadow_rect, z);
  screen.InvalidateMapRect(sprite_rect, z);
}

bool UNITINFO::IsSeenOnScreen() const {
  const ScreenState& screen = GameScreenState();
  return screen.SeeAll != 0 || TeamSeesUnit(screen.ViewingTeam, *this);
}

// Call before changing the unit, while the rectangles still cover its old picture, and hand the
// result to EndRedraw.
bool UNITINFO::BeginRedraw() {
  const bool seen = IsSeenOnScreen();
  if (seen) {
    Invalidate();
  }
  return seen;
}

// The rectangles are rebuilt even for an unseen unit, so they're current when it next needs
// drawing; only the marking depends on the earlier answer.
void UNITINFO::EndRedraw(bool seen) {
  UpdateScreenRects();
  if (seen) {
    Invalidate();
  }
}

}  // namespace world

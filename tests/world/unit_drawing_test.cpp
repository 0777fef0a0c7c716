// Placing and drawing unit frames into a small 16-bit target: the placement numbers, the size
// thresholds, which overlays each drawing shows, and the idle animations of units at rest.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "tests/world/unit_fixture.h"
#include "tools/rle_frame_writer.h"
#include "world/game_flow_state.h"
#include "world/scaled_frame_rect.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr uint16_t kGround = 0x1234;
constexpr uint16_t kShadowed = (kGround >> 1) & 0x7BEF;
constexpr uint8_t kBodyIndex = 5;
constexpr uint8_t kTurretIndex = 6;
constexpr uint8_t kBubbleIndex = 7;
constexpr uint8_t kSmokeIndex = 8;
constexpr uint16_t kBodyColour = 0xF800;
constexpr uint16_t kTurretColour = 0x07E0;
constexpr uint16_t kBubbleColour = 0x001F;
constexpr uint16_t kSmokeColour = 0xFFFF;

// A w x h frame of one colour index with its hot spot in the middle.
tools::RleFramePicture SolidFrame(int w, int h, uint8_t index) {
  return {static_cast<int16_t>(w), static_cast<int16_t>(h), static_cast<int16_t>(w / 2),
          static_cast<int16_t>(h / 2), std::vector<uint8_t>(static_cast<size_t>(w * h), index)};
}

class UnitDrawingTest : public ::testing::Test {
 protected:
  UnitDrawingTest() : pixels_(kWidth * kHeight, kGround) {
    world.UseLandMap(8, 8);
    world.SetSetting(core::SettingKey::enhanced_graphics, 1);
    GameFlow().IdleAnimationsOn = 1;
    platform::MapDrawTarget() = {pixels_.data(), kWidth};
    platform::SpriteBlitState& state = platform::GetSpriteBlitState();
    state = {};
    state.halfMask = 0x7BEF;
    GameScreenState().placement = {};
    GameScreenState().placement.scale = 0x10000;  // one world pixel a screen pixel
    colours_.fill(0);
    colours_[kBodyIndex] = kBodyColour;
    colours_[kTurretIndex] = kTurretColour;
    colours_[kBubbleIndex] = kBubbleColour;
    colours_[kSmokeIndex] = kSmokeColour;
    world.screen.teamColours = colours_.data();

    // The tank's frame 0 is its body, frame 1 its turret, a smaller square of its own colour.
    tankImage_ = tools::WriteRleFrameSet({SolidFrame(16, 16, kBodyIndex), SolidFrame(6, 6, kTurretIndex)},
                                         platform::kRleKindUnit);
    tankShadow_ = tools::WriteRleFrameSet({SolidFrame(16, 16, 1)}, platform::kRleKindShadow);
    bubble_ = tools::WriteRleFrameSet({SolidFrame(2, 2, kBubbleIndex)}, platform::kRleKindUnit);
    smoke_ = tools::WriteRleFrameSet({SolidFrame(2, 2, kSmokeIndex), SolidFrame(2, 2, kSmokeIndex)},
                                     platform::kRleKindUnit);
    UnitTypes[kTank].image = &tankImage_;
    UnitTypes[kTank].shadow = &tankShadow_;
    UnitTypes[kTank].flags2 |= kTypeLargePictures | kTypeLargeShadows;
    UnitTypes[kStasisBubbleType].image = &bubble_;
    UnitTypes[kStasisBubbleType].flags2 |= kTypeLargePictures;
    UnitTypes[kSmokeTrailType].image = &smoke_;
    UnitTypes[kSmokeTrailType].flags2 |= kTypeLargePictures;

    held_ = UnitWorld::Make(kTank, 0, 0, 0, 1);
    UNITINFO& tank = unit();
    tank.x = 24;
    tank.y = 24;
    tank.z = 0;
    tank.flags |= kTurretSprite;
    tank.image_index = 0;
    tank.turret_image_index = 1;
    tank.turret_offset_x = 12;  // the turret stands apart from the body so each shows on its own
    tank.turret_offset_y = 0;
    tank.shadow_offset_x = -12;  // the shadow falls to the right, below the body
    tank.shadow_offset_y = -14;
    tank.scaler_adjust = 0;
  }
  ~UnitDrawingTest() override { platform::MapDrawTarget() = {}; }

  UNITINFO& unit() { return *Unit(held_); }
  uint16_t At(int x, int y) const { return pixels_[static_cast<size_t>(y * kWidth + x)]; }
  int Count(uint16_t colour) const { return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), colour)); }
  static platform::Rect WholeTarget() { return {0, 0, kWidth, kHeight}; }

  UnitWorld world;
  std::vector<uint16_t> pixels_;
  std::array<uint16_t, 256> colours_{};
  std::vector<uint8_t> tankImage_, tankShadow_, bubble_, smoke_;
  core::SmartPointer held_;
};

struct PlacementCase {
  const char* name;
  int width, height;  // frame size; the hot spot is in the middle
  Point position;
  int s;
  platform::Rect clip;
  MapViewPlacement view;
  uint32_t flags;
  uint32_t horizontalStep, verticalStep;
  int leftCut, firstRow, visibleWidth, rows;
  uint32_t destinationOffset;
};

MapViewPlacement OneToOne() {
  MapViewPlacement view;
  view.scale = 0x10000;
  return view;
}

MapViewPlacement HalfSizeShifted() {
  MapViewPlacement view;
  view.scale = 0x20000;
  view.originX = 100;
  view.originY = 50;
  view.screenX = 10;
  view.screenY = 5;
  return view;
}

MapViewPlacement GroundSquashed() {
  MapViewPlacement view = OneToOne();
  view.groundCoverFactor = 0x8000;
  return view;
}

TEST_F(UnitDrawingTest, ScaledFrameRectPlacesAndClipsFrames) {
  const platform::Rect whole = WholeTarget();
  const PlacementCase cases[] = {
      // 8 x 8 at scale 2: a frame pixel per world pixel, step 1.0 plus the bias.
      {"full scale", 8, 8, {20, 20}, 2, whole, OneToOne(), 0, 65544, 65544, 0, 0, 8, 8, 16 * 64 + 16},
      // Scale 1 doubles the frame: 15 pixels wide for 8 (the last pixel is not stretched).
      {"double", 8, 8, {20, 20}, 1, whole, OneToOne(), 0, 32776, 32776, 0, 0, 15, 15, 12 * 64 + 12},
      // Scale 0 or less quadruples it.
      {"quadruple", 8, 8, {20, 20}, 0, whole, OneToOne(), 0, 16392, 16392, 0, 0, 29, 29, 4 * 64 + 4},
      // Cut at the top left: the cuts say where drawing starts inside the frame.
      {"top left cut", 8, 8, {2, 2}, 2, whole, OneToOne(), 0, 65544, 65544, 2, 2, 6, 6, 0},
      // Cut by the clip's right edge (exclusive).
      {"right cut", 8, 8, {62, 20}, 2, whole, OneToOne(), 0, 65544, 65544, 0, 0, 6, 8, 16 * 64 + 58},
      // A frame 1 pixel wide still divides by a width of at least 2.
      {"width 1", 1, 1, {20, 20}, 2, whole, OneToOne(), 0, 8, 8, 0, 0, 1, 1, 20 * 64 + 20},
      // Half-size view shifted by its origins: 116..123 becomes 18..21, 66..73 becomes 13..16.
      {"view transform", 8, 8, {120, 70}, 2, whole, HalfSizeShifted(), 0, 152925, 152925, 0, 0, 4, 4,
       13 * 64 + 18},
      // Ground cover squeezed to half its height about its middle row 19: rows 18..21.
      {"ground cover", 8, 8, {20, 20}, 2, whole, GroundSquashed(), kGroundCover, 65544, 152925, 0, 0, 8, 4,
       18 * 64 + 16},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameScreenState().placement = c.view;
    const platform::RleFrame frame{static_cast<int16_t>(c.width), static_cast<int16_t>(c.height),
                                   static_cast<int16_t>(c.width / 2), static_cast<int16_t>(c.height / 2), nullptr};
    ASSERT_TRUE(ScaledFrameRect(c.position, 0, frame, c.s, c.clip, c.flags));
    const platform::SpriteBlitState& state = platform::GetSpriteBlitState();
    EXPECT_EQ(state.horizontalStep, c.horizontalStep);
    EXPECT_EQ(state.verticalStep, c.verticalStep);
    EXPECT_EQ(state.leftCut, c.leftCut);
    EXPECT_EQ(state.firstRow, c.firstRow);
    EXPECT_EQ(state.visibleWidth, c.visibleWidth);
    EXPECT_EQ(state.rows, c.rows);
    EXPECT_EQ(state.destinationOffset, c.destinationOffset);
  }
}

TEST_F(UnitDrawingTest, AFrameOutsideTheClipLeavesTheStateUntouched) {
  platform::SpriteBlitState& state = platform::GetSpriteBlitState();
  state.horizontalStep = 77;
  state.destinationOffset = 99;
  const platform::RleFrame frame{8, 8, 4, 4, nullptr};
  EXPECT_FALSE(ScaledFrameRect({200, 20}, 0, frame, 2, WholeTarget(), 0));
  EXPECT_FALSE(ScaledFrameRect({20, 20}, 0, frame, 2, {30, 0, 64, 48}, 0));  // left of the clip
  EXPECT_FALSE(ScaledFrameRect({20, 20}, 0, frame, 2, {0, 0, 16, 48}, 0));   // ends at its edge
  EXPECT_EQ(state.horizontalStep, 77u);
  EXPECT_EQ(state.destinationOffset, 99u);
}

TEST_F(UnitDrawingTest, SmallFramesLoseTheirShadowFirstThenTheirBody) {
  struct Case {
    int zoom;
    bool body;
    bool shadow;
  };
  for (const Case& c : {Case{3, false, false}, Case{4, true, false}, Case{7, true, false}, Case{8, true, true}}) {
    SCOPED_TRACE(c.zoom);
    std::fill(pixels_.begin(), pixels_.end(), kGround);
    GameScreenState().placement.zoom = c.zoom;
    unit().DrawUnitWithShadow(WholeTarget());
    EXPECT_EQ(Count(kBodyColour) > 0, c.body);
    EXPECT_EQ(Count(kShadowed) > 0, c.shadow);
  }
}

TEST_F(UnitDrawingTest, DrawingWithShadowShowsShadowBodyTurretAndSmoke) {
  unit().showing_damage = 1;
  unit().damage_index = 1;
  unit().damage_offset_x = -20;  // the smoke rises at the far left
  unit().DrawUnitWithShadow(WholeTarget());
  EXPECT_EQ(At(24, 24), kBodyColour);
  EXPECT_EQ(At(36, 24), kTurretColour);
  EXPECT_EQ(At(4, 24), kSmokeColour);
  EXPECT_EQ(Count(kBodyColour), 16 * 16);
  EXPECT_EQ(Count(kTurretColour), 6 * 6);
  EXPECT_EQ(Count(kSmokeColour), 2 * 2);
  // The shadow lies 12 right and 14 down, drawn first: where the body covers it the body shows.
  EXPECT_EQ(At(42, 44), kShadowed);
  EXPECT_EQ(Count(kShadowed), 16 * 16 - 4 * 2);
}

TEST_F(UnitDrawingTest, LowDetailDrawsHalfSizePicturesTwiceAsLarge) {
  world.SetSetting(core::SettingKey::enhanced_graphics, 0);
  unit().DrawUnit(WholeTarget());
  // 16 frame pixels over 31 screen pixels; the turret (11 x 11 from x 30) covers 9 columns of it.
  EXPECT_EQ(Count(kBodyColour), 31 * 31 - 9 * 11);
}

TEST_F(UnitDrawingTest, AFrozenTurretUnitShowsItsTurretOnlyWithItsShadow) {
  unit().status |= kStatusFrozen;
  unit().showing_damage = 1;  // the bubble takes the place of the smoke
  unit().DrawUnit(WholeTarget());
  EXPECT_EQ(Count(kTurretColour), 0);
  EXPECT_EQ(Count(kBubbleColour), 2 * 2);
  EXPECT_EQ(Count(kBodyColour) + Count(kBubbleColour), 16 * 16);

  std::fill(pixels_.begin(), pixels_.end(), kGround);
  unit().DrawUnitWithShadow(WholeTarget());
  EXPECT_EQ(Count(kTurretColour), 6 * 6);
  EXPECT_EQ(Count(kBubbleColour), 2 * 2);
  EXPECT_EQ(Count(kSmokeColour), 0);
  EXPECT_EQ(Count(kShadowed), 0);  // a frozen unit casts none
}

TEST_F(UnitDrawingTest, AnAlphaSetBlendsTheBodyIntoTheGround) {
  // The alpha plane repeats the picture's layout with 128 (half) in place of each pixel.
  std::vector<uint8_t> alpha = tools::WriteRleFrameSet({SolidFrame(16, 16, 128), SolidFrame(6, 6, 128)},
                                                       platform::kRleKindEffect);
  UnitTypes[kTank].animation = &alpha;
  platform::SpriteBlitState& state = platform::GetSpriteBlitState();
  state.redMask = 0xF800;
  state.greenMask = 0x07E0;
  state.blueMask = 0x001F;
  unit().DrawUnit(WholeTarget());
  UnitTypes[kTank].animation = nullptr;
  EXPECT_EQ(Count(kBodyColour), 0);
  const uint16_t blended = At(24, 24);
  EXPECT_EQ(blended & 0xF800, ((kGround & 0xF800) + ((kBodyColour & 0xF800) - (kGround & 0xF800)) / 2) & 0xF800);
  EXPECT_EQ(Count(blended), 16 * 16);
}

TEST_F(UnitDrawingTest, SeaBobbingReturnsToTheStartEvery64Calls) {
  GameFlow().NewFrame = 1;
  const int16_t x = unit().x;
  const int16_t y = unit().y;
  for (int cycle = 0; cycle < 4; ++cycle) {
    int moves = 0;
    for (int call = 0; call < 64; ++call) {
      moves += unit().BobSeaStep() ? 1 : 0;
    }
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(unit().x, x);
    EXPECT_EQ(unit().y, y);
    EXPECT_EQ(unit().shadow_offset_x, -12);
  }
  EXPECT_EQ(unit().bobbing_state, 0);
  // The first move of the second quarter goes north-east, and the shadow the other way.
  unit().bobbing_state = 64;
  EXPECT_TRUE(unit().BobSeaStep());
  EXPECT_EQ(unit().x, x + 1);
  EXPECT_EQ(unit().y, y - 1);
  EXPECT_EQ(unit().shadow_offset_x, -13);
  EXPECT_EQ(unit().shadow_offset_y, -13);
}

TEST_F(UnitDrawingTest, HoverBobbingReturnsToTheStartEvery8Calls) {
  GameFlow().NewFrame = 1;
  const int16_t x = unit().x;
  for (int call = 1; call <= 64; ++call) {
    unit().BobHoverStep();
    if (call % 8 == 0) {
      EXPECT_EQ(unit().x, x) << call;
      EXPECT_EQ(unit().shadow_offset_x, -12) << call;
    }
  }
  unit().bobbing_state = 16 + 3;  // direction east, phase 3 of 8: out
  EXPECT_TRUE(unit().BobHoverStep());
  EXPECT_EQ(unit().x, x + 1);
  EXPECT_EQ(unit().shadow_offset_x, -14);
}

TEST_F(UnitDrawingTest, BobbingMovesOnceAFrameAndOnlyWhileIdleAnimationsRun) {
  GameFlow().NewFrame = 1;
  EXPECT_TRUE(unit().BobSeaStep());
  GameFlow().NewFrame = 0;
  unit().bobbing_state = 32;
  EXPECT_FALSE(unit().BobSeaStep());  // moved this frame already: the phase waits
  EXPECT_EQ(unit().bobbing_state, 32);
  GameFlow().NewFrame = 1;
  GameFlow().IdleAnimationsOn = 0;
  EXPECT_FALSE(unit().BobSeaStep());
  EXPECT_EQ(unit().bobbing_state, 32);
  GameFlow().IdleAnimationsOn = 1;
  EXPECT_TRUE(unit().BobSeaStep());
  EXPECT_EQ(unit().y, 24);  // out and back
}

TEST_F(UnitDrawingTest, OnlyBurningTreesBurnDown) {
  core::SmartPointer tree = UnitWorld::Make(kTree, 6, 1, 1, 7);
  UNITINFO& t = *Unit(tree);
  t.AnimateEffects(40);
  EXPECT_EQ(t.burn_time, 0);
  EXPECT_TRUE(CallsNamed(world.calls, "RemoveUnitLeavingRubble").empty());

  t.burn_time = 50;
  t.AnimateEffects(40);
  EXPECT_EQ(t.burn_time, 10);
  EXPECT_TRUE(CallsNamed(world.calls, "RemoveUnitLeavingRubble").empty());
  t.AnimateEffects(40);
  EXPECT_EQ(CallsNamed(world.calls, "RemoveUnitLeavingRubble"),
            (testing_support::CallLog{"RemoveUnitLeavingRubble(7, 1)"}));
}

TEST_F(UnitDrawingTest, RubbleStopsSmokingWhenItsBurnTimeRunsOut) {
  core::SmartPointer rubble = UnitWorld::Make(kSmallRubble, 6, 1, 1, 7);
  UNITINFO& r = *Unit(rubble);
  r.showing_damage = 1;
  r.burn_time = 30;
  r.AnimateEffects(20);
  EXPECT_EQ(r.showing_damage, 1);
  r.AnimateEffects(20);
  EXPECT_EQ(r.showing_damage, 0);
}

TEST_F(UnitDrawingTest, DamageSmokeAdvancesEveryThirdCallAndWraps) {
  UNITINFO& u = unit();
  u.showing_damage = 1;
  u.damage_base = 3;
  u.damage_max = 6;
  u.damage_index = 4;
  u.damage_delay = 0;
  std::vector<int> frames;
  for (int call = 0; call < 9; ++call) {
    u.AnimateEffects(1);
    frames.push_back(u.damage_index);
  }
  EXPECT_EQ(frames, (std::vector<int>{5, 5, 5, 3, 3, 3, 4, 4, 4}));
}

TEST_F(UnitDrawingTest, ARectMeetsTheUnitByItsSpriteOrItsShadow) {
  // Flat view: the rectangles are not moved by the projection.
  GameScreenState().projection.flatMode = 1;
  unit().sprite_rect = {10, 10, 20, 20};
  unit().shadow_rect = {40, 40, 50, 50};
  struct Case {
    platform::Rect rect;
    bool meets;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, false},   // its right and bottom edge only reach the sprite's corner
      {{0, 0, 11, 11}, true},
      {{20, 20, 30, 30}, true},  // the sprite's right and bottom edge count
      {{21, 21, 30, 30}, false},
      {{45, 45, 46, 46}, true},  // inside the shadow only
      {{60, 0, 70, 70}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unit().IntersectsRect(c.rect), c.meets) << c.rect.left << ", " << c.rect.top;
  }
  GameScreenState().projection.flatMode = 0;
}

}  // namespace
}  // namespace world

// The rectangles of the map view a unit covers: its footprint grown by its body, turret and
// damage-smoke frames, and its shadow, separate only when it lies well right of and below.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/setting_keys.h"
#include "platform/rle_frame_set.h"
#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "tests/world/file_forms.h"
#include "tests/world/unit_fixture.h"
#include "tools/rle_frame_writer.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace platform {
// Found by gtest through the namespace of Rect, so it has to stay in platform; a failed comparison
// then prints the four edges.
void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
}  // namespace platform

namespace world {
namespace {

using testing_support::CallsNamed;
using world_test::Unit;
using world_test::UnitWorld;

constexpr int kTank = 38;      // has a turret
constexpr int kShipyard = 14;  // 2 x 2
constexpr int kRadarStation = 0;

// A solid frame whose hot spot is the pixel that falls on the unit's position. Its left edge is
// therefore x minus hotX times the scale.
tools::RleFramePicture Frame(int16_t width, int16_t height, int16_t hotX, int16_t hotY) {
  return {width, height, hotX, hotY, std::vector<uint8_t>(static_cast<size_t>(width) * height, 1)};
}

class UnitScreenRectsTest : public ::testing::Test {
 protected:
  UnitScreenRectsTest() {
    world.UseLandMap(16, 16);
    // At this setting frames are drawn at twice their stored size; with it off, at four times.
    world.SetSetting(core::SettingKey::enhanced_graphics, 1);
    for (int type : {kTank, kShipyard, kRadarStation}) {
      // The type table points at this fixture's own buffers, which are already built when the
      // constructor body runs.
      UnitTypes[type].image = &body_;
      UnitTypes[type].shadow = &shadow_;
    }
    UnitTypes[kSmokeTrailType].image = &smoke_;
    // Without the full-scale flag the smoke doubles in size like the other frames.
    UnitTypes[kSmokeTrailType].flags2 = 0;
  }

  UnitWorld world;
  // Frame 0 lies within a square, frame 1 is wide, frame 2 is a turret.
  std::vector<uint8_t> body_ =
      tools::WriteRleFrameSet({Frame(4, 4, 2, 2), Frame(40, 10, 20, 5), Frame(10, 10, 0, 0)}, platform::kRleKindUnit);
  std::vector<uint8_t> shadow_ =
      tools::WriteRleFrameSet({Frame(4, 4, 0, 0), Frame(4, 4, 0, 0), Frame(4, 4, 0, 0)}, platform::kRleKindShadow);
  std::vector<uint8_t> smoke_ = tools::WriteRleFrameSet({Frame(20, 20, 0, 0)}, platform::kRleKindUnit);
};

// Right and bottom edges are inclusive. The wide frame, 40 pixels with its hot spot at 20, starts
// at 320 - 2 * 20 = 280 and ends at 280 + 80 - 1 = 359. In low detail it runs from 240 to 399, and
// at full scale it fits inside the footprint and changes nothing.
TEST_F(UnitScreenRectsTest, TheRectanglesCoverTheFramesTheUnitShows) {
  struct Case {
    const char* what;
    int type;
    int16_t image;
    int16_t shadowOffsetX;
    int16_t shadowOffsetY;
    uint32_t typeFlags2;
    bool lowDetail;
    bool damage;
    platform::Rect sprite;
    platform::Rect shadow;
  };
  // The unit stands at (320, 320); its square's footprint is 288 .. 351.
  const Case cases[] = {
      {"small frame", kTank, 0, 0, 0, 0, false, false, {288, 288, 351, 351}, {320, 320, 327, 327}},
      {"wide frame", kTank, 1, 0, 0, 0, false, false, {280, 288, 359, 351}, {320, 320, 327, 327}},
      {"full scale", kTank, 1, 0, 0, 0x80, false, false, {288, 288, 351, 351}, {320, 320, 327, 327}},
      {"low detail", kTank, 1, 0, 0, 0, true, false, {240, 288, 399, 351}, {320, 320, 335, 335}},
      {"full-scale shadow", kTank, 0, 0, 0, 0x100, false, false, {288, 288, 351, 351}, {320, 320, 323, 323}},
      {"shadow up and left", kTank, 0, 40, 40, 0, false, false, {288, 288, 351, 351}, {280, 280, 351, 351}},
      {"shadow close to the left edge", kTank, 0, 20, -20, 0, false, false, {288, 288, 351, 351}, {288, 288, 351, 351}},
      {"shadow close to the top edge", kTank, 0, -20, 20, 0, false, false, {288, 288, 351, 351}, {288, 288, 351, 351}},
      {"no such frame", kTank, 99, 0, 0, 0, false, false, {288, 288, 351, 351}, {288, 288, 351, 351}},
      {"damage smoke", kTank, 0, 0, 0, 0, false, true, {288, 260, 399, 351}, {320, 320, 327, 327}},
      {"2 x 2 at (383, 383)", kShipyard, 0, 0, 0, 0, false, false, {319, 319, 446, 446}, {383, 383, 390, 390}},
  };
  for (const Case& c : cases) {
    world.SetSetting(core::SettingKey::enhanced_graphics, c.lowDetail ? 0 : 1);
    core::SmartPointer held = UnitWorld::Make(c.type, 0, 5, 5);
    UNITINFO& unit = *Unit(held);
    // A tank has a turret by default, and its frame would widen the rectangles these cases
    // measure.
    unit.flags &= ~(kTurretSprite | kSpinningTurret);
    unit.type_flags2 = c.typeFlags2;
    unit.image_index = c.image;
    unit.shadow_offset_x = c.shadowOffsetX;
    unit.shadow_offset_y = c.shadowOffsetY;
    // A 2 x 2 building is centred on the corner its four squares share, so its footprint reaches
    // 64 pixels to each side: 383 - 64 = 319, and 319 + 128 - 1 = 446.
    unit.x = unit.y = c.type == kShipyard ? 383 : 320;
    if (c.damage) {
      unit.showing_damage = 1;
      unit.damage_index = 0;
      // Damage offsets are added, unlike the shadow's. The smoke covers 360 to 399 across and 260
      // to 299 down, which stretches the sprite's rectangle to the right and upward.
      unit.damage_offset_x = 40;
      unit.damage_offset_y = -60;
    }
    unit.UpdateScreenRects();
    EXPECT_EQ(unit.sprite_rect, c.sprite) << c.what;
    EXPECT_EQ(unit.shadow_rect, c.shadow) << c.what;
  }
}

TEST_F(UnitScreenRectsTest, ATurretAddsItsFrameAtItsOffsetToBothRectangles) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 5, 5);
  UNITINFO& unit = *Unit(held);
  ASSERT_NE(unit.flags & kTurretSprite, 0u);
  unit.x = unit.y = 320;
  unit.image_index = 0;
  unit.turret_image_index = 2;
  unit.turret_offset_x = 30;
  unit.turret_offset_y = 30;
  unit.UpdateScreenRects();
  // The turret frame starts at 320 + 30 = 350 and is 20 pixels wide when doubled, so it ends at
  // 369. Its shadow, 8 pixels wide, ends at 357.
  EXPECT_EQ(unit.sprite_rect, (platform::Rect{288, 288, 369, 369}));
  EXPECT_EQ(unit.shadow_rect, (platform::Rect{320, 320, 357, 357}));
}

TEST_F(UnitScreenRectsTest, ALoadedUnitCoversTheFramesItShowsWhateverItsFileSaid) {
  core::SmartPointer held = UnitWorld::Make(kRadarStation, 0, 5, 5, 1);
  UNITINFO& unit = *Unit(held);
  unit.x = unit.y = 320;
  unit.image_index = 1;
  // Nonsense values that go into the file, so a loader that trusted them would fail the checks
  // below.
  unit.sprite_rect = unit.shadow_rect = {1, 2, 3, 4};
  // What frame 1, the wide one, covers when the rectangles are worked out afresh; the binary form
  // keeps the image index.
  const platform::Rect sprite{280, 288, 359, 351};
  const platform::Rect shadow{320, 320, 327, 327};

  const world_test::Bytes saved =
      world_test::SavedBytes([&](core::SmartFileWriter& writer) { writer.WriteObject(&unit); });
  core::SmartFileReader reader;
  reader.OpenMemory(saved.data(), saved.size());
  core::SmartPointer binary = reader.ReadObject();
  ASSERT_NE(binary.Get(), nullptr);
  EXPECT_EQ(Unit(binary)->sprite_rect, sprite);
  EXPECT_EQ(Unit(binary)->shadow_rect, shadow);

  const std::string text = world_test::SavedText([&](core::TextFileWriter& writer) {
    writer.BeginStructure("unit");
    unit.TextSave(writer);
    writer.EndStructure();
  });
  core::SmartPointer fromText = new UNITINFO;
  world_test::LoadText(text, "unit", *Unit(fromText));
  // The text form lays the frames out anew: the radar shows frame 0 of its direction, the small one.
  EXPECT_EQ(Unit(fromText)->sprite_rect, (platform::Rect{288, 288, 351, 351}));
  EXPECT_EQ(Unit(fromText)->shadow_rect, shadow);
}

TEST_F(UnitScreenRectsTest, ATypeWithoutPicturesKeepsItsRectangles) {
  // Without a picture there is no frame to measure, so the update must leave the old values alone.
  UnitTypes[kTank].image = nullptr;
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 5, 5);
  Unit(held)->sprite_rect = {1, 2, 3, 4};
  Unit(held)->UpdateScreenRects();
  EXPECT_EQ(Unit(held)->sprite_rect, (platform::Rect{1, 2, 3, 4}));
}

TEST_F(UnitScreenRectsTest, InvalidatingMarksTheShadowThenTheSpriteAtTheUnitsHeight) {
  core::SmartPointer held = UnitWorld::Make(kTank, 0, 5, 5);
  UNITINFO& unit = *Unit(held);
  unit.z = 12;
  // Set by hand and not matching the tank's frames: the log shows that Invalidate uses the stored
  // rectangles as they are and does not work them out again.
  unit.sprite_rect = {1, 2, 3, 4};
  unit.shadow_rect = {5, 6, 7, 8};
  unit.Invalidate();
  EXPECT_EQ(CallsNamed(world.calls, "InvalidateMapRect"),
            (testing_support::CallLog{"InvalidateMapRect(5, 6, 7, 8, 12)", "InvalidateMapRect(1, 2, 3, 4, 12)"}));
}

}  // namespace
}  // namespace world

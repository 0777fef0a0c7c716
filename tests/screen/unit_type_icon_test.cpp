// Unit-type icons: the reduced icon made once and again after a cache flush, the turret over the
// body, the team marker, and the row with the type's name.
#include "screen/unit_type_icon.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/resource_names.h"
#include "platform/rle_frame_set.h"
#include "screen/unit_type_graphics.h"
#include "tests/screen/widget_fixture.h"
#include "tools/rle_frame_writer.h"

namespace screen {
namespace {

constexpr int kType = 38;  // "Tank"
constexpr uint8_t kBody = 20;
constexpr uint8_t kTurret = 30;
constexpr uint8_t kMarker = 1;

class UnitTypeIconTest : public test_support::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    saved_ = world::UnitTypes;
    world::UnitTypes[kType] = world::DefaultUnitTypes[kType];
    record().flags = world::kSelectable;
    record().flags2 = 0;
    // A 16 x 16 body of colour 20 with a marker pixel at its centre, and a 4 x 4 turret.
    std::vector<uint8_t> body(256, kBody);
    body[8 * 16 + 8] = kMarker;
    const tools::RleFramePicture frames[] = {{16, 16, 8, 8, body}, {4, 4, 2, 2, std::vector<uint8_t>(16, kTurret)}};
    tools::ResourceFileWriter file;
    file.Add(core::ResourceName(record().iconResource), 2, tools::WriteRleFrameSet({frames[0], frames[1]}, 2));
    OpenResources(std::move(file));
  }
  void TearDown() override {
    world::UnitTypes = saved_;
    WidgetTest::TearDown();
  }
  static world::UnitTypeInfo& record() { return world::UnitTypes[kType]; }

  // Draws the icon centred at (20, 20) of a 40 x 40 canvas; answers the canvas.
  std::vector<uint16_t> Draw(int team = 0) {
    std::vector<uint16_t> canvas(40 * 40, 0);
    DrawUnitTypeIcon(WindowRect{0, 0, 39, 39, 40, -1, canvas.data()}, kType, team, 20, 20);
    return canvas;
  }
  static int Count(const std::vector<uint16_t>& canvas, uint16_t pixel) {
    return static_cast<int>(std::count(canvas.begin(), canvas.end(), pixel));
  }
  static int IconWidth() {
    platform::RleFrame frame;
    EXPECT_TRUE(platform::RleGetFrame(record().icon->data(), record().icon->size(), 2, 0, &frame));
    return frame.width;
  }

  std::array<world::UnitTypeInfo, world::kUnitTypeCount> saved_;
};

TEST_F(UnitTypeIconTest, AReducedIconIsMadeOnceAndAgainAfterTheCacheIsFlushed) {
  record().flags |= world::kBuilding;
  record().flags2 = world::kTypeLargePictures;
  const std::vector<uint16_t> first = Draw();
  EXPECT_EQ(IconWidth(), 4);
  EXPECT_EQ(Count(first, PixelOf(kBody)) + Count(first, ScreenColours().team[0]), 16) << "16 x 16 reduced by 4";
  const std::vector<uint8_t>* cached = core::GetResourceData(record().iconResource);
  EXPECT_EQ(cached, record().icon);
  Draw();
  EXPECT_EQ(core::GetResourceData(record().iconResource), cached) << "not reduced again";
  EXPECT_EQ(IconWidth(), 4);

  ResetUnitTypeGraphics(record());  // the records refilled while the cache keeps the copy
  Draw();
  EXPECT_EQ(IconWidth(), 4) << "reduced from the file, never from the reduced copy";
  core::Resources().FreeCache(0, core::kMemEndResource);
  ResetUnitTypeGraphics(record());
  Draw();
  EXPECT_EQ(IconWidth(), 4) << "reduced once more after a flush";
}

TEST_F(UnitTypeIconTest, TheTurretGoesOverTheBodyAndTheMarkerTakesTheTeamsColour) {
  const std::vector<uint16_t> plain = Draw(1);
  EXPECT_EQ(Count(plain, PixelOf(kTurret)), 0) << "no turret flag";
  EXPECT_EQ(plain[20 * 40 + 20], ScreenColours().team[1]);
  EXPECT_EQ(plain[12 * 40 + 12], PixelOf(kBody)) << "the body's top left at (12, 12)";

  record().flags |= world::kTurretSprite;
  record().icon = nullptr;
  const std::vector<uint8_t> frameData = {1, 1, 0, 0, 8, -6 & 0xFF};  // direction 0 offset (8, -6)
  record().frameData = &frameData;
  const std::vector<uint16_t> turret = Draw(6);
  EXPECT_EQ(Count(turret, PixelOf(kTurret)), 16);
  // The offset halved (2 x reduction 1): the turret's hot spot at (24, 17).
  EXPECT_EQ(turret[15 * 40 + 22], PixelOf(kTurret));
  EXPECT_EQ(turret[18 * 40 + 25], PixelOf(kTurret));
  EXPECT_EQ(turret[20 * 40 + 20], 0) << "no team: the marker is transparent";
  record().frameData = nullptr;
}

TEST_F(UnitTypeIconTest, IconsAndRowsStayInsideTheirTarget) {
  std::vector<uint16_t> canvas(60 * 20, 0xABCD);
  const WindowRect target{0, 0, 59, 9, 60, -1, canvas.data() + 5 * 60};  // rows 5 to 14 only
  DrawUnitTypeIcon(target, kType, 0, 2, 1);
  DrawUnitTypeRow(target, kType, -10, -20, 80, 0x4444);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (y < 5 || y >= 15) {
        ASSERT_EQ(canvas[y * 60 + x], 0xABCD) << x << "," << y;
      }
    }
  }
  EXPECT_NE(canvas[5 * 60], 0xABCD) << "the part of the icon that shows";
}

}  // namespace
}  // namespace screen

// Units of the sample set drawn on the map view as a player sees them: several kinds, teams and
// facings, a frozen and a smoking unit and an aircraft with its shadow, at full zoom on the left
// and half zoom on the right, written out as a picture to look at ("units.ppm" in QOR2_LOOK_DIR
// when it is set, else in the test's own folder).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/resource_stream.h"
#include "core/resources.h"
#include "platform/blit_target.h"
#include "platform/screen.h"
#include "platform/window_manager.h"
#include "screen/screen_color.h"
#include "screen/unit_type_graphics.h"
#include "screen/window.h"
#include "screen/world_screen_services.h"
#include "tests/support/window_system_fixture.h"
#include "tools/sample_resources.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace screen {
namespace {

constexpr int kFactoryMenu = 3338;  // "SCRNMNUF", a full-screen window to draw in
constexpr int kHalf = 320;

struct Placed {
  int type;
  int team;
  int facing;
  int x;
  int y;
};

class UnitDrawingLookTest : public testing_support::WindowSystemTest {
 protected:
  void SetUp() override {
    WindowSystemTest::SetUp();
    StartLibrary();
    SetupHiColorFormat();
    core::PixelMasks masks{};
    platform::ScreenGetPixelMasks(&masks.red, &masks.green, &masks.blue);
    core::Resources() = core::ResourceArchive(masks);
    ASSERT_EQ(core::Resources().OpenFile(core::MakeMemoryResourceStream(tools::BuildSampleResourceFile())), 0);
    saved_ = world::UnitTypes;
    for (int type = 0; type < world::kUnitTypeCount; ++type) {
      InitUnitTypeFromDefaults(world::UnitTypes[type], world::DefaultUnitTypes[type]);
      LoadUnitTypeGraphics(world::UnitTypes[type], type);
    }
    world::InstallServices<world::ScreenServices>(&services_);
    savedScreen_ = world::GameScreenState().placement;
  }
  void TearDown() override {
    world::GameScreenState().placement = savedScreen_;
    world::InstallServices<world::ScreenServices>(nullptr);
    platform::MapDrawTarget() = {};
    world::UnitTypes = saved_;
    core::Resources() = core::ResourceArchive();
    WindowSystemTest::TearDown();
  }

  std::array<world::UnitTypeInfo, world::kUnitTypeCount> saved_;
  WorldScreenServices services_;
  world::MapViewPlacement savedScreen_;
};

TEST_F(UnitDrawingLookTest, SampleUnitsAtTwoZoomLevels) {
  Window window(kFactoryMenu);
  ASSERT_TRUE(window.Open(false));
  WindowRect context;
  window.GetContext(&context);
  ASSERT_GE(context.right, 2 * kHalf);
  const uint16_t ground = ScreenColours().moss;
  for (int y = 0; y < context.bottom; ++y) {
    std::fill_n(context.pixels + y * context.pitch, context.right, ground);
  }
  platform::MapDrawTarget() = {context.pixels, static_cast<uint16_t>(context.pitch)};

  // Tanks of four teams turning, a constructor, an air transport, a ship, a radar, a frozen tank, a
  // smoking tank, a fighter in flight and a factory.
  const std::vector<Placed> placed = {
      {38, 0, 0, 64, 64},   {38, 1, 1, 160, 64},  {38, 2, 2, 256, 64},  {38, 3, 3, 352, 64},
      {36, 4, 5, 64, 160},  {61, 5, 6, 160, 160}, {56, 0, 4, 256, 160}, {0, 1, 0, 352, 160},
      {38, 2, 7, 64, 256},  {38, 3, 4, 160, 256}, {59, 4, 2, 288, 256}, {16, 5, 0, 128, 416},
  };
  std::vector<core::SmartPointer> units;
  for (const Placed& p : placed) {
    auto* unit = new world::UNITINFO(p.type, p.team, 1, p.facing);
    unit->x = static_cast<int16_t>(p.x);
    unit->y = static_cast<int16_t>(p.y);
    unit->shadow_offset_x = -6;
    unit->shadow_offset_y = -6;
    units.emplace_back(unit);
  }
  auto& frozen = *static_cast<world::UNITINFO*>(units[8].Get());
  frozen.status |= world::kStatusFrozen;
  auto& smoking = *static_cast<world::UNITINFO*>(units[9].Get());
  smoking.showing_damage = 1;
  smoking.damage_index = 3;
  smoking.damage_offset_y = -10;
  auto& aircraft = *static_cast<world::UNITINFO*>(units[10].Get());
  aircraft.shadow_offset_x = -40;
  aircraft.shadow_offset_y = -40;

  // Full zoom (32 screen pixels a square) on the left half, half zoom on the right.
  struct View {
    int zoom;
    int32_t scale;
    int screenX;
  };
  for (const View& view : {View{32, 0x20000, 0}, View{16, 0x40000, kHalf}}) {
    world::MapViewPlacement& placement = world::GameScreenState().placement;
    placement = {};
    placement.zoom = view.zoom;
    placement.scale = view.scale;
    placement.screenX = view.screenX;
    const platform::Rect clip{view.screenX, 0, view.screenX + kHalf, context.bottom};
    for (core::SmartPointer& held : units) {
      static_cast<world::UNITINFO*>(held.Get())->DrawUnitWithShadow(clip);
    }
  }

  platform::WindowDraw(window.id());
  const char* lookDir = std::getenv("QOR2_LOOK_DIR");
  const std::filesystem::path picture = std::filesystem::path(lookDir != nullptr ? lookDir : folder()) / "units.ppm";
  ASSERT_TRUE(backend().WritePpm(picture.string()));

  // The first tank's body covers its centre at full zoom (world 64, 64 is screen 32, 32) and at
  // half zoom (screen 336, 16); its team marker band is in team 0's colour.
  EXPECT_NE(ScreenPixel(32, 32 - 2), ground);
  EXPECT_NE(ScreenPixel(kHalf + 16, 16 - 1), ground);
  int marked = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      marked += ScreenPixel(x, y) == ScreenColours().team[0] ? 1 : 0;
    }
  }
  EXPECT_GT(marked, 10);
  for (core::SmartPointer& held : units) {
    static_cast<world::UNITINFO*>(held.Get())->ClearUnitLinks();
  }
}

}  // namespace
}  // namespace screen

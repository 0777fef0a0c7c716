// Drawing 400 sample tanks with their shadows and turrets into a 640 x 480 map view at full and
// half zoom, against a memcpy of the whole screen in the same run. Items are units drawn.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <vector>

#include "core/settings.h"
#include "platform/blit_rle_sprite.h"
#include "platform/blit_target.h"
#include "platform/rle_frame_set.h"
#include "tools/rle_frame_writer.h"
#include "tools/sample_unit_icons.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_types.h"

namespace {

// Draws a block of tanks through the game's own unit drawing, which reads its images, colours,
// target and view from global state. The scene owns the image data, pixel buffer and colour
// service and points the globals at them, so it must outlive the drawing and stay where it was
// built. The benchmark then sets the view for its zoom and resets it when done. A plain copy of a
// screen of the same size gives the yardstick.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kUnits = 400;

class TableServices : public world::ScreenServices {
 public:
  TableServices() {
    for (int i = 0; i < 256; ++i) {
      table_[i] = static_cast<uint16_t>(i * 0x0101 + 1);
    }
    table_[0] = 0;
  }
  // The arguments are ignored: tanks of all six teams used here get the same colours.
  const uint16_t* GetTeamColorTable(int, int, bool) override { return table_.data(); }

 private:
  std::array<uint16_t, 256> table_{};
};

struct TankScene {
  TankScene() : target(kWidth * kHeight, 0x2222) {
    core::GlobalSettings().SetSettingInt(core::SettingKey::enhanced_graphics, 1);
    world::UnitTypeInfo& tank = world::UnitTypes[kTank];
    const tools::RleFramePicture body = tools::SampleUnitBody(world::DefaultUnitTypes[kTank], 1);
    tools::RleFramePicture shadow = body;
    // The shadow is the body's outline filled with 1; pixels that are 0 stay 0, so both have the
    // same shape.
    for (uint8_t& pixel : shadow.pixels) {
      pixel = pixel != 0 ? 1 : 0;
    }
    // The order sets the frame numbers: body 0 and turret 1, which image_index and
    // turret_image_index below rely on.
    image = tools::WriteRleFrameSet({body, tools::SampleUnitTurret(1)}, platform::kRleKindUnit);
    shadows = tools::WriteRleFrameSet({shadow}, platform::kRleKindShadow);
    tank.image = &image;
    tank.shadow = &shadows;
    tank.animation = nullptr;
    // 20 x 20 tanks, one a square, over a 20 x 20 square area (the whole view at full zoom).
    for (int i = 0; i < kUnits; ++i) {
      auto* unit = new world::UNITINFO(kTank, i % 6, 1, 0);
      // The centre of a 64-pixel square: unit 21 is in column 1, row 1, so x and y are both 96.
      unit->x = static_cast<int16_t>((i % 20) * 64 + 32);
      unit->y = static_cast<int16_t>((i / 20) * 64 + 32);
      unit->z = 0;
      unit->flags |= world::kTurretSprite;
      unit->image_index = 0;
      unit->turret_image_index = 1;
      unit->shadow_offset_x = -6;
      unit->shadow_offset_y = -6;
      units.emplace_back(unit);
    }
    world::InstallServices<world::ScreenServices>(&services);
    platform::MapDrawTarget() = {target.data(), kWidth};
    platform::GetSpriteBlitState().halfMask = 0x7BEF;
  }
  ~TankScene() {
    // The globals still point into this scene's members, which are destroyed right after this
    // body, so they are cleared first.
    world::InstallServices<world::ScreenServices>(nullptr);
    platform::MapDrawTarget() = {};
    world::UnitTypes[kTank].image = nullptr;
    world::UnitTypes[kTank].shadow = nullptr;
  }

  static constexpr int kTank = 38;
  std::vector<uint16_t> target;
  std::vector<uint8_t> image;
  std::vector<uint8_t> shadows;
  std::vector<core::SmartPointer> units;
  TableServices services;
};

void BM_DrawUnitsWithShadow(benchmark::State& state) {
  TankScene scene;
  world::MapViewPlacement& view = world::GameScreenState().placement;
  view = {};
  view.zoom = static_cast<int>(state.range(0));
  // A 16.16 fixed-point ratio: zoom 32 gives 2 * 0x10000 and zoom 16 gives 4 * 0x10000. The
  // division is in whole numbers, so a zoom must divide 64 evenly to be exact, and must not be 0.
  view.scale = 64 / view.zoom * 0x10000;  // world pixels a screen pixel
  const platform::Rect clip{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    for (core::SmartPointer& held : scene.units) {
      // The target is not cleared between passes, so each pass draws over the last and no clearing
      // is timed.
      static_cast<world::UNITINFO*>(held.Get())->DrawUnitWithShadow(clip);
    }
    benchmark::DoNotOptimize(scene.target.data());
  }
  state.SetItemsProcessed(state.iterations() * kUnits);
  world::GameScreenState().placement = {};
}
BENCHMARK(BM_DrawUnitsWithShadow)->Arg(32)->Arg(16);

void BM_MemcpyScreenBesideUnits(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234);
  std::vector<uint16_t> to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint16_t));
    benchmark::DoNotOptimize(to.data());
  }
  // This reports bytes, 614400 a pass, while the drawing reports units, so compare the two by time
  // per pass.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(from.size() * sizeof(uint16_t)));
}
BENCHMARK(BM_MemcpyScreenBesideUnits);

}  // namespace

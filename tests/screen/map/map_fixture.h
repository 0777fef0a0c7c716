// A game screen's map view for tests: the headless window system with the sample data, a clean
// world model with the screen's real services, a full-screen window bound to the screen layout,
// the fixture worlds loaded as the game loads worlds, and units placed as the game places them.
// Every global of the map views is put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/clan_attributes.h"
#include "core/setting_keys.h"
#include "core/smart_object.h"
#include "platform/blit_target.h"
#include "platform/window_manager.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/map_flush.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_redraw.h"
#include "screen/map/map_view.h"
#include "screen/map/minimap.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/tile_shading.h"
#include "screen/map/view_geometry.h"
#include "screen/map/view_sliders.h"
#include "screen/screen_layout.h"
#include "screen/unit_type_graphics.h"
#include "screen/world_screen_services.h"
#include "tests/support/screen_globals.h"
#include "tests/support/test_world.h"
#include "tests/support/window_system_fixture.h"
#include "tools/fixture_worlds.h"
#include "world/deposits.h"
#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace screen::test_support {

// Puts every global of the map views in its state at program start.
inline void ResetMapViews() { testing_support::ResetScreenGlobals(); }

class MapViewTest : public testing_support::WindowSystemTest {
 protected:
  static constexpr int kSampleWorld = 4;  // the sample set names world 4 "WORLD5.DMO"

  void SetUp() override {
    WindowSystemTest::SetUp();
    world_ = std::make_unique<testing_support::TestWorld>();
    StartWithSampleData();
    core::OpenClanAttributes();
    core::SetUnitTypeNameFunction(world::UnitTypeName);
    world::InstallServices<world::ScreenServices>(&services_);
    world_->SetSetting(core::SettingKey::enhanced_graphics, 1);
    for (int team = 0; team < world::kPlayerTeams; ++team) {
      world_->SetTeam(team, team < 2 ? world::kTeamLocalHuman : world::kTeamNone, 1);
    }
    for (int type = 0; type < world::kUnitTypeCount; ++type) {
      InitUnitTypeFromDefaults(world::UnitTypes[type], world::DefaultUnitTypes[type]);
      LoadUnitTypeGraphics(world::UnitTypes[type], type);
    }
    window_ = platform::WindowCreate(0, 0, 640, 480, 0, platform::kWindowNeverRaise);
    ASSERT_GE(window_, 0);
    BindScreenLayouts(window_, platform::WindowGetBuffer(window_));
    SetCurrentLayout(0);
    ResetMapViews();
    world::GameScreenState().ViewingTeam = world::kNeutralTeam;
  }

  void TearDown() override {
    ForgetUnits();
    world_.reset();
    ResetMapViews();
    BindScreenLayouts(0, nullptr);
    SetCurrentLayout(0);
    WindowSystemTest::TearDown();
  }

  void LoadWorld(const tools::FixtureWorld& fixture) {
    fixture_ = fixture;
    std::string error;
    ASSERT_TRUE(tools::WriteFixtureWorld(fixture, (folder() / "WORLD5.DMO").string(), &error))
        << error;
    world_->gameFlow.programFolder = folder().string() + "/";
    world::LoadWorldMap(kSampleWorld);
    world_->StartGame(world::worldMap.mapWidth, world::worldMap.mapHeight);
    world::deposits.assign(1, world::MineralInfo{});
    for (const tools::FixtureDeposit& d : fixture.deposits) {
      world::MineralInfo deposit;
      deposit.kind = d.gold ? world::kDepositGold : world::kDepositMaterial;
      deposit.x = static_cast<int16_t>(d.x);
      deposit.y = static_cast<int16_t>(d.y);
      deposit.amount = static_cast<uint8_t>(d.amount);
      world::worldMap.depositIndexGrid.Cell(d.x, d.y) =
          static_cast<uint8_t>(world::deposits.size());
      world::deposits.push_back(deposit);
    }
    world::revealAll = true;  // deposits show to every team
  }

  void ShowMainView(int squareSize, int tilt, int centreX, int centreY, int layout = 0) {
    SetCurrentLayout(layout);
    BindScreenLayouts(window_, platform::WindowGetBuffer(window_));
    const WindowRect* entry = GetLayoutRect(kMapViewElement);
    SetMapRect({entry->left, entry->top, entry->right, entry->bottom});
    SetMapViewScale(MainMapView(), squareSize, tilt);
    MakeMapViewCurrent(MainMapView());
    UpdateZoomIndicator();
    SetViewCentre(centreX, centreY);
  }

  world::UNITINFO* Place(int type, int team, int x, int y, int facing = 0) {
    auto* unit = new world::UNITINFO(type, team, static_cast<uint16_t>(units_.size() + 1), facing);
    units_.emplace_back(unit);
    unit->visible_to.fill(1);
    unit->PlaceAt(x, y, true);
    return unit;
  }

  // Lets go of the placed units (the next world load takes them out of the game).
  void ForgetUnits() {
    for (core::SmartPointer& held : units_) {
      static_cast<world::UNITINFO*>(held.Get())->ClearUnitLinks();
    }
    units_.clear();
  }

  // The flush shows the whole view after the backdrop was drawn, as the frame's redraw does.
  void RedrawAll() {
    InvalidateMapView();
    DrawMainDirtyRects();
    FlushMapToScreen(GetMapViewGeometry().backdropDrawn);
  }

  void RedrawDirty() {
    DrawMainDirtyRects();
    FlushMapToScreen(GetMapViewGeometry().backdropDrawn);
  }

  std::vector<uint16_t> MainViewPixels() {
    const WindowRect* entry = GetLayoutRect(kMapViewElement);
    std::vector<uint16_t> pixels;
    for (int y = entry->top; y <= entry->bottom; ++y) {
      for (int x = entry->left; x <= entry->right; ++x) {
        pixels.push_back(ScreenPixel(x, y));
      }
    }
    return pixels;
  }

  void WriteLook(const std::string& name) {
    const char* lookDir = std::getenv("QOR2_LOOK_DIR");
    const std::filesystem::path picture =
        std::filesystem::path(lookDir != nullptr ? lookDir : folder().string()) / name;
    ASSERT_TRUE(backend().WritePpm(picture.string()));
  }

  std::unique_ptr<testing_support::TestWorld> world_;
  WorldScreenServices services_;
  int window_ = -1;
  tools::FixtureWorld fixture_;
  std::vector<core::SmartPointer> units_;
};

}  // namespace screen::test_support

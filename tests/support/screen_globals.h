// Puts the game screen's globals (the map views with their dirty lists, geometry, shading and
// panes, the water swell, the input pass's state, the lock list and the pause) back to their state
// at program start, so that a screen test starts clean and leaves nothing behind.
#pragma once

#include "platform/blit_target.h"
#include "screen/cosmetic_random.h"
#include "screen/input/map_input_state.h"
#include "screen/map/dirty_rect_list.h"
#include "screen/map/lock_list.h"
#include "screen/map/main_view_redraw.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_redraw.h"
#include "screen/map/map_view.h"
#include "screen/map/minimap.h"
#include "screen/map/spy_cam_view.h"
#include "screen/map/tile_shading.h"
#include "screen/map/unit_circles.h"
#include "screen/map/view_geometry.h"
#include "screen/map/view_sliders.h"
#include "screen/map/water_swell.h"
#include "screen/team_pause.h"

namespace testing_support {

// The seed the cosmetic generator starts each screen test with.
constexpr uint32_t kCosmeticSeed = 4242;

inline void ResetScreenGlobals() {
  using namespace screen;
  MainMapView() = MapView{};
  SpyCamMapView() = MapView{};
  SpyCamMapView().flat = true;
  MakeMapViewCurrent(MainMapView());
  TerrainRebuildList().clear();
  MarkLastCirclesDirty();
  MainDirtyRects().clear();
  SpyCamDirtyRects().clear();
  GetMapViewGeometry() = MapViewGeometry{};
  FreeTileShading();
  ClearFullRedraw();
  SetSpyCamPane(nullptr);
  SetSpyCamViewShown(false);
  SetSpyCamFollowingUnit(false);
  SetMinimapPane(nullptr);
  SetSliderPanes(nullptr, nullptr);
  SetUnitWalk(UnitWalk::kChoose);
  platform::MapDrawTarget() = {};
  TheWaterSwell() = WaterSwell{};
  CosmeticRandom().Seed(kCosmeticSeed);
  GameMapInput() = MapInputState{};
  LockedUnits().Clear();
  LockModeOn() = false;
  ThreatOverlayOn() = false;
  GamePaused() = false;
}

}  // namespace testing_support

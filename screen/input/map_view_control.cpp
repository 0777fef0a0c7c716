// SetMapView and CentreViewOnPoint.
#include "screen/input/map_view_control.h"

#include <algorithm>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/input/map_input_state.h"
#include "screen/input/unit_popup.h"
#include "screen/map/map_invalidation.h"
#include "screen/map/map_view.h"
#include "screen/map/view_geometry.h"
#include "screen/map/view_sliders.h"
#include "screen/map/water_swell.h"
#include "screen/screen_stand_ins.h"
#include "sound/sound_manager.h"
#include "world/screen_state.h"
#include "world/view_projection.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Small squares show the map flat, and size 5 at half the tilt.
int EffectiveTilt(int squareSize, int tilt) {
  // The tilt used for drawing can differ from the one set: a tilt of 45 draws as 0 at square size
  // 4, as 22 at size 5 and as 45 from size 6 up.
  if (squareSize <= kSmallestSquare) {
    return 0;
  }
  return squareSize == kSmallestSquare + 1 ? tilt / 2 : tilt;
}

// Zoom and tilt; false when nothing changed.
bool SetZoomAndTilt(int squareSize, int tilt, bool force) {
  MapView& view = MainMapView();
  squareSize = std::clamp(squareSize, kSmallestSquare, kLargestSquare);
  tilt = std::clamp(tilt, 0, kLargestTilt);
  // Compares with the stored setting, not the reduced tilt. Both sides are clamped values, so
  // asking for more than the largest zoom while already there counts as no change.
  if (!force && squareSize == view.squareSize && tilt == view.tiltSetting) {
    return false;
  }
  const int effective = EffectiveTilt(squareSize, tilt);
  SetMapViewScale(view, squareSize, effective);
  // Keeps the tilt that was asked for, so the reduction at small squares does not eat into the
  // setting.
  view.tiltSetting = static_cast<int16_t>(tilt);
  // worldPerPixel is used as a fixed-point number with 16 fraction bits: a quick_scroll of 16 at
  // 131072 (2.0) gives a step of 32. The product is taken in 64 bits because it can outgrow 32
  // before the shift.
  view.scrollStep = static_cast<int32_t>(
      static_cast<int64_t>(core::GlobalSettings().GetSettingInt(core::SettingKey::quick_scroll)) *
          view.worldPerPixel >>
      16);
  DrawTiltIndicator(tilt);
  UpdateZoomIndicator();
  // The same centre is set again because the scale has just changed, and with it what the view
  // covers around that centre.
  SetViewCentre(view.originX, view.originY);
  WaterSwell& swell = TheWaterSwell();
  if (squareSize < kSwellSmallestSquare) {
    swell.Stop();
  } else {
    swell.Start();
  }
  // Falls from 15 on a flat map to 2 at full tilt. An effective tilt of 22 of 45 gives 15 - 6 = 9,
  // the division dropping the fraction.
  swell.SetHeightFactor(15 - 13 * effective / kLargestTilt);
  return true;
}

// Centre or scroll; false when the centre stays.
bool MoveCentre(int x, int y) {
  const MapView& view = MainMapView();
  x = std::clamp(x, 0, world::worldMap.mapWidth * kSquarePixels - 1);
  y = std::clamp(y, 0, world::worldMap.mapHeight * kSquarePixels - 1);
  // A centre the view's limits take back to where it is changes nothing either: scrolling into
  // the map's edge does not redraw the view each frame.
  const ViewPoint held = HoldViewCentre(x, y);
  if (held.x == view.originX && held.y == view.originY) {
    return false;
  }
  SetViewCentre(x, y);
  return true;
}

}  // namespace

void SetMapView(int mode, int a, int b, bool force) {
  const MapView& view = MainMapView();
  bool changed = false;
  if (mode == kMapViewZoom) {
    changed = SetZoomAndTilt(a, b, force);
  } else if (mode == kMapViewCentre) {
    changed = MoveCentre(a, b);
  } else if (mode == kMapViewScroll) {
    // The step was worked out at the last zoom change, so one scroll step covers the same number
    // of screen pixels at each zoom. `force` plays no part in centring or scrolling.
    changed = MoveCentre(view.originX + a * view.scrollStep, view.originY + b * view.scrollStep);
  }
  // Everything below is costly or visible, such as closing the pop-up, so a call that moves
  // nothing must stop here.
  if (!changed) {
    return;
  }
  UpdateMinimapZoomOrigin(true);
  CloseUnitPopup(false, true);
  InvalidateMapView();
  MapInputState& input = GameMapInput();
  // The band's corners are kept in map pixels, so a moved main view shifts it on the screen; a
  // band in the SpyCam does not depend on this view.
  if (input.dragState == kBandDrag && !input.bandInSpyCam) {
    input.bandNeedsRedraw = true;
  }
  sound::GlobalSoundManager().UpdateSoundPositions();
}

void CentreViewOnPoint(int x, int y, int height) {
  const ScopedMapView main(MainMapView());
  world::ViewProjection& projection = world::GameScreenState().projection;
  const world::ViewProjection saved = projection;
  projection.centreX = static_cast<int16_t>(x);
  projection.centreY = static_cast<int16_t>(y);
  const world::ProjectedPoint point = world::ProjectPoint(x, y, height);
  // The centre was borrowed for the one projection. It is put back before SetMapView, which makes
  // the real move and updates what follows the view.
  projection = saved;
  SetMapView(kMapViewCentre, static_cast<int>(point.x), static_cast<int>(point.y), true);
}

}  // namespace screen

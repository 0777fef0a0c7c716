// The idle step of a unit.
#include "game/unit_idle_step.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/team_pause.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_surface.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/world_map.h"

namespace game {
namespace {

// Advances a resting unit's animations by one frame step and asks for its redraw. UnitIdleStep is
// the entry: with effects on, a unit that passes the pause, id and status tests may get a dish
// frame, a working frame and idle motions, in that order. The motions depend on
// GameFlow().IdleAnimationBudget, which the unit update loop refills before each step's dispatch.
// The redraw of a selected unit lies outside those tests, so it also happens while paused or
// resting.
constexpr int kRadarPod = 63;
constexpr int kGoldMiningStation = 20;
constexpr int kGoldHarvester = 69;
constexpr int kResearchCenter = 18;
constexpr int kAlienResearchCenter = 73;
constexpr uint8_t kWorkingFrameDelay = 24;
// The selected unit's redraw: half the side of the square around its centre (of its 2 x 2
// footprint), and the margin an idle animation may move it by.
constexpr int kHalfSquareRedraw = 31;
constexpr int kHalfFootprintRedraw = 63;
constexpr int kIdleMotionMargin = 3;

// Power alone counts as work except for a constructor; storage above 0 or one of the four listed
// types counts even without power.
bool IsAtWork(const world::UNITINFO& unit) {
  const bool poweredWorker =
      (unit.status & world::kStatusPowerOn) != 0 && (unit.flags & world::kConstructorUnit) == 0;
  return poweredWorker || unit.storage > 0 || unit.unit_type == kGoldMiningStation ||
         unit.unit_type == kGoldHarvester || unit.unit_type == kResearchCenter ||
         unit.unit_type == kAlienResearchCenter;
}

// Starts the unit's idle animations while the step's budget lasts; true when one moved something.
bool StartIdleAnimations(world::UNITINFO& unit) {
  // The budget is only read here: with 1 left, a unit may still make more than one motion, and
  // UnitIdleStep charges 1 for them together.
  const world::GameFlowState& flow = world::GameFlow();
  bool changed = false;
  const bool awaiting = unit.orders == world::kOrderAwaiting;
  if (flow.IdleAnimationBudget > 0 && awaiting && (unit.flags & world::kHovering) != 0) {
    changed |= unit.BobHoverStep();
  }
  if (flow.IdleAnimationBudget > 0 && awaiting &&
      ((unit.flags & world::kMobileSeaUnit) != 0 || unit.unit_type == world::kSeaMine) &&
      world::GetEffectiveSurface(unit.grid_x, unit.grid_y) == world::kSurfaceWater) {
    changed |= unit.BobSeaStep();
  }
  // Unlike the bobbing, this does not need the awaiting order, only a fire_delay that has run down
  // to 0.
  if (flow.IdleAnimationBudget > 0 && (unit.flags & world::kTurretSprite) != 0 &&
      (unit.flags & world::kStationary) == 0 && unit.fire_delay == 0) {
    changed |= unit.TurretIdleStep();
  }
  return changed;
}

}  // namespace

bool EffectsOn() { return core::GlobalSettings().GetSettingInt(core::SettingKey::effects) != 0; }

void StepWorkingAnimation(world::UNITINFO& unit) {
  if (unit.animation_delay > 0) {
    --unit.animation_delay;
    return;
  }
  // The next 24 calls only count down; the call that then finds 0 changes the frame again.
  unit.animation_delay = kWorkingFrameDelay;
  // With image_base 10 and image_index_max 13 the frames run 11, 12, 13, 11: the base frame is
  // left out, while the dish's cycle includes it.
  const int next =
      unit.image_index + 1 > unit.image_index_max ? unit.image_base + 1 : unit.image_index + 1;
  unit.SetImageIndex(static_cast<int16_t>(next));
}

void UnitIdleStep(world::UNITINFO& unit) {
  if (!EffectsOn()) {
    return;
  }
  constexpr uint16_t kResting =
      world::kStatusDisabled | world::kStatusFrozen | world::kStatusOffMap;
  bool changed = false;
  if (!screen::GamePaused() && unit.id != world::kNoUnitId && (unit.status & kResting) == 0) {
    if (unit.unit_type == world::kRadarStation || unit.unit_type == kRadarPod) {
      // The dish turns.
      const int next =
          unit.image_index + 1 > unit.image_index_max ? unit.image_base : unit.image_index + 1;
      unit.SetImageIndex(static_cast<int16_t>(next));
    }
    if ((unit.type_flags2 & world::kTypeWorkingAnimation) != 0 && IsAtWork(unit)) {
      StepWorkingAnimation(unit);
    }
    changed = StartIdleAnimations(unit);
  }
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  if (world::IsSelected(unit)) {
    // A selected building that moved is redrawn 63 + 3 = 66 pixels to each side of its centre.
    const int half =
        ((unit.flags & world::kBuilding) != 0 ? kHalfFootprintRedraw : kHalfSquareRedraw) +
        (changed ? kIdleMotionMargin : 0);
    screen.InvalidateMapRect(
        platform::Rect{unit.x - half, unit.y - half, unit.x + half, unit.y + half}, unit.z);
  }
  // Motion out of view costs nothing, which leaves the budget to units on screen.
  if (changed && screen.IsUnitInView(unit)) {
    --world::GameFlow().IdleAnimationBudget;
  }
}

}  // namespace game

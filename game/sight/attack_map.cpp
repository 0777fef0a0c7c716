// The range map and its scanners.
#include "game/sight/attack_map.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "screen/map/range_map.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

// A changed range count alters the picture only while the fog overlay is shown; otherwise no
// square is redrawn.
void ShadeIfFogged(int x, int y) {
  if (world::GameScreenState().FogOverlayOn != 0) {
    world::Services<world::ScreenServices>().InvalidateMapSquare(x, y);
  }
}

}  // namespace

DecreaseAttackMapClass::DecreaseAttackMapClass(world::UNITINFO& unit) : unit_(&unit) {}

void DecreaseAttackMapClass::Run() {
  const world::UNITINFO& unit = *static_cast<world::UNITINFO*>(unit_.Get());
  const world::UnitValues* values = unit.BaseValues();
  // Without base values there is no range to scan, so the map stays as it is.
  if (values == nullptr) {
    return;
  }
  // Heights count only for a direct-fire unit that is not a mobile air unit, and only with the
  // setting line_of_sight on. A removal must meet the same choice, square and range as the
  // addition did, or some squares keep a wrong count.
  const bool useHeights =
      (unit.flags & world::kMobileAirUnit) == 0 && (unit.flags & world::kDirectFire) != 0 &&
      core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) != 0;
  Scan(world::PackSquare(unit.grid_x, unit.grid_y), values->range, useHeights);
}

void DecreaseAttackMapClass::VisitSquare(uint32_t square, int32_t groundSlope,
                                         int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  // A square counts when its slope is at least that of the ground before it: 5 against 5 passes, 4
  // against 5 does not. The slope is tested first, so a hidden square's count is never touched.
  if (targetSlope >= groundSlope && screen::TileRangeMap().Decrease(at.x, at.y)) {
    ShadeIfFogged(at.x, at.y);
  }
}

void IncreaseAttackMapClass::VisitSquare(uint32_t square, int32_t groundSlope,
                                         int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  // The slope test must match the one in the decreasing class, so that each square counted here is
  // also the one taken off later.
  if (targetSlope >= groundSlope && screen::TileRangeMap().Increase(at.x, at.y)) {
    ShadeIfFogged(at.x, at.y);
  }
}

void UpdateUnitAttackMap(world::UNITINFO& unit, bool add) {
  RunScanner<IncreaseAttackMapClass, DecreaseAttackMapClass>(unit, add);
}

}  // namespace game

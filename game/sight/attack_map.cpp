// The range map and its scanners.
#include "game/sight/attack_map.h"

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace game {
namespace {

void ShadeIfFogged(int x, int y) {
  if (world::GameScreenState().FogOverlayOn != 0) {
    world::Services<world::ScreenServices>().InvalidateMapSquare(x, y);
  }
}

}  // namespace

uint16_t& RangeMap::Cell(int x, int y) {
  if (width_ != world::worldMap.mapWidth || height_ != world::worldMap.mapHeight) {
    width_ = world::worldMap.mapWidth;
    height_ = world::worldMap.mapHeight;
    cells_.assign(static_cast<size_t>(width_) * height_, 0);
  }
  return cells_[static_cast<size_t>(x) * height_ + y];
}

uint16_t RangeMap::At(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_
             ? cells_[static_cast<size_t>(x) * height_ + y]
             : 0;
}

RangeMap& TheRangeMap() {
  static RangeMap map;
  return map;
}

DecreaseAttackMapClass::DecreaseAttackMapClass(world::UNITINFO& unit) : unit_(&unit) {}

void DecreaseAttackMapClass::Run() {
  const world::UNITINFO& unit = *static_cast<world::UNITINFO*>(unit_.Get());
  const world::UnitValues* values = unit.BaseValues();
  if (values == nullptr) {
    return;
  }
  const bool useHeights =
      (unit.flags & world::kMobileAirUnit) == 0 && (unit.flags & world::kDirectFire) != 0 &&
      core::GlobalSettings().GetSettingInt(core::SettingKey::line_of_sight) != 0;
  Scan(world::PackSquare(unit.grid_x, unit.grid_y), values->range, useHeights);
}

void DecreaseAttackMapClass::VisitSquare(uint32_t square, int32_t groundSlope,
                                         int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  uint16_t& cell = TheRangeMap().Cell(at.x, at.y);
  if (targetSlope >= groundSlope && cell >= 1 && --cell == 0) {
    ShadeIfFogged(at.x, at.y);
  }
}

void IncreaseAttackMapClass::VisitSquare(uint32_t square, int32_t groundSlope,
                                         int32_t targetSlope) {
  const world::Point at = world::UnpackSquare(square);
  if (targetSlope >= groundSlope && ++TheRangeMap().Cell(at.x, at.y) == 1) {
    ShadeIfFogged(at.x, at.y);
  }
}

void UpdateUnitAttackMap(world::UNITINFO& unit, bool add) {
  RunScanner<IncreaseAttackMapClass, DecreaseAttackMapClass>(unit, add);
}

}  // namespace game

// CheckAreaSurface, CheckStartZones and the check of a start record.
#include "game/newgame/start_zones.h"

#include <algorithm>
#include <cstdlib>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/square_surface.h"
#include "world/start_records.h"
#include "world/team_info.h"
#include "world/world_map.h"

namespace game {

// The answer is for one anchor square, and a single square of the block that does not match fails
// the whole block. The map test runs first, so no surface is read off the map: the smallest
// anchor, x = 1, reads from column 0.
bool CheckAreaSurface(int x, int y, uint8_t wanted, uint8_t excluded) {
  if (x <= 0 || y <= 0 || !world::IsMapSquare(x + 3, y + 3)) {
    return false;
  }
  // The sum is the union of the bits only while wanted and excluded share none. With 1 and 56 the
  // mask is 57: surface 9 gives 9 and fails, surface 3 gives 1 and passes, because its second bit
  // is outside the mask.
  const uint8_t mask = static_cast<uint8_t>(wanted + excluded);
  for (int dy = -1; dy <= 2; ++dy) {
    for (int dx = -1; dx <= 2; ++dx) {
      if ((world::GetEffectiveSurface(x + dx, y + dy) & mask) != wanted) {
        return false;
      }
    }
  }
  return true;
}

int CheckStartZones(int a, int b) {
  const world::StartRecord& first = world::startRecords[a];
  const world::StartRecord& second = world::startRecords[b];
  if (second.cargo.empty()) {
    return kZonesApart;
  }
  const core::Settings& settings = core::GlobalSettings();
  const int dx = std::abs(first.x - second.x);
  const int dy = std::abs(first.y - second.y);
  const int exclude = settings.GetSettingInt(core::SettingKey::exclude_range);
  // The zones are squares, not circles: with exclude_range 3, differences of 3 and 3 still
  // exclude. Tested before proximity, so two teams that both stay do not lift it.
  if (dx <= exclude && dy <= exclude) {
    return kZonesExclusion;
  }
  const int proximity = settings.GetSettingInt(core::SettingKey::proximity_range);
  // One team staying is not enough, the proximity answer falls away only when both do.
  const bool bothStay = first.state == world::kStartStays && second.state == world::kStartStays;
  if (dx <= proximity && dy <= proximity && !bothStay) {
    return kZonesProximity;
  }
  return kZonesApart;
}

void CheckStartRecord(int team) {
  world::StartRecord& record = world::startRecords[team];
  if (!world::IsMapSquare(record.x, record.y)) {
    record.x = static_cast<int16_t>(world::worldMap.mapWidth / 2);
    record.y = static_cast<int16_t>(world::worldMap.mapHeight / 2);
  }
  const auto offered = world::CargoTypesForClan(world::teams[team].clan);
  std::vector<int32_t> kept;
  for (const int32_t type : record.cargo) {
    // Only entries that are kept count towards the limit, so unsold types use up no room. Order
    // and duplicates survive.
    if (kept.size() < kMaxStartCargo &&
        std::find(offered.begin(), offered.end(), type) != offered.end()) {
      kept.push_back(type);
    }
  }
  record.cargo = std::move(kept);
}

}  // namespace game

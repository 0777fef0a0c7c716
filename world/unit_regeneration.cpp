// Shields and hits that units win back by themselves over time.
#include <algorithm>
#include <cstdint>

#include "world/screen_state.h"
#include "world/team_info.h"
#include "world/unit.h"

namespace world {
namespace {

// Full shields come back in 3 1/3 turns: a point costs 12800 / (3 S) ticks.
constexpr int kShieldTicksScale = 12800;
constexpr int kShieldTicksDivisor = 3;
// Full hits come back in 10 turns for buildings, 5 for regenerating units: a hit costs
// 12800 / (h H) ticks.
constexpr int kHitTicksScale = 12800;
constexpr int kRegeneratingHitFactor = 2;
constexpr int kStationaryHitFactor = 1;

// Adds ticks' worth of points at `cost` ticks a point. A part-paid point is given at once and
// the rest of its price waits in `delay`. Never above `full`.
int16_t Regain(int16_t value, int16_t full, int ticks, int cost, int16_t& delay) {
  int gained = ticks / cost;
  const int remainder = ticks % cost;
  if (remainder > 0) {
    ++gained;
    delay = static_cast<int16_t>(cost - remainder);
  }
  return static_cast<int16_t>(std::min<int>(value + gained, full));
}

}  // namespace

void UNITINFO::RegenerateStep(int ticks) {
  if (hits == 0 || (flags & kTreeCover) != 0 || (shield_strength >= effective_shields && hits >= effective_hits)) {
    return;
  }
  if (regeneration_delay >= ticks) {
    regeneration_delay = static_cast<int16_t>(regeneration_delay - ticks);
    return;
  }
  if ((status & kStatusAwaitingRepair) != 0 && IsUnitTeam(team) && teams[team].kind == kTeamLocalHuman) {
    status &= static_cast<uint16_t>(~kStatusAwaitingRepair);
    CallRepairUnit();
  }
  const int time = ticks - regeneration_delay;
  regeneration_delay = 0;

  if (effective_shields > 0 && shield_strength < effective_shields) {
    // Shields of 4267 and more would make the cost 0: a point a tick at least.
    const int cost = std::max(1, kShieldTicksScale / (kShieldTicksDivisor * effective_shields));
    shield_strength = Regain(shield_strength, effective_shields, time, cost, regeneration_delay);
    RefreshPanelIfSelected(*this);
    return;  // hits wait for full shields
  }
  if (hits >= effective_hits) {
    return;
  }
  int factor = 0;
  if ((flags & kRegeneratingUnit) != 0) {
    factor = kRegeneratingHitFactor;
  } else if ((flags & kStationary) != 0) {
    factor = kStationaryHitFactor;
  }
  if (factor == 0) {
    return;
  }
  const int cost = std::max(1, kHitTicksScale / (factor * effective_hits));
  hits = static_cast<uint8_t>(std::clamp<int>(Regain(hits, effective_hits, time, cost, regeneration_delay), 0, UINT8_MAX));
  if (hits > 0) {
    RefreshPanelIfSelected(*this);
  }
  UpdateDamageAnimation();
}

void UNITINFO::RegenerateTurn() { RegenerateStep(kTicksPerTurn); }

}  // namespace world

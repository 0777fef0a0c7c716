// The wind's timer, its changes and the drift it gives Gas Clouds.
#include "game/wind.h"

#include <algorithm>

#include "world/directions.h"
#include "world/game_flow_state.h"
#include "world/random.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

constexpr int kMaxWindSpeed = 2;
// A wind that blows keeps itself unless a draw of ten comes up 0.
constexpr int kKeepChances = 10;
enum WindChange { kSlower, kFaster, kClockwise, kAnticlockwise, kChangeCount };

bool AnyRemotePlayerTeam() {
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    if (world::teams[team].kind == world::kTeamRemoteHuman) {
      return true;
    }
  }
  return false;
}

}  // namespace

void StepWind(int step) {
  world::GameFlowState& flow = world::GameFlow();
  flow.WindCountdown = static_cast<int16_t>(flow.WindCountdown - step);
  if (flow.WindCountdown > 0) {
    return;
  }
  flow.WindCountdown = world::kTicksPerTurn;
  if (AnyRemotePlayerTeam()) {
    return;
  }
  world::RandomGenerator& random = world::GameRandom();
  if (random.Choice(kKeepChances) > 0 && flow.WindSpeed > 0) {
    return;
  }
  int speed = flow.WindSpeed;
  int direction = flow.WindDirection;
  switch (random.Choice(kChangeCount)) {
    case kSlower:
      speed = std::max(speed - 1, 0);
      break;
    case kFaster:
      speed = std::min(speed + 1, kMaxWindSpeed);
      break;
    case kClockwise:
      direction = (direction + 1) % world::kDirections;
      break;
    default:
      direction = (direction + world::kDirections - 1) % world::kDirections;
      break;
  }
  SetWind(speed, direction);
}

int WindStepPerTeamTurn() {
  int playing = 0;
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const uint8_t kind = world::teams[team].kind;
    if (kind != world::kTeamNone && kind != world::kTeamOut) {
      ++playing;
    }
  }
  playing = std::max(playing, 1);
  return (world::kTicksPerTurn + playing - 1) / playing;
}

void SetWind(int speed, int direction) {
  world::GameFlowState& flow = world::GameFlow();
  flow.WindSpeed = static_cast<int16_t>(speed);
  flow.WindDirection = static_cast<int16_t>(direction);
  if (speed <= 0) {
    return;
  }
  // A Gas Cloud hovers, so it is listed with the aircraft in flight; the mobile units are walked
  // too. A cloud that sets out may change a list: walked with a held cursor.
  for (core::SmartList* list : {&world::MobileUnits, &world::AirborneUnits}) {
    for (core::SmartPointer cursor = list->head; cursor != 0;
         core::SmartList::AdvanceCursor(cursor)) {
      world::UNITINFO& unit = *world::ListUnit(static_cast<core::ListNode*>(cursor.Get()));
      if (unit.unit_type == world::kGasCloud && !world::IsRemoteTeam(unit.team)) {
        unit.DriftWithWind();
      }
    }
  }
}

}  // namespace game

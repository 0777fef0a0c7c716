// Reaction fire: units that moved or were seen may draw fire from the enemies that see them, one
// team's reaction turn after another.
#pragma once

#include <array>
#include <cstdint>

#include "core/smart_object.h"
#include "world/team_info.h"

namespace game {

struct ReactionState {
  // Per team, a unit whose attack starts at the team's next reaction turn; cleared at the start of
  // every frame step.
  std::array<core::SmartPointer, world::kTeamCount> PendingAttackers;
  int16_t ReactionCursor = 0;    // the team whose reaction turn comes next
  uint8_t ReactionsPending = 0;  // set while units are queued and reactions go on
  int32_t TurnTokenCounter = 0;  // reaction turns handed to remote players
};

ReactionState& Reactions();

// One frame step's reaction turns. Until reaction fire is taken further, a pass only notes when
// nothing is queued any more.
void RunReactionPass();

}  // namespace game

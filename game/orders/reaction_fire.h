// Reaction fire: units that moved or were seen may draw fire from the enemies that see them, one
// team's reaction turn after another: in sequential play one reaction a frame step, a remote
// team's turn handed over by packet; in real time every team's turn each step.
#pragma once

#include <array>
#include <cstdint>

#include "core/smart_list.h"
#include "core/smart_object.h"
#include "world/team_info.h"

namespace world {
class UNITINFO;
}  // namespace world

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

// Unless fire is disabled: the unit goes to the front of its team's reaction list (once) and
// reactions are pending.
void QueueUnitForReaction(world::UNITINFO& unit);

// One frame step's reaction turns, from the team at the cursor on (nothing while fire is
// disabled). With nothing queued the pending flag is cleared. In sequential play a remote team's
// turn is left to its own game: reaching it hands the turn over (the token packet with the counter
// one up) and ends the pass; a reaction ends it too.
void RunReactionPass();

// Team t's reaction turn: its pending attacker fires (in sequential play that is the turn), else
// the first of its units that may fire at a queued unit of another team that t sees does so, its
// own queued units trying first, then its mobile, airborne and stationary units. True when a unit
// reacted.
bool TeamReactionTurn(int team);

// Unit u reacts to r when it may fire at it by its fire mode and r is within its range, or, for a
// local player's unit set to Advance, within four squares more (or r's range): it fires, steals,
// disables or attacks (UNITINFO::EngageTarget). An Infiltrator set to steal or disable reacts only
// beside r. The player whose turn it is reads of a reaction in range, and hears one out of view.
bool TryReactionFire(world::UNITINFO& u, world::UNITINFO& r);

// Every unit of the list that still has hits may react again.
void ClearDelayedReactions(const core::SmartList& list);

// A unit of the airborne, mobile or stationary units is firing (order 3).
bool AnyUnitFiring();

// No reactions pending: the delayed reactions of mobile and airborne units cleared, the seven
// reaction lists emptied.
void ResetReactionState();

// Another player's game handed the reaction turn to `team` (the turn token packet): taken when
// the team is one of the seven and the counter is newer than the last one seen; a reaction that
// fired keeps reactions pending. False when the token was dropped.
bool ReceiveTurnToken(int team, bool fired, int32_t counter);

}  // namespace game

// The reaction state, the frame step's reaction pass and one unit's reaction.
#include "game/orders/reaction_fire.h"

#include <algorithm>
#include <cstdio>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "game/orders/attack_orders.h"
#include "game/team_threat.h"
#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/game_flow_state.h"
#include "world/net_services.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace game {
namespace {

using world::UNITINFO;

// Fire modes (auto_fire) and the Advance move mode (auto_move).
constexpr int32_t kFireAtWill = 2;
// Besides choosing what the unit does, these two modes cut an Infiltrator's reach to 1 in
// TryReactionFire.
constexpr int32_t kFireDisables = 3;
constexpr int32_t kFireSteals = 4;
constexpr int32_t kMoveAdvances = 2;
// An advancing unit reacts this many squares beyond its range.
constexpr int kAdvanceSquares = 4;
constexpr int32_t kVoiceUnitFiring = 2011;

// The setting is read anew at each call, so a change takes hold at the next queueing or pass.
bool FireDisabled() {
  return core::GlobalSettings().GetSettingInt(core::SettingKey::disable_fire) != 0;
}

bool IsSequentialPlay() { return world::GameFlow().PlayMode != world::kPlayModeRealTime; }

// A unit of the lists may have died or left play during this step.
bool IsLive(const UNITINFO& unit) { return unit.hits > 0 && unit.kind_lists != 0; }

int BaseRange(const UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->range : 0;
}

// Pending attackers count as well as queued units; without them a pass holding just an attacker
// would end before its turn came.
bool AnyoneQueued() {
  const ReactionState& state = Reactions();
  for (int team = 0; team < world::kTeamCount; ++team) {
    if (world::TeamUnitLists[team].count > 0 || state.PendingAttackers[team] != 0) {
      return true;
    }
  }
  return false;
}

// The first unit of `list` of team t (any team when t < 0) that reacts to r.
bool AnyReactsTo(const core::SmartList& list, int team, UNITINFO& r) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& u = *world::ListUnit(node);
    if ((team < 0 || u.team == team) && IsLive(u) && TryReactionFire(u, r)) {
      return true;
    }
  }
  return false;
}

// The log entry is for targets in range, while the voice also covers an advance on one out of
// range. Squares are written from 1, so grid (0,0) reads [1,1].
void ReportReaction(UNITINFO& u, const UNITINFO& r, bool inRange) {
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  if (inRange) {
    const char* name = world::UnitTypeName(u.unit_type);
    const char* enemy = world::UnitTypeName(r.unit_type);
    char text[160];
    std::snprintf(text, sizeof text, "%s at [%i,%i] reacting to enemy %s at [%i,%i].",
                  name != nullptr ? name : "", u.grid_x + 1, u.grid_y + 1,
                  enemy != nullptr ? enemy : "", r.grid_x + 1, r.grid_y + 1);
    screen.AddMessageLogEntry(text, 0, &u, world::PackSquare(u.grid_x, u.grid_y));
  }
  if (!world::IsSelected(u) && !screen.IsUnitInView(u)) {
    world::GameScreenState().deferredEvents.PlayVoice(kVoiceUnitFiring, kVoiceUnitFiring);
  }
}

}  // namespace

ReactionState& Reactions() {
  static ReactionState state;
  return state;
}

// A unit already in the list keeps its place, but the pending flag is still raised again.
void QueueUnitForReaction(UNITINFO& unit) {
  if (FireDisabled() || !world::IsUnitTeam(unit.team)) {
    return;
  }
  core::SmartList& list = world::TeamUnitLists[unit.team];
  if (list.FindNode(&unit) == nullptr) {
    list.PushFront(&unit);
  }
  Reactions().ReactionsPending = 1;
}

void RunReactionPass() {
  if (FireDisabled()) {
    return;
  }
  ReactionState& state = Reactions();
  if (!AnyoneQueued()) {
    state.ReactionsPending = 0;
    return;
  }
  const bool sequential = IsSequentialPlay();
  // The cursor survives between passes, so turns go on where the last pass stopped. The clamp
  // keeps it a valid team index.
  const int start = std::clamp<int>(state.ReactionCursor, 0, world::kTeamCount - 1);
  if (sequential && world::IsRemoteTeam(start)) {
    return;  // its reactions come from its own game
  }
  int cursor = start;
  bool fired = false;
  while (true) {
    if (!world::IsRemoteTeam(cursor) && TeamReactionTurn(cursor)) {
      fired = true;
    }
    // The cursor is stored before the exits below, so the next pass begins with the team after the
    // one just served; after the last team it wraps to 0.
    cursor = (cursor + 1) % world::kTeamCount;
    state.ReactionCursor = static_cast<int16_t>(cursor);
    if (sequential && world::IsRemoteTeam(cursor)) {
      if (!fired) {
        // Reactions die down in two steps: a quiet handover first clears the flag, and a later one
        // that finds it still clear empties the lists. A token with a reaction raises the flag
        // again in between.
        const bool wasClear = state.ReactionsPending == 0;
        state.ReactionsPending = 0;
        if (wasClear) {
          ResetReactionState();
        }
      }
      // Counted up before sending, because ReceiveTurnToken drops a counter that is not above its
      // own.
      ++state.TurnTokenCounter;
      world::Services<world::NetServices>().SendTurnTokenPacket(cursor, fired,
                                                                state.TurnTokenCounter);
      return;
    }
    // This must follow the handover above. If the team just before a remote one fired and the pass
    // returned here first, the next pass would start on the remote team and return without sending
    // the token.
    if (sequential && fired) {
      return;  // one reaction a frame step
    }
    // A full round is done; in real time this is the way out of the loop. The queues stay while a
    // shot is still under way.
    if (cursor == start) {
      if (!fired && !AnyUnitFiring()) {
        ResetReactionState();
      }
      return;
    }
  }
}

bool TeamReactionTurn(int t) {
  const uint8_t kind = world::teams[t].kind;
  if (kind == world::kTeamNone || kind == world::kTeamOut) {
    return false;
  }
  const core::SmartPointer attackerHeld = Reactions().PendingAttackers[t];
  if (auto* attacker = static_cast<UNITINFO*>(attackerHeld.Get());
      attacker != nullptr && IsLive(*attacker)) {
    BeginAttackFire(*attacker);
    // In real time the attacker's shot does not end the turn: the team goes on to its ordinary
    // reactions, and these alone decide the answer.
    if (IsSequentialPlay()) {
      return true;
    }
  }
  const core::SmartList& own = world::TeamUnitLists[t];
  for (int d = 0; d < world::kTeamCount; ++d) {
    if (d == t) {
      continue;
    }
    const core::SmartList& queued = world::TeamUnitLists[d];
    for (core::ListNode* node = queued.Head(); node != nullptr; node = node->Next()) {
      UNITINFO& r = *world::ListUnit(node);
      if (IsLive(r) && world::TeamSeesUnit(t, r) && AnyReactsTo(own, -1, r)) {
        return true;
      }
    }
    // This second walk starts after the queued units have tried all of team d's targets. So a
    // queued unit that can hit just the second target goes before an unqueued one that could hit
    // the first.
    for (core::ListNode* node = queued.Head(); node != nullptr; node = node->Next()) {
      UNITINFO& r = *world::ListUnit(node);
      if (!IsLive(r) || !world::TeamSeesUnit(t, r)) {
        continue;
      }
      for (const core::SmartList* list :
           {&world::MobileUnits, &world::AirborneUnits, &world::StationaryUnits}) {
        if (AnyReactsTo(*list, t, r)) {
          return true;
        }
      }
    }
  }
  return false;
}

// The tests change nothing, so a false answer leaves both units as they were. A target with damage
// already pending is passed over, which spreads the shots.
bool TryReactionFire(UNITINFO& u, UNITINFO& r) {
  if (u.shots == 0 || u.delayed_reaction != 0 || u.fire_delay != 0 || r.damage_pending != 0 ||
      !world::CanUnitAttackUnit(u, r) || !u.CanAutoFireAt(r)) {
    return false;
  }
  const int baseRange = BaseRange(u);
  int reach = baseRange;
  if (u.unit_type == world::kInfiltrator &&
      (u.auto_fire == kFireDisables || u.auto_fire == kFireSteals)) {
    reach = 1;  // an agent works beside its target
  }
  bool advances = false;
  if (world::teams[u.team].kind == world::kTeamLocalHuman && u.auto_move == kMoveAdvances &&
      (u.flags & world::kMobileUnitFlags) != 0 &&
      (u.auto_fire != kFireAtWill || IsUnitThreatToTeam(r, u.team))) {
    // With range 5 against an enemy of range 12 the reach is max(9, 12) = 12; against range 7 it
    // is 9. A fire-at-will unit gets this only against a threat to its team.
    reach = std::max(reach + kAdvanceSquares, BaseRange(r));
    advances = true;
  }
  // The floor of 2 lets in diagonal neighbours: they lie at squared distance 1 + 1 = 2, which a
  // reach of 1 would shut out.
  if (world::UnitDistanceSquared(&u, &r) > std::max(reach * reach, 2)) {
    return false;
  }
  // Measured with the base range, not the widened reach, so a target in the extra margin is taken
  // by an advancing unit alone and is not logged as in range.
  const bool inRange = world::IsSquareInRange(&u, r.grid_x, r.grid_y, baseRange);
  if (!inRange && !advances) {
    return false;
  }
  const core::SmartPointer keep(&r);
  u.EngageTarget(r);
  if (u.team == world::GameFlow().CurrentTeam) {
    ReportReaction(u, r, inRange);
  }
  return true;
}

// Units without hits are passed over and keep their mark.
void ClearDelayedReactions(const core::SmartList& list) {
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    UNITINFO& unit = *world::ListUnit(node);
    if (unit.hits > 0) {
      unit.delayed_reaction = 0;
    }
  }
}

bool AnyUnitFiring() {
  for (const core::SmartList* list :
       {&world::AirborneUnits, &world::MobileUnits, &world::StationaryUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      if (world::ListUnit(node)->orders == world::kOrderFiring) {
        return true;
      }
    }
  }
  return false;
}

// The cursor, the token counter and the pending attackers are left as they are.
void ResetReactionState() {
  Reactions().ReactionsPending = 0;
  ClearDelayedReactions(world::MobileUnits);
  ClearDelayedReactions(world::AirborneUnits);
  for (core::SmartList& list : world::TeamUnitLists) {
    list.Clear();
  }
}

bool ReceiveTurnToken(int team, bool fired, int32_t counter) {
  ReactionState& state = Reactions();
  // With 7 as the last counter, a token of 6 or 7 is dropped and 8 is taken. The next handover
  // from this game then carries 9.
  if (!world::IsUnitTeam(team) || counter <= state.TurnTokenCounter) {
    return false;  // not a team, or an old token overtaken by a newer one
  }
  state.TurnTokenCounter = counter;
  state.ReactionCursor = static_cast<int16_t>(team);
  if (fired) {
    state.ReactionsPending = 1;
  }
  return true;
}

}  // namespace game

// Group selection, group moves and their halting and resuming, and the busy test of the game.
#include "world/unit_groups.h"

#include <algorithm>
#include <vector>

#include "world/game_flow_services.h"
#include "world/net_services.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/sound_services.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_visibility.h"
#include "world/world_map.h"

namespace world {
namespace {

// A unit counts for a rectangle only when its square lies this far inside the rectangle's edges.
constexpr int kSelectionInset = 16;
// A selection at most this many squares wide or high keeps its formation.
constexpr int kFormationSpan = 5;
// Path request modes of the path manager.
constexpr int kPathModeDirect = 0;
constexpr int kPathModeGroup = 1;
// Asked for by PushOn when a unit waits for a path, has none, and has no request queued.
constexpr int kPathModeRetry = 2;
// The selection voice of a unit's voice set.
constexpr int kSelectionVoice = 0;

// Order and state are passed in rather than read from the unit, because several callers announce
// an order before they set it. Does nothing outside a network game.
void SendOrderPacket(UNITINFO& unit, int32_t order, int32_t state) {
  if (IsNetworkGame()) {
    Services<NetServices>().SendUnitStatePacket(unit, order, state);
  }
}

bool IsAircraft(const UNITINFO& unit) { return (unit.flags & kMobileAirUnit) != 0; }
bool IsOffMap(const UNITINFO& unit) { return (unit.status & kStatusOffMap) != 0; }
// The moving and stacked-move states count whatever the order is, because a unit can fire during a
// move. An order of firing counts in any state.
bool IsFiringMember(const UNITINFO& unit) {
  return unit.state == kStateMoving || unit.state == kStateStackedMove || unit.orders == kOrderFiring;
}
// A member in one of these states that already has a path is not waiting: ResumeGroup treats it as
// ready and starts it with the others.
bool WaitsForPath(const UNITINFO& unit) {
  return (unit.state == kStateWaypointsWaiting || unit.state == kStatePathPending ||
          unit.state == kStateStackedMove) &&
         unit.path.Get() == nullptr;
}

// The members of a group list, held, so that the list may change while they are worked through.
std::vector<core::SmartPointer> Members(const core::SmartList& group) {
  std::vector<core::SmartPointer> members;
  members.reserve(static_cast<size_t>(group.count));
  for (core::ListNode* node = group.Head(); node != nullptr; node = node->Next()) {
    members.emplace_back(node->payload);
  }
  return members;
}

// An unchecked cast: the pointer must hold a unit. The callers here dereference the result at
// once, so it must not be null either.
UNITINFO* AsUnit(const core::SmartPointer& pointer) { return static_cast<UNITINFO*>(pointer.Get()); }

// Square coordinates held to the map.
int16_t ClampToMap(int value, int16_t size) { return static_cast<int16_t>(std::clamp(value, 0, size - 1)); }

// Returns a member `times` times to its prior order.
void PopOrders(UNITINFO& unit, int times) {
  for (int i = 0; i < times; ++i) {
    unit.PopOrder();
  }
}

// Leader attacking: the member joins the attack on the leader's target.
void JoinAttack(UNITINFO& member, const UNITINFO& leader, UNITINFO* target) {
  // Clears the speed limit that StartGroupMove has just given the member.
  member.group_speed = 0;
  member.target_grid_x = leader.target_grid_x;
  member.target_grid_y = leader.target_grid_y;
  member.first_link = target;
  if (IsFiringMember(member) && !IsAircraft(member)) {
    const int32_t order = member.orders;
    const int32_t state = member.state;
    // A stacked move lies over a second order, so it takes two pops to remove both; other firing
    // states take one. An attack uncovered by this goes too, or it would remain under the new one.
    PopOrders(member, state == kStateStackedMove ? 2 : 1);
    if (member.orders == kOrderAttacking) {
      member.PopOrder();
    }
    SendOrderPacket(member, member.orders, member.state);
    member.SetOrder(kOrderAttacking, kStateMoveBegins);
    // The shot in progress goes on over the attack.
    member.SetOrder(order, state == kStateMoving ? kStateStackedMove : state);
    return;
  }
  // The old move or attack is replaced, not kept below the new one, so the member does not return
  // to it when this attack ends.
  if (member.orders == kOrderMoving || member.orders == kOrderAttacking) {
    member.PopOrder();
  }
  // With no path and a path-pending state the member meets WaitsForPath, which holds back the
  // resume of the whole group until its path is there.
  member.path = nullptr;
  member.waypoints.Clear();
  SendOrderPacket(member, kOrderAttacking, kStatePathPending);
  member.SetOrder(kOrderAttacking, kStatePathPending);
  Services<GameFlowServices>().RequestPath(member, kPathModeGroup, 0);
}

// A member that keeps attacking on its way (a waypoint move, or a leader that attacks).
void MoveOnAttacking(UNITINFO& member) {
  member.path = nullptr;
  if (IsAircraft(member)) {
    member.ReplaceOrder(kOrderMoving, kStateWaypointsWaiting);
    // The slot holds one unit: if several aircraft pass through here in one group move, the last
    // one stays in it.
    PendingGroupUnit() = &member;
    return;
  }
  // The path is asked for as a waypoint move; the member keeps its own order meanwhile.
  const int32_t order = member.orders;
  const int32_t state = member.state;
  const int16_t saved = member.prior_orders.length;
  member.SetOrderState(kOrderMoving, kStateWaypointsBegin);
  const int requested = Services<GameFlowServices>().RequestPath(member, kPathModeDirect, 0);
  member.orders = order;
  member.state = state;
  // The list is cut back to its old length but never lengthened: with 2 saved, a length of 3
  // becomes 2, while a length of 1 stays 1.
  member.prior_orders.length = std::min(member.prior_orders.length, saved);
  // Without a request the member simply goes on with the order and state just put back; only an
  // accepted request turns it into a unit waiting for its waypoint path.
  if (requested != 0) {
    member.ReplaceOrder(kOrderMoving, kStateWaypointsWaiting);
  }
}

// A member without a move of its own sets out for its target.
void SetOut(UNITINFO& member) {
  member.path = nullptr;
  member.waypoints.Clear();
  SendOrderPacket(member, kOrderMoving, kStatePathPending);
  member.SetOrder(kOrderMoving, kStatePathPending);
  Services<GameFlowServices>().RequestPath(member, kPathModeGroup, 0);
}

// Leader moving: the member moves with it, by its own order and state.
void JoinMove(UNITINFO& member, const UNITINFO& leader) {
  // The waypoint test comes first and covers aircraft and firing members too. Either side can
  // cause it: a member at the start of its own waypoint move, or a leader beginning or awaiting
  // one.
  const bool keepAttacking = member.state == kStateWaypointsBegin || leader.state == kStateWaypointsBegin ||
                             leader.state == kStateWaypointsWaiting;
  if (keepAttacking) {
    MoveOnAttacking(member);
  } else if (IsAircraft(member)) {
    member.path = nullptr;
    member.waypoints.Clear();
    member.ReplaceOrder(kOrderMoving, kStatePathPending);
    PendingGroupUnit() = &member;
  } else if (member.state == kStateMoving || member.state == kStateStackedMove) {
    // Firing during a move: the shot ends, and the new move is stacked over the old one.
    PopOrders(member, member.state == kStateStackedMove ? 2 : 1);
    SendOrderPacket(member, kOrderMoving, kStateMoveBegins);
    member.SetOrder(kOrderMoving, kStateMoveBegins);
    // Two entries are pushed, the plain move and the stacked one above it, which is why the code
    // that removes a stacked move pops twice.
    member.SetOrder(kOrderMoving, kStateStackedMove);
  } else if (member.orders == kOrderFiring) {
    // A firing member that is not in a moving state keeps its shot on top with its old state. The
    // new move is slipped in beneath, in place of a move that was there, and begins once the
    // firing order is popped.
    const int32_t state = member.state;
    member.PopOrder();
    if (member.orders == kOrderMoving) {
      member.PopOrder();
    }
    member.SetOrder(kOrderMoving, kStateMoveBegins);
    member.SetOrder(kOrderFiring, state);
    SendOrderPacket(member, kOrderFiring, state);
  } else {
    if (member.orders == kOrderMoving || member.orders == kOrderAttacking) {
      member.PopOrder();
    }
    SetOut(member);
  }
}

// Members with other orders, such as building, are passed over by StartGroupMove and keep what
// they are doing.
bool IsGroupMoveOrder(int32_t order) {
  return order == kOrderAwaiting || order == kOrderMoving || order == kOrderFiring || order == kOrderAttacking;
}

// Whether a unit keeps the game busy (it acts, or its move is not settled).
bool IsBusy(const UNITINFO& unit) {
  const int32_t order = unit.orders;
  // The range test relies on the numeric order of the order constants: an order inserted between
  // these two counts as busy as well.
  if (order == kOrderFiring || order == kOrderActivate || order == kOrderExploding ||
      (order >= kOrderScaling && order <= kOrderAutoAttackMode3)) {
    return true;
  }
  // These two states count as busy under any order, even one that is not a move.
  if (unit.state == kStateFinal || unit.state == kStateMoveBegins) {
    return true;
  }
  return IsMoveOrder(order) && unit.state != kStateStanding;
}

// A busy unit whose path nobody asked for yet is pushed on.
void PushOn(UNITINFO& unit) {
  // Only the viewing team's units are pushed, and a request already queued is left alone, so
  // repeated calls do not ask twice for the same path.
  if (unit.state != kStatePathPending || unit.team != GameScreenState().ViewingTeam ||
      Services<GameFlowServices>().IsPathRequestQueued(unit)) {
    return;
  }
  if (unit.path.Get() != nullptr) {
    // A group member with a path may still have to wait for the others, so the group decides; a
    // lone unit resumes at once.
    if (unit.group_list != nullptr) {
      ResumeGroupOrders(&unit);
    } else {
      unit.RestoreAndSetOrder(unit.orders, kStateResume);
    }
  } else if (IsAircraft(unit) && unit.orders != kOrderAttacking) {
    // An attacking aircraft is left to the path request below, as ground units are; other aircraft
    // get an air path directly.
    RestartAirMove(unit);
  } else {
    Services<GameFlowServices>().RequestPath(unit, kPathModeRetry, 0);
  }
}

// The resume of ResumeGroupOrders; a unit leaving the group is not counted as one of its members.
bool ResumeGroup(UNITINFO& unit, const UNITINFO* leaving) {
  // Returns false while a member still waits for its path, and true once none does. For example,
  // with a tank that has its path and an aircraft that has none, the first call makes the air path
  // and returns false; the next finds nobody waiting and starts both.
  if (unit.group_list == nullptr) {
    return false;
  }
  std::vector<core::SmartPointer> members = Members(*unit.group_list);
  for (const core::SmartPointer& held : members) {
    UNITINFO& member = *AsUnit(held);
    if (&member == leaving || !WaitsForPath(member)) {
      continue;
    }
    // A destroyed member would never get its path and would hold up the group for good.
    // DropOutOfGroup is used rather than LeaveGroup, which would start another resume from inside
    // this one.
    if (member.hits == 0) {
      member.DropOutOfGroup();
      continue;
    }
    if (IsAircraft(member) && member.orders != kOrderAttacking) {
      // This can fail and make the aircraft leave the group, which resumes the rest from within.
      // The return below therefore ends this pass, since the copied member list may be out of
      // date.
      RestartAirMove(member);
    }
    return false;
  }
  if (unit.group_list == nullptr) {
    return true;  // every member waiting was destroyed: nothing is left to resume
  }
  // If the unit itself awaits its waypoint path, no member is started here, though the result is
  // still true.
  if (unit.state != kStateWaypointsWaiting) {
    std::vector<uint16_t> resumed;
    // Copied afresh, because the loop above may have dropped destroyed members.
    for (const core::SmartPointer& held : Members(*unit.group_list)) {
      UNITINFO& member = *AsUnit(held);
      if (&member != leaving && member.state == kStatePathPending) {
        member.SetOrderState(member.orders, kStateResume);
        resumed.push_back(member.id);
      }
    }
    // One packet names all members resumed, so that they are started together.
    if (IsNetworkGame() && !resumed.empty()) {
      Services<NetServices>().SendGroupResumePacket(resumed);
    }
    Services<ScreenServices>().EndSelectPause();
  }
  return true;
}

}  // namespace

// One slot shared by the whole game, created at the first call. It is returned by reference so
// that callers can fill it, and it keeps its unit alive while it is held there.
core::SmartPointer& PendingGroupUnit() {
  static core::SmartPointer pending;
  return pending;
}

void UNITINFO::LeaveGroup() {
  core::SmartList* group = group_list;
  if (group == nullptr || group->FindNode(this) == nullptr) {
    return;
  }
  // The group may hold the unit's last reference.
  const core::SmartPointer keep(this);
  // A unit alone in its group has nobody to release. Otherwise the unit is named as leaving, so
  // its own missing path does not hold back the rest.
  if (group->count > 1) {
    // Those left may have waited for this unit only. The unit stays in the list meanwhile, so
    // that the list outlives the resume.
    ResumeGroup(*this, this);
  }
  DropOutOfGroup();
}

int SelectUnitsInRectangle(UNITINFO* current, const platform::Rect& rect, bool addToGroup, bool armedOnly,
                           bool keepFormation) {
  // Squares are 64 pixels wide. A left edge at 111 gives (111 + 16) >> 6 = 1, at 112 it gives 2; a
  // right edge at 143 gives 1, at 144 it gives 2. A very narrow rectangle can end with right below
  // left, and then the scan finds nothing.
  const int left = (rect.left + kSelectionInset) >> 6;
  const int top = (rect.top + kSelectionInset) >> 6;
  const int right = (rect.right - kSelectionInset) >> 6;
  const int bottom = (rect.bottom - kSelectionInset) >> 6;
  const uint8_t viewer = GameScreenState().ViewingTeam;
  auto inRange = [&](const UNITINFO& unit) {
    return unit.grid_x >= left && unit.grid_x <= right && unit.grid_y >= top && unit.grid_y <= bottom;
  };
  auto armed = [armedOnly](const UNITINFO& unit) { return !armedOnly || unit.effective_attack != 0; };

  UNITINFO* leader = nullptr;
  int count = 0;
  Point lowest{INT16_MAX, INT16_MAX};
  Point highest{INT16_MIN, INT16_MIN};
  auto take = [&](UNITINFO& unit) {
    unit.keep_formation = keepFormation ? 1 : 0;
    lowest = {std::min(lowest.x, unit.grid_x), std::min(lowest.y, unit.grid_y)};
    highest = {std::max(highest.x, unit.grid_x), std::max(highest.y, unit.grid_y)};
  };
  // When adding to a group, the current unit stays leader even outside the rectangle; otherwise it
  // must lie inside like the others.
  if (current != nullptr && current->team == viewer && (current->flags & kMobileUnitFlags) != 0 &&
      current->orders != kOrderBuilding && !IsOffMap(*current) && (inRange(*current) || addToGroup) &&
      armed(*current)) {
    leader = current;
    if (addToGroup && current->group_list != nullptr) {
      count = current->group_list->count;
    } else {
      current->CreateGroupList();
      current->JoinGroup(*current);
      count = 1;
    }
    take(*current);
  } else {
    // Without a usable current unit there is no group to add to, so a new one is built from the
    // units found.
    addToGroup = false;
  }

  // The scan runs row by row from the top left, so without a current unit the first match becomes
  // leader. The limit ends both loops, and units further down are then not taken.
  for (int y = top; y <= bottom && count < kMaxGroupSelection; ++y) {
    for (int x = left; x <= right && count < kMaxGroupSelection; ++x) {
      UNITINFO* unit = FindTeamUnitAtSquare(x, y, viewer, kMobileUnitFlags);
      if (unit == nullptr || !armed(*unit) || unit->orders == kOrderBuilding || IsOffMap(*unit)) {
        continue;
      }
      // A unit moving between two squares stands on both; it is taken once.
      const bool member = leader != nullptr && unit->group_list == leader->group_list;
      // When adding, units already in the group keep their formation setting and are not counted
      // again.
      if (member && addToGroup) {
        continue;
      }
      if (leader == nullptr) {
        leader = unit;
        unit->CreateGroupList();
        unit->JoinGroup(*unit);
        ++count;
      } else if (!member) {
        // Leaving first lets the unit's old group go on if it was waiting for this unit.
        unit->LeaveGroup();
        unit->JoinGroup(*leader);
        ++count;
      }
      take(*unit);
    }
  }

  ScreenServices& screen = Services<ScreenServices>();
  if (count == 0) {
    screen.RefreshRangeShading();
    return 0;
  }
  if (count == 1) {
    // A single unit is not kept as a group; it is selected on its own.
    leader->LeaveGroup();
  } else {
    // Being narrow in one direction is enough. Columns 10 to 15 differ by 5 and pass however many
    // rows are covered; columns 10 to 16 pass only if the rows are close enough.
    if (!keepFormation && (highest.x - lowest.x <= kFormationSpan || highest.y - lowest.y <= kFormationSpan)) {
      for (const core::SmartPointer& held : Members(*leader->group_list)) {
        AsUnit(held)->keep_formation = 1;
      }
    }
    // Called for the positions it records: StartGroupMove measures the formation from them. Orders
    // are left as they are.
    HaltGroup(*leader, false);
  }
  if (leader == current) {
    screen.RefreshRangeShading();
  } else {
    screen.SelectUnit(leader);
    if (leader->type_flags3 != 0) {
      Services<SoundServices>().PlayUnitVoice(*leader, kSelectionVoice);
    }
  }
  // Tells only whether something was selected, not how many units.
  return 1;
}

void HaltGroup(UNITINFO& unit, bool dropOrders) {
  if (unit.group_list == nullptr) {
    return;
  }
  // Must precede the copy below and puts this unit at the head, the place by which ResumeTeamMoves
  // recognises the unit that leads the group.
  unit.MoveToGroupFront();
  for (const core::SmartPointer& held : Members(*unit.group_list)) {
    UNITINFO& member = *AsUnit(held);
    // Each member's target becomes its own square, and the same square is kept as its place in the
    // formation.
    member.target_grid_x = member.group_x = member.grid_x;
    member.target_grid_y = member.group_y = member.grid_y;
    if (dropOrders) {
      member.ResetOrder(kOrderAwaiting, kStateStanding);
      member.path = nullptr;
      member.waypoints.Clear();
      if (IsNetworkGame()) {
        Services<NetServices>().SendUnitMovePacket(member, 0);
      }
    }
  }
}

void StartGroupMove(UNITINFO& leader, bool newMove) {
  if (leader.group_list == nullptr) {
    return;
  }
  const std::vector<core::SmartPointer> members = Members(*leader.group_list);
  int slowest = UINT8_MAX;
  for (const core::SmartPointer& held : members) {
    slowest = std::min<int>(slowest, AsUnit(held)->speed);
  }
  for (const core::SmartPointer& held : members) {
    // One above the slowest speed: speeds of 3, 5 and 8 give 4. A value of 1 thus means that the
    // slowest member has no speed left.
    AsUnit(held)->group_speed = static_cast<uint8_t>(std::min(slowest + 1, UINT8_MAX));
  }
  const bool attacking = leader.orders == kOrderAttacking;
  UNITINFO* target = attacking ? static_cast<UNITINFO*>(leader.first_link.Get()) : nullptr;
  const ScreenState& screen = GameScreenState();
  if ((TeamSeesUnit(screen.ViewingTeam, leader) && IsSelected(leader)) || screen.RangeOverlayOn != 0 ||
      screen.ScanOverlayOn != 0) {
    Services<ScreenServices>().InvalidateMapView();
  }

  ScreenServices& screenServices = Services<ScreenServices>();
  size_t formationPlace = 0;
  for (const core::SmartPointer& held : members) {
    UNITINFO& member = *AsUnit(held);
    // A resumed move does not start while the slowest member has speed 0, so the group stays
    // together. A new move is ordered all the same.
    if ((!newMove && member.group_speed == 1) || !IsGroupMoveOrder(member.orders)) {
      continue;
    }
    if (attacking) {
      JoinAttack(member, leader, target);
      continue;
    }
    // The waypoint list is consulted only for a new move; a resumed one keeps the targets the
    // members already have. A member that receives a waypoint needs no place around the leader.
    if (newMove && !screenServices.PopWaypointInto(member)) {
      if (&member == &leader) {
        // The leader's target is its own.
      } else if (member.keep_formation != 0) {
        // The distance between the recorded places is kept: with the leader's place at column 10
        // and its target at 30, a member from column 12 goes to 32. On a map 32 squares wide that
        // is held to 31.
        member.target_grid_x = ClampToMap(leader.target_grid_x + member.group_x - leader.group_x, worldMap.mapWidth);
        member.target_grid_y = ClampToMap(leader.target_grid_y + member.group_y - leader.group_y, worldMap.mapHeight);
      } else {
        // The place advances only for members that use this table, and it wraps round, so members
        // of a large group can share an offset.
        const Point offset = GroupFormationOffsets[formationPlace++ % GroupFormationOffsets.size()];
        member.target_grid_x = ClampToMap(leader.target_grid_x + offset.x, worldMap.mapWidth);
        member.target_grid_y = ClampToMap(leader.target_grid_y + offset.y, worldMap.mapHeight);
      }
    }
    const bool arrived = member.grid_x == member.target_grid_x && member.grid_y == member.target_grid_y;
    // A member already on its target stays put, unless the leader is on a waypoint move, where
    // this target need not be the end of the way.
    if (arrived && leader.state != kStateWaypointsBegin && leader.state != kStateWaypointsWaiting) {
      continue;
    }
    JoinMove(member, leader);
  }
  if (newMove) {
    screenServices.ClearWaypointList();
  }
}

void ResumeTeamMoves(const core::SmartList& list, int team) {
  // Worked through as a held copy, because starting a move can change the list.
  std::vector<core::SmartPointer> units;
  for (core::ListNode* node = list.Head(); node != nullptr; node = node->Next()) {
    units.emplace_back(node->payload);
  }
  for (const core::SmartPointer& held : units) {
    UNITINFO& unit = *AsUnit(held);
    if (unit.team != team) {
      continue;
    }
    if (unit.group_list == nullptr) {
      if (IsMoveOrder(unit.orders) && unit.state == kStateStanding && unit.speed > 0) {
        // A unit with waypoints left goes on along them; one without begins its move anew.
        unit.RestoreAndSetOrder(unit.orders, unit.waypoints.count > 0 ? kStateAdvancing : kStateMoveBegins);
        Services<ScreenServices>().InvalidateMapView();
      }
    } else if (unit.group_list->Head() != nullptr && ListUnit(unit.group_list->Head()) == &unit) {
      StartGroupMove(unit, false);
    }
  }
}

bool ResumeGroupOrders(UNITINFO* unit) {
  if (unit == nullptr) {
    return false;
  }
  // The resume can drop this unit from its group, so it is held until the result is known.
  const core::SmartPointer keep(unit);
  return ResumeGroup(*unit, nullptr);
}

// Gives the aircraft a path but leaves its state alone: ResumeGroup or PushOn later finds the path
// and moves the state on.
void RestartAirMove(UNITINFO& unit) {
  unit.path = Services<GameFlowServices>().MakeAirPath(unit);
  if (unit.path.Get() == nullptr) {
    unit.CancelMove(false);
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitCancelMovePacket(unit, false);
    }
    // Comes after the cancelled move, and lets the others go on without an aircraft that cannot
    // reach its target.
    unit.LeaveGroup();
    return;
  }
  if (unit.state == kStateWaypointsWaiting) {
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitMovePacket(unit, 1);
    }
    // The air path becomes the first leg of the waypoint move.
    unit.waypoints.PushBack(unit.path.Get());
    // The path is taken from the head of the list, which is the new air path only if the list was
    // empty before.
    unit.path = unit.waypoints.Head()->payload;
    unit.next_waypoint = 0;
  } else if (IsNetworkGame()) {
    Services<NetServices>().SendUnitMovePacket(unit, 0);
  }
}

// More than a test: each call also pushes on the first busy unit it finds, so calling it
// repeatedly is what gets stalled moves going.
bool AreUnitsBusy() {
  for (const core::SmartList* list :
       {&ProjectileUnits, &GroundCoverUnits, &StationaryUnits, &AirborneUnits, &MobileUnits}) {
    for (core::ListNode* node = list->Head(); node != nullptr; node = node->Next()) {
      UNITINFO* unit = ListUnit(node);
      if (IsBusy(*unit)) {
        const core::SmartPointer keep(unit);
        PushOn(*unit);
        // Returning here is also what makes the walk sound: PushOn may change the list, and its
        // nodes are not used again afterwards.
        return true;
      }
    }
  }
  // Entries still waiting in a team's list keep the game busy even when no unit is.
  for (const core::SmartList& reactions : TeamUnitLists) {
    if (reactions.count > 0) {
      return true;
    }
  }
  // Reached only when nothing is busy; in a network game the call then waits before idleness is
  // reported.
  if (IsNetworkGame()) {
    Services<NetServices>().SendIdleSyncMarkerAndWait();
  }
  return false;
}

// One member on its way is enough, and waiting for a path counts as moving. A unit without a group
// gives false even if it moves itself.
bool IsGroupMoving(const UNITINFO& unit) {
  if (unit.group_list == nullptr) {
    return false;
  }
  for (core::ListNode* node = unit.group_list->Head(); node != nullptr; node = node->Next()) {
    const UNITINFO& member = *ListUnit(node);
    if ((member.orders == kOrderMoving || member.orders == kOrderAttacking) &&
        (member.state == kStateAdvancing || member.state == kStateMoving || member.state == kStatePathPending)) {
      return true;
    }
  }
  return false;
}

}  // namespace world

// A unit's death and removal.
#include "game/unit_death.h"

#include <algorithm>
#include <cstdint>

#include "game/unit_birth.h"
#include "game/unit_placement.h"
#include "world/ai_services.h"
#include "world/deposits.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/random.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/team_unit_finders.h"
#include "world/team_unit_values.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_id_hash_table.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"

namespace game {
namespace {

constexpr int kUnitSoundStop = 0;
constexpr int kEenok = 136;
constexpr int kAirUnitsPlant = 17;
constexpr int kAirBreeder = 67;
constexpr int kAlienConstructor = 86;

// DestroyHeldUnits looks for further cargo inside a held unit of these types.
bool IsTransportType(int type) {
  return type == world::kApc || type == world::kSeaTransport || type == 61 ||
         type == world::kAlienSeaTransport || type == 106;
}

bool HoldsAircraft(int type) {
  return type == world::kHangar || type == kAirUnitsPlant || type == kAirBreeder ||
         type == world::kNest;
}

// The type is checked before it indexes UnitTypes.
bool StoresMaterial(int type) {
  return world::IsUnitType(type) && world::UnitTypes[type].cargoKind == world::kCargoMaterial;
}

// Steps 1 to 3: the screen lets go of the unit.
void ForgetOnScreen(world::UNITINFO& unit) {
  world::Services<world::GameFlowServices>().CancelPathRequestsForUnit(unit);
  world::ScreenServices& screen = world::Services<world::ScreenServices>();
  screen.ForgetSpyCamUnit(unit);
  // Every team's slots are searched, since a unit may be watched by teams other than its own.
  for (world::TeamInfo& team : world::teams) {
    for (world::SpyCamSlot& slot : team.spyCamSlots) {
      if (slot.unit.Get() == &unit) {
        slot.unit = nullptr;
      }
    }
  }
  world::ScreenState& state = world::GameScreenState();
  if (state.SelectedUnit.Get() == &unit) {
    state.deferredEvents.QueueUnitSound(&unit, kUnitSoundStop, 0);
    state.SelectedUnit = nullptr;
    screen.SelectUnit(nullptr);
    screen.CloseUnitPopup(false, true);
    screen.CloseBuildMenus();
    screen.InvalidateMapView();
  }
  screen.RefreshRangeShading();
  screen.RemoveFromLockList(unit);
}

// A controlled unit (a captured one) that still lives goes back to its team, or is marked to go
// back when it is let out.
void ReleaseControlledUnit(world::UNITINFO& unit) {
  // The link is copied before it is cleared, so the controlled unit stays referenced while it is
  // handed back.
  const core::SmartPointer controlled = unit.controlled_unit;
  unit.controlled_unit = nullptr;
  auto* other = static_cast<world::UNITINFO*>(controlled.Get());
  if (other == nullptr || other->hits == 0) {
    return;
  }
  // A unit off the map can't change teams yet; the mark leaves the return for when it comes out.
  if ((other->status & world::kStatusOffMap) != 0) {
    other->status |= world::kStatusReturnToOwner;
    return;
  }
  // The victory rules hear of its return (kind 4).
  world::ChangeTeam(*other, other->original_team, world::TeamChangeReport::kReport);
}

// Step 10: the unit's share of its team's totals goes.
void LeaveTeamTotals(world::UNITINFO& unit) {
  unit.RemovePowerTotals();
  world::Complex* totals = unit.GetTeamComplex();
  if (totals != nullptr && StoresMaterial(unit.unit_type)) {
    // The stored amount leaves both the stock and the reserve, while the capacity falls by the
    // type's full base storage, however little the unit held. A unit without base values takes
    // nothing from the capacity.
    const int32_t stored = unit.storage * world::kStockScale;
    totals->material.storage -= stored;
    totals->material.reserve -= stored;
    const world::UnitValues* values = unit.BaseValues();
    totals->material.capacity =
        static_cast<int16_t>(totals->material.capacity - (values != nullptr ? values->storage : 0));
  }
  unit.ResetOrder(world::kOrderAwaiting, world::kStateStanding);
  world::AiServices& ai = world::Services<world::AiServices>();
  ai.RemoveUnitCount(unit.team, unit.unit_type);
  ai.NotifyAIUnitRemoved(unit);
}

// A default Rubble means that nothing is left behind; DestroyUnitWithRubble tests for it with type
// >= 0.
struct Rubble {
  int type = -1;  // none
  int16_t material = 0;
};

Rubble RubbleOf(const world::UNITINFO& unit, bool leaveRubble) {
  const int type = unit.unit_type;
  if (!leaveRubble || world::IsMineType(type) ||
      !world::IsLandSite(unit.grid_x, unit.grid_y, unit.flags)) {
    return {};
  }
  // Tested before the walking and hovering flags, which would otherwise decide for these two types
  // as well.
  if (type == kEenok || type == world::kSnowDevil) {
    return {world::kLargeRubble, 1};
  }
  if ((unit.flags & (world::kHovering | world::kWalkingUnit)) != 0) {
    return {};
  }
  // Half the build cost, rounded down, plus the stock of a material store: a cost of 37 with 25 in
  // store gives 18 + 25 = 43. The sum is capped at 32767 to fit the 16-bit field.
  int material = unit.GetTotalBuildCost() / 2;
  if (StoresMaterial(type)) {
    material += unit.storage;
  }
  return {(unit.flags & world::kBuilding) != 0 ? world::kLargeRubble : world::kSmallRubble,
          static_cast<int16_t>(std::clamp(material, 0, static_cast<int>(INT16_MAX)))};
}

// The rubble's picture, chosen at random among those of its kind.
int RubbleFrame(int rubbleType, int deadType, uint32_t deadFlags) {
  if (deadType == kEenok) {
    return 4 + world::GameRandom().Choice(4);
  }
  if (deadType == world::kSnowDevil) {
    return 8 + world::GameRandom().Choice(4);
  }
  const world::FrameCounts counts = world::TypeFrameCounts(world::UnitTypes[rubbleType]);
  if ((deadFlags & world::kAlienClanUnit) != 0) {
    return counts.body + world::GameRandom().Choice(counts.turret);
  }
  return world::GameRandom().Choice(counts.body);
}

// The first tree in play on the square that is not burning yet starts to.
void SetTreeBurning(int x, int y) {
  for (core::ListNode* node =
           world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    world::UNITINFO* unit = world::ListUnit(node);
    // One tree per call: those already showing damage are passed over, and the search ends at the
    // first that isn't.
    if ((unit->flags & world::kTreeCover) != 0 && unit->id != world::kNoUnitId &&
        unit->showing_damage == 0) {
      unit->UpdateDamageAnimation();
      return;
    }
  }
}

}  // namespace

void DestroyUnitObject(world::UNITINFO& unit) {
  // The lists and links emptied below hold references to the unit; this one keeps the object alive
  // to the end of the function.
  const core::SmartPointer keep(&unit);
  ForgetOnScreen(unit);
  if (world::IsUnitTeam(unit.team)) {
    world::TeamUnitLists[unit.team].Remove(&unit);
  }
  unit.LeaveGroup();
  // Done before ClearUnitLinks, while the link to the controlled unit can still be read.
  ReleaseControlledUnit(unit);

  unit.ClearUnitLinks();
  unit.path = nullptr;
  unit.waypoints.Clear();
  unit.ClearTasks();
  unit.RemoveReferringTasks();
  unit.RemoveBuildListTapes();
  unit.ClearActivationList();
  world::mapHashTable.RemoveUnit(&unit);
  // Every deposit it mines, not only those under its site: none may keep a unit out of play.
  world::ForgetDepositMine(&unit);

  unit.ClearDuplicateSquare();
  unit.Invalidate();
  RemoveUnitFromKindLists(unit);
  const bool hasId = unit.id != world::kNoUnitId;
  const bool effect = (unit.flags & (world::kMissileUnit | world::kExploding)) != 0;
  // Effects have no id but still pass through the threat and scan maps. The team totals below are
  // for units with an id that aren't effects, matching CreateUnit, which counts no effect. A tape
  // without an id skips both blocks.
  if (hasId || effect) {
    unit.RemoveFromThreatMaps();
    world::Services<world::GameFlowServices>().UpdateUnitScanMaps(unit, false);
  }
  world::unitIdHashTable.RemoveUnit(&unit);
  if (hasId && !effect) {
    LeaveTeamTotals(unit);
  }
}

void DestroyHeldUnits(world::UNITINFO& carrier, core::SmartList& list) {
  const core::SmartPointer keep(&carrier);
  for (core::SmartPointer cursor = list.head; world::SeekUnitCarriedBy(&carrier, cursor);
       core::SmartList::AdvanceCursor(cursor)) {
    auto* node = static_cast<core::ListNode*>(cursor.Get());
    // A held transport takes its own cargo out of the same list before it goes, so the node the
    // cursor stands on may already have been removed. The cursor's reference keeps that node
    // readable for this test.
    if (!list.Holds(node)) {
      continue;  // destroyed with an earlier one
    }
    world::UNITINFO& held = *world::ListUnit(node);
    const core::SmartPointer keepHeld(&held);
    // The inner cargo goes first, while its carrier can still be matched as its parent.
    if (IsTransportType(held.unit_type)) {
      DestroyHeldUnits(held, world::MobileUnits);
    }
    world::CountUnitLost(held.team, held.unit_type);
    DestroyUnitObject(held);
  }
}

void DestroyUnitWithRubble(world::UNITINFO& unit, bool leaveRubble) {
  const core::SmartPointer keep(&unit);
  // Copied now because DestroyUnitObject resets the order and state and takes the unit off its
  // lists; the choices after it need the values from the moment of death.
  const int type = unit.unit_type;
  const uint32_t flags = unit.flags;
  const int32_t state = unit.state;
  const int32_t order = unit.orders;
  const int team = unit.team;
  const int squareX = unit.grid_x;
  const int squareY = unit.grid_y;
  int x = squareX;  // where the rubble goes
  int y = squareY;
  unit.Invalidate();
  // Worked out before anything is destroyed, while the unit's stock, flags and position are
  // intact.
  Rubble rubble = RubbleOf(unit, leaveRubble);

  if (HoldsAircraft(type)) {
    DestroyHeldUnits(unit, world::AirborneUnits);
  }
  constexpr int32_t kStateLifting = 12;
  if (state == kStateLifting) {
    // The unit it was lifting into an air transport goes down with it.
    if (auto* lifted = static_cast<world::UNITINFO*>(unit.parent_unit.Get())) {
      const core::SmartPointer keepLifted(lifted);
      // Given this parent and taken off the map, the unit counts as cargo, so the DestroyHeldUnits
      // call below finds it. That call must therefore come after this step.
      lifted->SetParent(&unit);
      lifted->SetOffMap(true);
    }
  }
  DestroyHeldUnits(unit, world::MobileUnits);
  DestroyUnitObject(unit);

  // Recounted only after the unit is gone, so that it no longer adds to the sums.
  if ((flags & world::kStationary) != 0 && world::GameFlow().PlayMode != world::kPlayModeRealTime &&
      !world::IsRemoteTeam(team)) {
    world::TeamUnitValues::UpdateTotals(team);
  }
  const bool building = order == world::kOrderBuilding || order == world::kOrderMaterialsNeeded;
  if ((flags & (world::kStandalone | world::kBuilding)) != 0 || building ||
      order == world::kOrderClearing) {
    // A Constructor killed at work leaves its rubble on its site, under the large tape.
    if ((type == world::kConstructor || type == kAlienConstructor) && building &&
        rubble.type == world::kSmallRubble) {
      // The marker's own square replaces the Constructor's: one killed on (11, 6) whose tape is at
      // (10, 5) leaves large rubble at (10, 5).
      if (world::UNITINFO* marker = world::FindTeamMarkerAtSquare(team, x, y);
          marker != nullptr && marker->unit_type == world::kLargeTape) {
        x = marker->grid_x;
        y = marker->grid_y;
        rubble.type = world::kLargeRubble;
      }
    }
    // Has to precede CreateUnit, or the new rubble could be cleared away with the old ground
    // objects.
    world::RemoveGroundObjectsAtSquare(x, y, false, true, false);
  }
  if (rubble.type >= 0) {
    const core::SmartPointer made =
        CreateUnit(rubble.type, team, x, y, RubbleFrame(rubble.type, type, flags), false);
    // CreateUnit gives null for a type or team that doesn't exist; then no rubble is left.
    if (auto* left = static_cast<world::UNITINFO*>(made.Get())) {
      left->storage = rubble.material;
      if (type != kEenok && type != world::kSnowDevil) {
        left->UpdateDamageAnimation();
      }
    }
  }
  // Fire spreads over the dead unit's own squares, not the shifted rubble site. A building at (10,
  // 5) covers (10, 5), (11, 5), (10, 6) and (11, 6); any other unit covers one square.
  const int size = (flags & world::kBuilding) != 0 ? 2 : 1;
  for (int dy = 0; dy < size; ++dy) {
    for (int dx = 0; dx < size; ++dx) {
      SetTreeBurning(squareX + dx, squareY + dy);
    }
  }
  world::GameScreenState().ScreenRefreshMark = 1;
}

}  // namespace game

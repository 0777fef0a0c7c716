// The per-unit frame step and the order and state tables.
#include "game/order_dispatcher.h"

#include "game/awaiting_order.h"
#include "game/exploding_order.h"
#include "game/orders/attack_orders.h"
#include "game/orders/move_orders.h"
#include "game/orders/transport_orders.h"
#include "game/unit_death.h"
#include "game/unit_idle_step.h"
#include "game/unit_placement.h"
#include "screen/team_pause.h"
#include "world/ai_services.h"
#include "world/game_flow_state.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_visibility.h"

namespace game {
namespace {

// Move states (orders 2, 22, 25).
constexpr int32_t kStateStopMoving = 9;
constexpr int32_t kStateStartSpecialMove = 26;
constexpr int32_t kStateAttackWaiting = 27;
// Fire states (order 3).
constexpr int32_t kStateAiming = 2;
constexpr int32_t kStateShotBegins = 5;
constexpr int32_t kStateRecoil = 6;
constexpr int32_t kStateInFiringQueue = 37;
constexpr int32_t kStateClearedToFire = 38;
// Build states (order 4).
constexpr int32_t kStateBuildStart = 0;
constexpr int32_t kStateBuildWorking = 1;
constexpr int32_t kStateBuildAdvancing = 2;
constexpr int32_t kStateBuildMoving = 3;
constexpr int32_t kStateConstructing = 8;
constexpr int32_t kStateBuildHalt = 10;
constexpr int32_t kStateBuildClearSite = 22;
constexpr int32_t kStateBuildCancel = 44;
constexpr int32_t kStateBuildResume = 47;
// Repair (order 14).
constexpr int32_t kStateRepairStart = 0;

// A raised bridge is listed with the stationary units: stationary, upgradeable, selectable.
constexpr uint32_t kRaisedBridgeListFlags = 0x1010200;

constexpr int kAlienConstructor = 86;
constexpr uint8_t kConstructorFrameDelay = 5;
constexpr int kSoundAimed = 11;
constexpr int kSoundConstructing = 8;

// Holders that repair the units they keep.
bool IsRepairHolder(const world::UNITINFO* holder) {
  // A null holder counts as no repair holder, so callers can pass a parent link without testing
  // it.
  return holder != nullptr && world::IsRepairBuildingType(holder->unit_type);
}

// A unit taken out of the game by a handler is in none of the lists any more.
bool InPlay(const world::UNITINFO& unit) { return unit.kind_lists != 0; }

// The label names the activity and the mark goes to the unit's team, so each handler passes its
// own word.
void MarkBusy(const char* label, const world::UNITINFO& unit) {
  world::Services<world::AiServices>().SetComputerPlayerBusy(label, unit.team);
}

// The state-3 action of the move and build tables.
void MoveStep(world::UNITINFO& unit, const FrameStep& step) {
  // The busy mark is set in a pause too, only the movement itself waits.
  MarkBusy("Moving", unit);
  if (!step.paused) {
    unit.ProcessMoveOrder();
  }
}

// The state-2 action: at a square's end the path takes its next step.
void AdvanceStep(world::UNITINFO& unit, const FrameStep& step) {
  // The pause is tested first, so a paused unit does not use up a step of its path. When the path
  // does go on, the movement starts in the same frame step, with no idle frame between two
  // squares.
  if (!step.paused && unit.AdvanceOnPath()) {
    MoveStep(unit, step);
  }
}

// Each call shows one more image, and the call that finds the last one already showing ends the
// order. From image 0 with a maximum of 3, three calls raise and the fourth pops.
void RaiseBridge(world::UNITINFO& unit) {
  if (unit.image_index >= unit.image_index_max) {
    unit.PopOrder();
    return;
  }
  // The lists change before the image does, while the bridge still counts as lowered, so this
  // happens once per raising. Other types that use this order keep their lists.
  if (unit.unit_type == world::kBridge && !unit.IsBridgeRaised()) {
    RemoveUnitFromKindLists(unit);
    world::AddUnitToLists(&unit, kRaisedBridgeListFlags);
  }
  unit.SetImageIndex(static_cast<int16_t>(unit.image_index + 1));
}

void LowerBridge(world::UNITINFO& unit) {
  // Asked on every step and not just at the start, so a ship that arrives halfway down sends the
  // bridge up again.
  if (world::FindSelectableUnitAtSquare(unit.grid_x, unit.grid_y, world::kMobileSeaUnit) !=
      nullptr) {
    // Only the state changes. The order stays, so the next step runs RaiseBridge from the image
    // reached so far.
    unit.state = world::kStateRaiseBridge;
    return;
  }
  if (unit.IsBridgeRaised()) {
    unit.SetImageIndex(static_cast<int16_t>(unit.image_index - 1));
    return;
  }
  // Reached only when the bridge is fully down. It undoes the relisting of RaiseBridge, so until
  // then the bridge stays listed as raised.
  if (unit.unit_type == world::kBridge) {
    RemoveUnitFromKindLists(unit);
    world::AddUnitToLists(&unit, 0);
  }
  unit.PopOrder();
}

void MoveStates(world::UNITINFO& unit, const FrameStep& step) {
  // A resumed move is turned into an advancing one before the switch reads the state, so it goes
  // on in this same step.
  if (unit.state == world::kStateResume) {
    unit.CentreOnSquare();
    unit.SetOrderState(unit.orders, world::kStateAdvancing);
  }
  switch (unit.state) {
    case world::kStateMoveBegins:
    case world::kStateWaypointsBegin:
    case kStateStartSpecialMove: {
      const world::ScreenState& screen = world::GameScreenState();
      // The map view is redrawn only if the current player can see the unit and it is selected or
      // an overlay is on.
      if (world::TeamSeesUnit(world::GameFlow().CurrentTeam, unit) &&
          (world::IsSelected(unit) || screen.RangeOverlayOn != 0 || screen.FogOverlayOn != 0)) {
        world::Services<world::ScreenServices>().InvalidateMapView();
      }
      // A start that succeeds goes straight on to the first path step. One that fails leaves
      // whatever state StartMove set for the next frame step.
      if (StartMove(unit)) {
        AdvanceStep(unit, step);
      }
      break;
    }
    case world::kStateAdvancing:
      AdvanceStep(unit, step);
      break;
    case world::kStateMoving:
    case world::kStateStackedMove:
      MoveStep(unit, step);
      break;
    case kStateStopMoving:
      // Let go before the move is cancelled, so that CancelMove finds no attack target on the
      // unit.
      unit.first_link = nullptr;  // the attack target
      unit.CancelMove(false);
      break;
    case world::kStateWaypointsWaiting:
    case world::kStatePathPending:
      // A grouped aircraft of the local player is noted while it waits for its path. There is one
      // slot, so a later aircraft replaces an earlier one. The team number is checked before it
      // indexes the team table.
      if ((unit.flags & world::kMobileAirUnit) != 0 && unit.group_list != nullptr &&
          world::IsUnitTeam(unit.team) && world::teams[unit.team].kind == world::kTeamLocalHuman) {
        world::PendingGroupUnit() = &unit;
      }
      [[fallthrough]];
    case world::kStateStanding:
    case kStateAttackWaiting:
      // An attack is tried first and the idle step runs only if none began. Units with another
      // order than attacking get false at once and simply idle. In a pause neither happens.
      if (!step.paused && !TryStartAttack(unit)) {
        UnitIdleStep(unit);
      }
      break;
    case world::kStateRaiseBridge:
      RaiseBridge(unit);
      break;
    case world::kStateLowerBridge:
      LowerBridge(unit);
      break;
    default:
      break;
  }
}

// The state-5 action: the shot's frames.
void FiringStep(world::UNITINFO& unit, const FrameStep& step) {
  // These marks are set before the pause is looked at, so a shot halted by a pause still counts as
  // in progress.
  world::GameScreenState().ScreenRefreshMark = 1;
  world::GameFlow().ShotInProgress = 1;
  if (!step.paused) {
    unit.FireStep();
  }
}

void AimStep(world::UNITINFO& unit, const FrameStep& step) {
  world::GameFlow().ShotInProgress = 1;
  // Aiming takes one turn per step. The step that finds the unit facing its target also plays the
  // first frame of the shot.
  if (!step.paused && TurnToFire(unit)) {
    FiringStep(unit, step);
  }
}

// A shot runs through the states in order: 0 joins the queue, 37 waits there, 38 is the permission
// to fire, 2 turns the unit, 5 and 6 play the shot. This code never moves a unit from 37 to 38, it
// only waits for that change.
void FireStates(world::UNITINFO& unit, const FrameStep& step) {
  MarkBusy("Firing", unit);
  world::GameFlow().UnitActionInProgress = 1;
  switch (unit.state) {
    case 0:
      // The state leaves 0 in the same step, otherwise the unit would be queued again on every
      // frame.
      world::FiringUnits.PushBack(&unit);
      unit.SetOrderState(world::kOrderFiring, kStateInFiringQueue);
      break;
    case kStateClearedToFire:
      unit.SetOrderState(world::kOrderFiring, kStateAiming);
      // Played here and not in the aiming state, so it is heard once however many steps the turn
      // takes.
      world::QueueSoundIfSelected(unit, kSoundAimed);
      AimStep(unit, step);
      break;
    case kStateAiming:
      AimStep(unit, step);
      break;
    case kStateShotBegins:
    case kStateRecoil:
      FiringStep(unit, step);
      break;
    default:
      break;  // waiting in the firing queue
  }
}

// A Constructor at work on its site: every 5 steps its next working frame.
void StepConstructorAnimation(world::UNITINFO& unit) {
  // With a delay of 5 the next five steps only count down, and the sixth changes the image.
  if (unit.animation_delay > 0) {
    --unit.animation_delay;
    return;
  }
  // After the last image the cycle returns to turret_image_base: with a maximum of 20, image 19
  // goes to 20 and image 20 to the base.
  const int next =
      unit.image_index + 1 > unit.image_index_max ? unit.turret_image_base : unit.image_index + 1;
  unit.SetImageIndex(static_cast<int16_t>(next));
  unit.animation_delay = kConstructorFrameDelay;
}

// A built unit waiting in state 28 is placed out: a building holds the unit it made, a mobile
// builder stands on the building it made.
void PlaceBuiltUnit(world::UNITINFO& unit) {
  // The link is held for the whole call, since placing the unit out may change parent_unit.
  // Without a counterpart there is nothing to place.
  const core::SmartPointer parentHeld = unit.parent_unit;
  auto* parent = static_cast<world::UNITINFO*>(parentHeld.Get());
  if (parent == nullptr) {
    return;
  }
  // Both calls pass the building first and the mobile unit second. Which of them is the unit in
  // hand depends on who did the building.
  if ((unit.flags & world::kStationary) != 0) {
    world::UNITINFO::PlaceOutOfBuilding(unit, *parent);
  } else {
    world::UNITINFO::PlaceOutOfBuilding(*parent, unit);
  }
}

void BuildStates(world::UNITINFO& unit, const FrameStep& step) {
  switch (unit.state) {
    case kStateBuildStart:
    case kStateBuildResume:
      MarkBusy("Build start", unit);
      if (!step.paused) {
        unit.BeginBuild();
      }
      break;
    case kStateBuildWorking:
      // This is only animation, so switching effects off changes nothing about the build itself.
      if (!step.paused && EffectsOn() && (unit.type_flags2 & world::kTypeWorkingAnimation) != 0 &&
          (unit.status & (world::kStatusDisabled | world::kStatusFrozen)) == 0) {
        StepWorkingAnimation(unit);
      }
      break;
    case kStateBuildAdvancing:
      AdvanceStep(unit, step);
      break;
    case kStateBuildMoving:
      MoveStep(unit, step);
      break;
    case kStateConstructing:
      if (!step.paused && EffectsOn() &&
          (unit.unit_type == world::kConstructor || unit.unit_type == kAlienConstructor)) {
        StepConstructorAnimation(unit);
      }
      world::QueueSoundIfSelected(unit, kSoundConstructing);
      break;
    case kStateBuildHalt:
    case kStateBuildCancel:
      MarkBusy("Build cancel", unit);
      // Both states cancel through the same call, and its flag tells them apart: true from state
      // 10, false from state 44.
      unit.CancelBuilding(unit.state == kStateBuildHalt);
      break;
    case kStateBuildClearSite:
      MarkBusy("Build clearing", unit);
      DestroyUnitWithRubble(unit, false);
      break;
    case world::kStateAwaitingPlacement:
      // A land unit with path left drives on first. Otherwise the placement is tried again on
      // every step for as long as the unit stays in this state.
      if ((unit.flags & world::kMobileLandUnit) != 0 && unit.path != 0) {
        ContinueAlongBuildPath(unit);
      } else {
        UnitIdleStep(unit);
        PlaceBuiltUnit(unit);
      }
      break;
    default:
      break;
  }
}

void PowerStep(world::UNITINFO& unit, bool on) {
  // The order is popped first, so that switching the power acts on a unit that already has its
  // earlier order back. A unit whose power is already as asked loses only the order.
  unit.PopOrder();
  const bool powered = (unit.status & world::kStatusPowerOn) != 0;
  if (on && !powered) {
    unit.PowerOn();
  } else if (!on && powered) {
    unit.PowerOff();
  }
  UnitIdleStep(unit);
}

void RunOrder(world::UNITINFO& unit, const FrameStep& step) {
  switch (unit.orders) {
    case world::kOrderAwaiting:
      ProcessAwaitingOrder(unit);
      break;
    case world::kOrderMoving:
    case world::kOrderTaskMove:
    case world::kOrderAttacking:
      MoveStates(unit, step);
      break;
    case world::kOrderFiring:
      FireStates(unit, step);
      break;
    case world::kOrderBuilding:
      BuildStates(unit, step);
      break;
    case world::kOrderActivate:
      ProcessActivateOrder(unit);
      break;
    case world::kOrderPowerOn:
      PowerStep(unit, true);
      break;
    case world::kOrderPowerOff:
      PowerStep(unit, false);
      break;
    case world::kOrderExploding:
      ProcessExplodingOrder(unit);
      break;
    case world::kOrderUnloading:
      ProcessUnloadingOrder(unit);
      break;
    case world::kOrderClearing:
      ProcessClearingOrder(unit);
      break;
    case world::kOrderLanding:
      ProcessLandingOrder(unit);
      break;
    case world::kOrderTakingOff:
      ProcessTakingOffOrder(unit);
      break;
    case world::kOrderLoading:
      ProcessLoadingOrder(unit);
      break;
    case world::kOrderRepairing:
      MarkBusy("Repairing", unit);
      // State 0 approaches the target, and every other state counts as repairing.
      if (unit.state == kStateRepairStart) {
        unit.ApproachRepairTarget();
      } else {
        unit.RepairStep();
      }
      break;
    case world::kOrderReloading:
      MarkBusy("Reloading", unit);
      break;
    case world::kOrderBuildHalted:
    case world::kOrderMaterialsNeeded:
      ProcessHaltOrder(unit);
      break;
    case world::kOrderScaling:
      ProcessScalingOrder(unit);
      break;
    case world::kOrderTapePositioning:
      unit.TapePositioningStep();
      break;
    case world::kOrderAutoAttackMode4:
    case world::kOrderAutoAttackMode3:
      // These orders have no step of their own here, they only keep the unit action marked as in
      // progress.
      world::GameFlow().UnitActionInProgress = 1;
      break;
    case world::kOrderLayingMines:
      ProcessMineLayingOrder(unit);
      break;
    default:
      break;  // 1 Transforming, 16 Transferring, 23 Repairing (second), and numbers that are no order
  }
}

}  // namespace

// Meant to be read once per frame step and shared, so that all units act on the same pause and the
// same number of ticks.
FrameStep CurrentFrameStep() {
  return {world::GameFlow().PlayMode == world::kPlayModeRealTime, screen::GamePaused(),
          world::FrameTicks()};
}

void DispatchUnitOrder(world::UNITINFO& unit, const FrameStep& step) {
  // A handler may destroy the unit, and the code after it still reads the unit's fields. This
  // reference keeps the object alive until the return.
  const core::SmartPointer keep(&unit);
  world::GameFlowState& flow = world::GameFlow();
  // Marked before the early returns below, so a missile or a unit in its final state keeps the
  // shot open even in a pause or when frozen.
  if ((unit.flags & world::kMissileUnit) != 0 || unit.state == world::kStateFinal) {
    flow.ShotInProgress = 1;
    flow.UnitActionInProgress = 1;
  }
  const bool running = step.realTime && !step.paused;
  // Frozen (and thawing this step), or a gas cloud that is gone: nothing more this step.
  if (running && unit.RealTimeFrameStep(step.share)) {
    return;
  }
  // Placed ahead of the frozen test, so a frozen unit still gets its square bonuses brought up to
  // date.
  if ((unit.status & world::kStatusRefresh) != 0) {
    unit.UpdateSquareBonuses();
  }
  if ((unit.status & world::kStatusFrozen) != 0) {
    return;
  }
  if (!step.paused && unit.showing_damage != 0) {
    // Without real time the share is 0, so the effects get no elapsed ticks.
    unit.AnimateEffects(step.realTime ? step.share : 0);
    if (!InPlay(unit)) {
      return;  // a tree burnt down
    }
  }
  // Disabled is tested before held off the map, so a disabled unit idles wherever it is. Its order
  // is left untouched.
  if ((unit.status & world::kStatusDisabled) != 0) {
    UnitIdleStep(unit);
  } else if ((unit.status & world::kStatusOffMap) != 0) {
    // Among units off the map only a building whose construction is under way is handled in both
    // play modes. The rest are done here when play is not in real time, and otherwise are repaired
    // if their holder does that.
    if ((unit.flags & world::kStationary) != 0 && (unit.status & world::kStatusBeingBuilt) != 0) {
      RevealFinishedBuilding(unit);
    } else if (!step.realTime) {
      return;
    } else if (!step.paused &&
               IsRepairHolder(static_cast<world::UNITINFO*>(unit.parent_unit.Get()))) {
      unit.RepairInStorage(step.share);
    }
  } else {
    if (!step.paused) {
      // Animation and turret come before the order, because the order's handler may take the unit
      // out of play.
      if ((unit.type_flags2 & world::kTypeContinuousAnimation) != 0) {
        unit.StepAnimation();
      }
      if (unit.hits > 0 && (unit.flags & world::kSpinningTurret) != 0) {
        unit.SpinTurret();
      }
    }
    RunOrder(unit, step);
  }
  // Tested again after the handlers, since any of them may have removed the unit. Disabled and
  // stored units pass here as well, not only those that ran an order.
  if (running && InPlay(unit)) {
    unit.RealTimeFireStep();
  }
}

}  // namespace game

// HandleMapClick.
#include "screen/input/map_click.h"

#include "screen/input/map_cursor.h"
#include "screen/input/map_input_state.h"
#include "screen/input/map_orders.h"
#include "screen/input/unit_click_handlers.h"
#include "screen/input/unit_hotkeys.h"
#include "screen/input/unit_popup.h"
#include "screen/map/lock_list.h"
#include "screen/map/map_invalidation.h"
#include "screen/messages/message_box.h"
#include "screen/mouse_cursors.h"
#include "screen/screen_stand_ins.h"
#include "sound/sound_manager.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Turns a mouse press or release on the map into an order, a selection or a pop-up. HandleMapClick
// works out the square's cursor again, drops the mouse events that do not count, deals with start
// selection and pending placement, then sends most right releases to RightRelease and the rest
// through a switch on the cursor. UpdateMapCursor must run first, because it also stores the
// square and the remembered target that some cases read.
constexpr int32_t kSoundStartChosen = 3164;
constexpr int32_t kSoundStartRefused = 3162;
constexpr int32_t kStatePlacedUnit = 22;
constexpr int32_t kStateMoveFromClick = 26;
constexpr int32_t kStateClearStart = 0;
constexpr uint32_t kAnyUnit = 0xFFFFFFFF;

world::UNITINFO* Selected() {
  return static_cast<world::UNITINFO*>(world::GameScreenState().SelectedUnit.Get());
}

bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < world::worldMap.mapWidth && y < world::worldMap.mapHeight;
}

void ShowPopupOf(world::UNITINFO& unit) {
  // Once the turn has ended, the pop-up opens only in simultaneous or real-time play.
  const world::GameFlowState& flow = world::GameFlow();
  if (flow.GameState != world::kGameStateTurnEnded ||
      flow.PlayMode == world::kPlayModeSimultaneous || flow.PlayMode == world::kPlayModeRealTime) {
    OpenPopupOf(unit);
  }
}

// The bulldozer plans the clearing of the rubble (or marker) on the square.
void PlanClearing(world::UNITINFO& dozer, int x, int y) {
  // No test for a duplicate entry is needed: SurfaceUnitCursor answers PTR_BDOZ only where
  // FindBuildEntryAt found nothing, and PTR_DEL otherwise.
  world::UNITINFO* rubble = world::FindClearableRubbleAtSquare(dozer.team, x, y);
  world::GameFlowServices& flowServices = world::Services<world::GameFlowServices>();
  if (rubble == nullptr) {
    rubble = flowServices.FindUnitAtSquare(x, y);
  }
  if (rubble == nullptr) {
    return;
  }
  const bool large = (rubble->flags & world::kBuilding) != 0;
  // The tape and the build entry take the rubble's own grid position, not the clicked square, so a
  // click on another square of large rubble plans the same place.
  flowServices.CreateUnit(large ? world::kLargeTape : world::kSmallTape,
                          world::GameFlow().CurrentTeam, rubble->grid_x, rubble->grid_y, 0, false);
  const world::BuildEntry entry{rubble->unit_type, rubble->grid_x, rubble->grid_y};
  dozer.build_list.Append(&entry);
  // A bulldozer on the move, already clearing or positioning tape keeps its order; the new entry
  // is only added to its list.
  const bool moving = world::IsMoveOrder(dozer.orders) && dozer.state != world::kStateStanding;
  if (dozer.orders != world::kOrderClearing && !moving &&
      dozer.orders != world::kOrderTapePositioning) {
    dozer.path = nullptr;
    dozer.ReplaceOrder(world::kOrderClearing, kStateClearStart);
  }
}

// Right release: pop-ups, status screens, selection and the lock list.
void RightRelease(int cursor, int x, int y, world::UNITINFO* own, world::UNITINFO* enemy) {
  world::UNITINFO* selected = Selected();
  // A right click on the unit already selected shows the status screen for an enemy and toggles
  // the pop-up for an own unit.
  if (selected != nullptr && (selected == own || selected == enemy)) {
    if (selected == enemy) {
      ShowUnitStatusScreen(*enemy);
    } else if (IsUnitPopupOpen()) {
      CloseUnitPopup(false, true);
    } else {
      ShowPopupOf(*selected);
    }
    return;
  }
  if (own != nullptr) {
    // Planned work on the square goes first: when BuildOrCancelAt handles the click, the selection
    // stays as it is.
    if (selected != nullptr && BuildOrCancelAt(*selected, x, y, true)) {
      return;
    }
    SelectClickedUnit(*own);
    if (!IsUnitPopupOpen()) {
      ShowPopupOf(*own);
    }
    return;
  }
  if (enemy != nullptr) {
    if (selected != nullptr && BuildOrCancelAt(*selected, x, y, true)) {
      return;
    }
    // In lock mode an enemy already on the list only causes a redraw, while a new one is locked;
    // either way it is selected afterwards.
    if (LockModeOn()) {
      if (LockedUnits().FindNode(enemy) != nullptr) {
        InvalidateMapView();
      } else {
        LockUnit(*enemy);
      }
    }
    SelectEnemyUnit(selected, enemy, x, y);
    return;
  }
  if (cursor == UNIT_GO) {
    // A unit that is not standing gets no order here, and the release has no other effect.
    if (selected != nullptr && selected->state == world::kStateStanding) {
      IssueMapOrder(world::kOrderMoving, kStateMoveFromClick, *selected, x, y);
    }
    return;
  }
  if (selected != nullptr) {
    // A right click on a square with nothing to select leaves the aiming and entering modes that
    // rules 10 and 11 of UpdateMapCursor test.
    selected->targeting_mode = 0;
    selected->enter_mode = 0;
    selected->cursor = 0;
    world::GameScreenState().deferredEvents.flags |= world::kDeferredStatusPanel;
    BuildOrCancelAt(*selected, x, y, true);
  }
}

}  // namespace

void HandleMapClick(int x, int y) {
  const int32_t flags = GameMapInput().mouseFlags;
  const bool rightPress = (flags & kRightPressed) != 0;
  const bool rightRelease = (flags & kRightReleased) != 0;
  const bool leftRelease = (flags & kLeftReleased) != 0;
  // The click acts on what the square shows now, not on what it showed at the last pass.
  const int cursor = UpdateMapCursor(x, y);
  SetMouseCursor(cursor);
  // A left click acts on its release, so a press alone ends here. When press and release arrive in
  // the same pass, the click goes on.
  if ((flags & kLeftPressed) != 0 && !leftRelease && !rightRelease) {
    return;
  }
  // A right press alone matters only to waypoints, and it goes through without the interface
  // sound.
  if (rightPress && !rightRelease) {
    if (cursor != WAY_PTR) {
      return;
    }
  } else {
    sound::GlobalSoundManager().PlayInterfaceSound(sound::kSoundList);
  }
  ClearMessageArea();

  world::GameFlowState& flow = world::GameFlow();
  if (flow.GameState == world::kGameStateStartSelection) {
    // UNIT_GO can only mean a square on the map here, since rule 5 of UpdateMapCursor gives it to
    // no other, so this may come before the OnMap test.
    if (cursor == UNIT_GO) {
      flow.GameState = world::kGameStateMapClick;
      sound::GlobalSoundManager().PlayInterfaceSound(kSoundStartChosen);
    } else {
      sound::GlobalSoundManager().PlayInterfaceSound(kSoundStartRefused);
    }
    return;
  }
  if (!OnMap(x, y)) {
    return;
  }
  const int team = flow.CurrentTeam;
  world::UNITINFO* own = world::FindTeamUnitAtSquare(x, y, team, world::kSelectable);
  if (own != nullptr && ((own->flags & world::kSelectable) == 0 || own->team != team)) {
    own = nullptr;
  }
  world::UNITINFO* enemy = world::FindVisibleEnemyAtSquare(team, x, y, kAnyUnit);

  world::ScreenState& screen = world::GameScreenState();
  if (screen.PendingPlacementUnit.Get() != nullptr && screen.PendingPlacementFlag != 0) {
    // The scenario editor's placement menu: a right release puts the unit there back to work.
    world::UNITINFO* there = own != nullptr ? own : world::FindGroundCoverAtSquare(x, y);
    // The return below also swallows left clicks, so no order gets through while a placement is
    // pending.
    if (rightRelease && there != nullptr) {
      there->ReplaceOrder(world::kOrderBuilding, kStatePlacedUnit);
    }
    return;
  }
  // A right release with WAY_PTR goes to the waypoint case below; with HANDPTR, as during a band
  // drag, it falls to the default and does nothing.
  if (rightRelease && cursor != WAY_PTR && cursor != HANDPTR) {
    RightRelease(cursor, x, y, own, enemy);
    return;
  }

  world::UNITINFO* selected = Selected();
  // This is a copy, so a later reset of the shared field, such as UpdateMapCursor makes, does not
  // change the target used below.
  const core::SmartPointer remembered = GameMapCursor().remembered;
  auto* target = static_cast<world::UNITINFO*>(remembered.Get());
  switch (cursor) {
    case FRND_FIX:
      if (selected != nullptr && target != nullptr && target->hits > 0 &&
          ClickOnUnit(selected, target, x, y)) {
        RepairUnitOrder(*selected, *target);
      }
      break;
    case FRND_LOD:
      // AirCursor answers FRND_LOD without setting the remembered unit, so the unit found on the
      // square is taken first.
      LoadUnitOrder(x, y, own != nullptr ? own : target);
      break;
    case FRND_PTR:
      if (ClickOnUnit(selected, own, x, y)) {
        SelectOwnUnitAt(selected, own, x, y);
      }
      break;
    case ENMY_PTR:
      AttackSquareOrder(x, y);
      break;
    case PTR_FTRG:
      FireAtSquareOrder(x, y);
      break;
    case UNIT_GO:
      HandleMoveClick(x, y, own);
      break;
    case UNIT_NGO:
    case ENEMY_SELECT:
      HandleNoOrderClick(x, y, own, enemy);
      break;
    case WAY_PTR: {
      const MapInputState& input = GameMapInput();
      // The two flags tell a right press from a right release; both are false for a left release.
      HandleWaypointClick(input.squareX, input.squareY, rightPress && !rightRelease, rightRelease);
      break;
    }
    case ACTVTPTR:
      // Only a left release activates.
      if (leftRelease && selected != nullptr) {
        ActivateHeldUnitAt(*selected, x, y, true);
      }
      break;
    case BUILD_PTR:
      if (selected != nullptr) {
        BuildOrCancelAt(*selected, x, y, false);
      }
      break;
    case PTR_DEL:
      if (selected != nullptr && selected != enemy) {
        BuildOrCancelAt(*selected, x, y, true);
      }
      break;
    case PTR_BDOZ:
      if (selected != nullptr) {
        PlanClearing(*selected, x, y);
      }
      break;
    default:
      // The steal, disable, gold and material pointers act on nothing.
      return;
  }
  // This depends on the cursor alone, so it also runs when the case above gave no order, for
  // instance a repair without a target. The default case has already returned.
  if (cursor == FRND_FIX || cursor == FRND_LOD || cursor == ACTVTPTR || cursor == PTR_BDOZ ||
      cursor == ENMY_PTR) {
    EndSelectPause();
  }
}

}  // namespace screen

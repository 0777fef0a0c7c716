// UpdateMapCursor and its sixteen rules.
#include "screen/input/map_cursor.h"

#include <algorithm>
#include <cstdlib>

#include "screen/frame/game_screen.h"
#include "screen/input/map_input_state.h"
#include "screen/input/map_orders.h"
#include "screen/input/waypoint_list.h"
#include "screen/map/map_view.h"
#include "screen/messages/message_box.h"
#include "screen/mouse_cursors.h"
#include "screen/screen_color.h"
#include "screen/screen_layout.h"
#include "world/ai_services.h"
#include "world/attack_rules.h"
#include "world/distances.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/move_cost.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_flags.h"
#include "world/unit_groups.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"
#include "world/unit_types.h"
#include "world/unit_values.h"
#include "world/world_map.h"

namespace screen {
namespace {

// Decides which cursor a map square gets, and with it what a click there does. UpdateMapCursor
// tries its numbered rules in order and returns at the first that applies, so later rules rely on
// earlier ones having ruled out another player's turn, squares off the map and a missing
// selection. It is more than a query: it stores the square and the drag state in GameMapInput(),
// the unit under the mouse and the remembered target in GameMapCursor(), and it moves the unit
// being placed.
constexpr int kNamePane = 2;
constexpr int32_t kCursorRepair = 4;
constexpr int32_t kCursorLoad = 7;
constexpr int32_t kStateAwaitingOrders = 11;
// Placement test flags: the placement menu's and a build menu's.
constexpr int kPlaceFromMenu = 65;
constexpr int kPlaceBuild = 66;
constexpr uint32_t kAnyUnit = 0xFFFFFFFF;
// The Scout, which a light plant or a depot lets out.
constexpr int kScout = 37;

world::UNITINFO* AsUnit(const core::SmartPointer& held) {
  return static_cast<world::UNITINFO*>(held.Get());
}

world::UNITINFO* Selected() { return AsUnit(world::GameScreenState().SelectedUnit); }

bool OnMap(int x, int y) {
  return x >= 0 && y >= 0 && x < world::worldMap.mapWidth && y < world::worldMap.mapHeight;
}

bool IsCover(const world::UNITINFO& unit) {
  return (unit.flags & (world::kGroundCover | world::kTreeCover)) != 0;
}

bool IsMine(const world::UNITINFO& unit) {
  return unit.unit_type == world::kLandMine || unit.unit_type == world::kSeaMine;
}

bool InSameGroup(const world::UNITINFO& selected, const world::UNITINFO* unit) {
  // The null test on the list matters: two units without a group both have a null list and would
  // otherwise count as one group.
  return unit == &selected || (unit != nullptr && selected.group_list != nullptr &&
                               unit->group_list == selected.group_list);
}

// Rule 8: the selected unit cannot be given an order now.
bool CannotTakeOrder(const world::UNITINFO& unit, int team) {
  if (unit.orders == world::kOrderExploding || unit.state == kStateAwaitingOrders ||
      (unit.status & (world::kStatusDisabled | world::kStatusFrozen)) != 0 ||
      unit.orders == world::kOrderLoading || unit.orders == world::kOrderScaling ||
      unit.team != team) {
    return true;
  }
  // These two auto-attack orders block new orders only while their state is not 0.
  return (unit.orders == world::kOrderAutoAttackMode4 ||
          unit.orders == world::kOrderAutoAttackMode3) &&
         unit.state != 0;
}

int16_t Range(const world::UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  // A unit without base values has range 0 here and storage 0 below, so HasRoom finds no room in
  // it.
  return values != nullptr ? values->range : 0;
}

int16_t Storage(const world::UNITINFO& unit) {
  const world::UnitValues* values = unit.BaseValues();
  return values != nullptr ? values->storage : 0;
}

bool HasRoom(const world::UNITINFO& unit) { return unit.storage < Storage(unit); }

bool IsShiftHeld() { return GameMapInput().shift; }

int16_t MoveCost(const world::UNITINFO& unit, int x, int y) {
  // The callers read a cost of 0 as a square the unit cannot enter.
  return world::GetSquareMoveCost(unit.unit_type, unit.team, x, y, 0);
}

// Rule 9: an enemy on the square.
int EnemyCursor(world::UNITINFO& selected, world::UNITINFO& enemy, int x, int y) {
  if (selected.delayed_reaction != 0) {
    return ENEMY_SELECT;
  }
  // A grouped unit passes even without an attack of its own, because another member may do the
  // shooting. The shooter finally chosen is tested again below.
  const bool canFire = selected.unit_type == world::kInfiltrator ||
                       selected.unit_type == world::kEwPod || selected.effective_attack != 0 ||
                       selected.group_list != nullptr;
  if (!canFire) {
    return ENEMY_SELECT;
  }
  world::UNITINFO* shooter = &selected;
  world::UNITINFO* target = world::FindAttackTargetAtSquare(&selected, x, y, false);
  if (target == nullptr) {
    // When the selected unit has no target itself, the group is asked, and a member in range takes
    // over as shooter. The range test and the damage bar below are then that member's, not the
    // selected unit's. No member in range leaves the shooter null, which ends in ENEMY_SELECT.
    target = world::FindGroupTargetAtSquare(&selected, x, y);
    if (target != nullptr) {
      shooter = world::FindGroupMemberInRange(&selected, *target);
    }
  }
  if (target == nullptr || shooter == nullptr ||
      (shooter->effective_attack == 0 && shooter->group_list == nullptr)) {
    return ENEMY_SELECT;
  }
  (void)enemy;
  // Being in range is not enough while waypoints are being set: a mobile shooter then falls
  // through to PTR_FTRG, and a stationary one to ENEMY_SELECT.
  if (world::IsSquareInRange(shooter, x, y, Range(*shooter)) &&
      shooter->state != world::kStateWaypointsWaiting && Waypoints().active == 0) {
    if (shooter->effective_attack == 0) {
      return ENEMY_SELECT;
    }
    SetAttackCursorBar(shooter, target, ENMY_PTR);
    return ENMY_PTR;
  }
  if ((shooter->flags & world::kStationary) != 0) {
    return ENEMY_SELECT;
  }
  SetAttackCursorBar(shooter, target, PTR_FTRG);
  return PTR_FTRG;
}

// Rule 10: the unit aims its next click.
int AimingCursor(world::UNITINFO& selected, world::UNITINFO* own, int x, int y) {
  // Pointing at the aiming unit itself gives the selection pointer, even when it has no shots
  // left.
  if (own == &selected) {
    return FRND_PTR;
  }
  if (selected.shots == 0) {
    return UNIT_NGO;
  }
  // Own units can be aimed at, but only where the attack rules allow this unit to hit them.
  if (own != nullptr && !world::CanUnitAttackUnitAt(selected, *own, world::PackSquare(x, y))) {
    return UNIT_NGO;
  }
  // The target may be null, since an empty square can be aimed at too; the cursor then carries an
  // empty bar.
  world::UNITINFO* target = world::FindAttackTargetAtSquare(&selected, x, y, false);
  if (world::IsSquareInRange(&selected, x, y, Range(selected))) {
    SetAttackCursorBar(&selected, target, ENMY_PTR);
    return ENMY_PTR;
  }
  // From here on the square is out of range, so a unit that cannot move has no shot at it.
  if ((selected.flags & world::kStationary) != 0) {
    return own != nullptr ? FRND_PTR : UNIT_NGO;
  }
  const int type = selected.unit_type;
  // These four types are refused an out-of-range square that is neither water nor coast. Squares
  // in range have already been answered above, whatever their surface.
  if (type == world::kSubmarine || type == world::kCorvette || type == world::kAlienSubmarine ||
      type == world::kAlienCorvette) {
    const uint8_t surface = world::GetSquareSurface(x, y);
    if (surface != world::kSurfaceWater && surface != world::kSurfaceCoast) {
      return UNIT_NGO;
    }
  }
  SetAttackCursorBar(&selected, target, PTR_FTRG);
  return PTR_FTRG;
}

// Rule 12: aircraft.
int AirCursor(world::UNITINFO& selected, world::UNITINFO* own, int x, int y, int team) {
  // Loading needs a standing aircraft with room and an own land unit that is not building,
  // clearing or short of materials. Another own aircraft on the square rules it out.
  if (selected.cursor == kCursorLoad && selected.state == world::kStateStanding &&
      HasRoom(selected) && own != nullptr && (own->flags & world::kMobileLandUnit) != 0 &&
      own->orders != world::kOrderBuilding && own->orders != world::kOrderClearing &&
      own->orders != world::kOrderMaterialsNeeded &&
      world::FindTeamUnitAtSquare(x, y, team, world::kMobileAirUnit) == nullptr) {
    return FRND_LOD;
  }
  if (own == &selected && selected.state == world::kStateWaypointsWaiting) {
    return WAY_PTR;
  }
  // Own cover does not stop an aircraft: such a square falls through to the waypoint and move
  // answers.
  if (own != nullptr && !IsCover(*own)) {
    return FRND_PTR;
  }
  // Shift plans waypoints only for a unit that stands or is already waiting on them, and not while
  // its group moves.
  if (IsShiftHeld() &&
      (selected.state == world::kStateStanding ||
       selected.state == world::kStateWaypointsWaiting) &&
      !world::IsGroupMoving(selected)) {
    return WAY_PTR;
  }
  // No move cost is asked for aircraft, so the squares left over can all be flown to.
  return UNIT_GO;
}

// The kind of unit a building lets out, for the passability of the square.
int OutputTypeOf(int building) {
  // A building type not listed gives -1, which BuildingCursor turns into UNIT_NGO.
  switch (building) {
    case 2:
    case 15:
    case 70:
      return kScout;
    case 3:
    case 17:
    case 67:
    case 71:
      return world::kFighter;
    case 4:
    case 14:
    case 68:
    case 72:
      return world::kSeaTransport;
    case 16:
    case 66:
      return world::kTank;
    case 65:
      return 85;
    default:
      return -1;
  }
}

// Rule 13: buildings.
int BuildingCursor(world::UNITINFO& selected, world::UNITINFO* own, int x, int y, int team) {
  if (selected.cursor == kCursorLoad && HasRoom(selected) && own != nullptr &&
      world::Services<world::AiServices>().CanUnitTakeOrders(*own)) {
    const int type = selected.unit_type;
    const uint32_t kind = own->flags;
    const bool land = (kind & world::kMobileLandUnit) != 0;
    const bool air = (kind & world::kMobileAirUnit) != 0;
    // A unit with both the land and the sea flag counts as land, so a depot can take it and a dock
    // cannot.
    const bool sea = (kind & world::kMobileSeaUnit) != 0 && !land;
    if (((type == world::kDepot || type == world::kHive) && land) ||
        ((type == world::kHangar || type == world::kNest) && air) ||
        ((type == world::kDock || type == world::kSeaPen) && sea)) {
      // The load case of HandleMapClick falls back on this unit when it finds no own unit on the
      // square.
      GameMapCursor().remembered = own;
      return FRND_LOD;
    }
  }
  if (own != nullptr) {
    return FRND_PTR;
  }
  int output = OutputTypeOf(selected.unit_type);
  if (output < 0) {
    return UNIT_NGO;
  }
  bool passable = world::GetSquareMoveCost(output, team, x, y, 0) != 0;
  // A square closed to the Scout still counts as passable when infantry can enter it.
  if (!passable && output == kScout) {
    passable = world::GetSquareMoveCost(world::kInfantry, team, x, y, 0) != 0;
  }
  return passable ? UNIT_GO : UNIT_NGO;
}

// Rules 14 and 15: land and sea units.
int SurfaceUnitCursor(world::UNITINFO& selected, world::UNITINFO* own, int x, int y, int team) {
  // On a passable square an own aircraft is offered for selection; other own units there do not
  // stop the move answers below.
  if (MoveCost(selected, x, y) != 0) {
    if (own != nullptr && (own->flags & world::kMobileAirUnit) != 0) {
      return FRND_PTR;
    }
    if (selected.unit_type == world::kBulldozer || selected.unit_type == 89) {
      // The same square toggles between planning and cancelling: PTR_BDOZ while the unit's list
      // has no entry for it, PTR_DEL once it has.
      if (world::FindClearableRubbleAtSquare(team, x, y) != nullptr ||
          world::Services<world::GameFlowServices>().FindUnitAtSquare(x, y) != nullptr) {
        int16_t index = -1;
        return selected.FindBuildEntryAt(x, y, index) ? PTR_DEL : PTR_BDOZ;
      }
    }
    // A unit at work gets no move cursor, but the rubble test above comes first, so a busy
    // bulldozer can still be given more clearing.
    if (selected.orders == world::kOrderBuilding || selected.orders == world::kOrderClearing ||
        selected.orders == world::kOrderBuildHalted ||
        selected.orders == world::kOrderMaterialsNeeded) {
      return UNIT_NGO;
    }
    if (IsShiftHeld() &&
        (selected.state == world::kStateStanding ||
         selected.state == world::kStateWaypointsWaiting) &&
        !world::IsGroupMoving(selected)) {
      return WAY_PTR;
    }
    return UNIT_GO;
  }
  // From here on the selected unit cannot enter the square, so only an own unit standing there
  // gives the click a meaning.
  if (own == nullptr) {
    return UNIT_NGO;
  }
  if (own == &selected && selected.state == world::kStateWaypointsWaiting) {
    return WAY_PTR;
  }
  // Set before the answer is known: the repair case of HandleMapClick takes its target from here
  // alone, while FRND_PTR ignores it.
  GameMapCursor().remembered = own;
  if (selected.cursor == kCursorLoad && HasRoom(selected) &&
      (own->flags & world::kMobileLandUnit) != 0 &&
      world::Services<world::AiServices>().CanUnitTakeOrders(*own)) {
    // An APC takes only infiltrators and infantry, whereas the sea transports below take each land
    // unit that got through the test above.
    if (selected.unit_type == world::kApc) {
      return own->unit_type == world::kInfiltrator || own->unit_type == world::kInfantry ? FRND_LOD
                                                                                         : FRND_PTR;
    }
    if (selected.unit_type == world::kSeaTransport ||
        selected.unit_type == world::kAlienSeaTransport) {
      return FRND_LOD;
    }
    return FRND_PTR;
  }
  // Repair is offered only for a damaged unit that still has hits. With a base of 24 hits, a unit
  // at 23 gets FRND_FIX, while one at 24 or at 0 gets FRND_PTR.
  if (selected.cursor == kCursorRepair && own != &selected &&
      (own->flags & world::kSelectable) != 0 && own->hits > 0 && own->BaseValues() != nullptr &&
      own->hits < own->BaseValues()->hits) {
    return FRND_FIX;
  }
  return FRND_PTR;
}

void ShowNameOfUnitUnderMouse(world::UNITINFO* unit) {
  MapCursorState& state = GameMapCursor();
  // The pane is printed only when the unit changes, not on each pass. Moving onto an empty square
  // counts as a change and prints an empty name.
  if (state.underMouse.Get() == unit) {
    return;
  }
  state.underMouse = unit;
  const char* name = unit != nullptr ? world::UnitTypeName(unit->unit_type) : nullptr;
  TheGameScreen().PrintInPane(kNamePane, name != nullptr ? name : "", ScreenColours().listText,
                              kMessageFont);
}

bool IsLocalTurn() {
  const world::GameFlowState& flow = world::GameFlow();
  // An ended turn shuts out the local player only in turn-based play; in the other two modes the
  // team test below decides alone.
  if (flow.GameState == world::kGameStateTurnEnded &&
      flow.PlayMode != world::kPlayModeSimultaneous && flow.PlayMode != world::kPlayModeRealTime) {
    return false;
  }
  const int active = flow.TurnTeam;
  // The range is tested first because the team number indexes the teams array.
  return active >= 0 && active < world::kTeamCount &&
         world::teams[active].kind == world::kTeamLocalHuman;
}

}  // namespace

MapCursorState& GameMapCursor() {
  // One state shared by the cursor pass and the click handling, created on the first call.
  static MapCursorState state;
  return state;
}

void SetAttackCursorBar(world::UNITINFO* shooter, world::UNITINFO* target, int id) {
  // Without a shooter or a target the bar is empty, but the cursor itself is still set.
  if (shooter == nullptr || target == nullptr) {
    SetCursorBar(0, 0, 0, id);
    return;
  }
  const world::UnitValues* values = target->BaseValues();
  // The full length is base shields plus base hits, and the filled part is what the target has
  // left of both. With a base of 8 and 24 and 5 and 10 left, the bar shows 15 of 32.
  const int full = values != nullptr ? values->shields + values->hits : 0;
  const int damage =
      world::Services<world::GameFlowServices>().ComputeDamage(*shooter, *target, 0, 100);
  SetCursorBar(target->shield_strength + target->hits, damage, full, id);
}

int UpdateMapCursor(int x, int y) {
  MapInputState& input = GameMapInput();
  // Stored before the rules run, so the square is up to date whichever rule returns, even for a
  // square off the map.
  input.squareX = static_cast<int16_t>(x);
  input.squareY = static_cast<int16_t>(y);
  MapCursorState& state = GameMapCursor();
  // Cleared on each call, so that a target remembered for an earlier square cannot be loaded or
  // repaired by a click on this one.
  state.remembered = nullptr;
  const world::GameFlowState& flow = world::GameFlow();
  world::ScreenState& screen = world::GameScreenState();
  const int team = flow.CurrentTeam;
  const bool onMap = OnMap(x, y);
  world::UNITINFO* selected = Selected();

  // 1. Planned work of the selected unit.
  if (onMap && selected != nullptr && selected->build_list->length > 0) {
    world::UNITINFO* marker = world::FindTeamMarkerAtSquare(team, x, y);
    // The tape counts as the selected unit's work when both have the same parent unit. This rule
    // stands before the turn test, so planned work shows PTR_DEL during other turns too.
    if (marker != nullptr &&
        (marker->unit_type == world::kLargeTape || marker->unit_type == world::kSmallTape) &&
        marker->parent_unit.Get() == selected->parent_unit.Get()) {
      return PTR_DEL;
    }
  }

  // 2. The unit under the mouse.
  world::UNITINFO* own =
      onMap ? world::FindTeamUnitAtSquare(x, y, team, world::kSelectable) : nullptr;
  if (own != nullptr && (own->flags & world::kSelectable) == 0) {
    own = nullptr;
  }
  world::UNITINFO* enemy = onMap ? world::FindVisibleEnemyAtSquare(team, x, y, kAnyUnit) : nullptr;
  // An own unit is named before an enemy on the same square. This comes before the turn test, so
  // names also appear while others play.
  ShowNameOfUnitUnderMouse(own != nullptr ? own : enemy);

  // 3. Not the local player's turn.
  if (!IsLocalTurn()) {
    // Own units can still be picked out during another player's turn, but no order cursor appears.
    return own != nullptr ? FRND_PTR : UNIT_NGO;
  }

  // 4. A unit placed from the placement menu.
  if (auto* pending = AsUnit(screen.PendingPlacementUnit);
      pending != nullptr && screen.PendingPlacementFlag != 0) {
    return onMap && world::Services<world::GameFlowServices>().CanPlaceUnitAt(*pending, x, y,
                                                                              kPlaceFromMenu)
               ? HANDPTR
               : UNIT_NGO;
  }

  // 5. Start-location selection. Until the new game's population judges the 4 x 4 block around
  // the square, every square of the map is taken.
  if (flow.GameState == world::kGameStateStartSelection) {
    return onMap ? UNIT_GO : UNIT_NGO;
  }

  // 6. Build placement.
  if (auto* placement = AsUnit(screen.PlacementUnit)) {
    // A finished unit waiting to leave its builder may step onto a square next to the parent, if
    // it can enter it. This is tried before the placement itself.
    if (selected != nullptr && selected->state == world::kStateAwaitingPlacement) {
      auto* parent = AsUnit(selected->parent_unit);
      if (parent != nullptr && IsSquareNextToUnit(*parent, x, y) &&
          MoveCost(*selected, x, y) != 0) {
        return UNIT_GO;
      }
    }
    // A building keeps the mouse within its squares instead of jumping ahead of it. With the
    // building at column 10, the mouse at 11 gives anchor 10, so it stays; at 12 the anchor is 11,
    // and at 9 it is 9. Rows work the same way.
    int anchorX = x;
    int anchorY = y;
    if ((placement->flags & world::kBuilding) != 0) {
      if (x > placement->grid_x) {
        --anchorX;
      }
      if (y > placement->grid_y) {
        --anchorY;
      }
    }
    world::GameFlowServices& flowServices = world::Services<world::GameFlowServices>();
    if (OnMap(anchorX, anchorY) &&
        flowServices.CanPlaceUnitAt(*placement, anchorX, anchorY, kPlaceBuild)) {
      // The unit being placed follows the mouse from here, so asking for the cursor also moves it.
      placement->SetOffMap(false);
      flowServices.PlaceUnitAtSquare(*placement, anchorX, anchorY);
      return BUILD_PTR;
    }
    // The unit stays off the map until a later call finds a square that fits.
    placement->SetOffMap(true);
    return own != nullptr && !IsCover(*own) ? FRND_PTR : UNIT_NGO;
  }

  // 7. A map press dragged into a band.
  if (input.dragState != kNoDrag) {
    // The press becomes a band once either axis has moved more than the threshold; up to that
    // distance it falls through to the rules below like an ordinary click.
    if (input.dragState == kMapPress &&
        (std::abs(input.mouseX - input.bandPressX) > kBandThreshold ||
         std::abs(input.mouseY - input.bandPressY) > kBandThreshold)) {
      input.dragState = kBandDrag;
    }
    if (input.dragState == kBandDrag) {
      input.bandNeedsRedraw = true;
      return HANDPTR;
    }
  }
  // This comes after the band rule, so a drag that leaves the map keeps its HANDPTR.
  if (!onMap) {
    return UNIT_NGO;
  }

  // 8. No order possible.
  if (selected == nullptr || CannotTakeOrder(*selected, team)) {
    // Units in the same group as a selected unit that cannot take orders are refused as well; an
    // own unit outside the group can still be selected.
    if (selected != nullptr && InSameGroup(*selected, own)) {
      return UNIT_NGO;
    }
    return own != nullptr ? FRND_PTR : UNIT_NGO;
  }

  // 9. An enemy on the square.
  // Cover (rubble, trees) is never selectable, so the selectable enemy is the one to show.
  world::UNITINFO* shown = world::FindVisibleEnemyAtSquare(team, x, y, world::kSelectable);
  if (shown != nullptr && IsCover(*shown)) {
    shown = nullptr;
  }
  // A mine is let in from the wider search made for rule 2, since the search above asks for
  // selectable units only.
  if (shown == nullptr && enemy != nullptr && IsMine(*enemy)) {
    shown = enemy;
  }
  if (shown != nullptr) {
    return EnemyCursor(*selected, *shown, x, y);
  }
  // 10. Aiming.
  if (selected->targeting_mode != 0) {
    return AimingCursor(*selected, own, x, y);
  }
  // 11. Entering.
  if (selected->enter_mode != 0) {
    // In entering mode the unit itself can be picked, and other squares count only if they hold a
    // carrier for it.
    if (own == selected) {
      return FRND_PTR;
    }
    return world::FindCarrierAtSquare(*selected, x, y) != nullptr ? UNIT_GO : UNIT_NGO;
  }
  // 12 to 16 by the kind of unit.
  if ((selected->flags & world::kMobileAirUnit) != 0) {
    // The order decides for a unit with several of these flags: air goes before stationary, and
    // stationary before land and sea.
    return AirCursor(*selected, own, x, y, team);
  }
  if ((selected->flags & world::kStationary) != 0) {
    return BuildingCursor(*selected, own, x, y, team);
  }
  if ((selected->flags & (world::kMobileLandUnit | world::kMobileSeaUnit)) != 0) {
    return SurfaceUnitCursor(*selected, own, x, y, team);
  }
  // A unit with none of these flags can be selected but not sent anywhere.
  return UNIT_NGO;
}

}  // namespace screen

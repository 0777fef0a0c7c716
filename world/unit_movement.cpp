// A unit's move along its path, frame by frame: gathering speed, braking before the last square,
// sliding from square to square, and what it meets at the end of each square.
#include <algorithm>
#include <vector>

#include "core/setting_keys.h"
#include "core/settings.h"
#include "world/ai_services.h"
#include "world/build_rules.h"
#include "world/complex.h"
#include "world/distances.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/net_services.h"
#include "world/point.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/team_info.h"
#include "world/unit.h"
#include "world/unit_lists.h"
#include "world/unit_orders.h"
#include "world/unit_path.h"
#include "world/unit_screen_events.h"
#include "world/unit_sound_tables.h"
#include "world/unit_type_ids.h"
#include "world/unit_values.h"
#include "world/unit_visibility.h"

namespace world {
namespace {

// The most passes a frame runs for a unit nobody watches: more squares than a turn's moves reach,
// so that only a path that never ends meets it and the frame still ends.
constexpr int kMaxPassesPerFrame = 1024;
// A unit gains (and, braking, loses) this many fractions a tick every tick.
constexpr int kAcceleration = 2;
// A surplus spent at a square's end moves the unit on from the square's centre; it stops 31 pixels
// on, short of the next square, whose entry the next pass handles.
constexpr int32_t kMostCarry = 32 * kMoveFractionsPerPixel - 1;
constexpr int32_t kStateTakeOffBegins = 0;
// Values of laying_state: at the end of a square FinishSquare lifts a mine for 1 and lays one for
// 2.
constexpr int32_t kRemovingMines = 1;
constexpr int32_t kLayingMines = 2;
constexpr int32_t kMaterialPerMine = 1280;  // one unit of material
// Position packets.
constexpr int kPacketStoppedToAttack = 64;
constexpr int kPacketPathDropped = 72;

// The pointer is borrowed and null without a path; whoever runs a step that may drop the path must
// hold a reference of its own, as AdvanceOnPath does.
UnitPath* PathOf(const UNITINFO& unit) { return static_cast<UnitPath*>(unit.path.Get()); }

// Whether this many fractions more, from `before` to `after` within the square, make the unit take
// a step of its walk (or flight) animation.
bool IsWalkStepDue(UNITINFO& unit, int32_t before, int32_t after) {
  if (!IsUnitType(unit.unit_type)) {
    return false;
  }
  // The shift divides by eight, so 24 frames give 3 cycles. Fewer than 8 give none, and the test
  // below keeps that zero out of the divisions.
  const int walkCycles = TypeFrameCounts(UnitTypes[unit.unit_type]).turret >> 3;
  if (walkCycles <= 0) {
    return false;
  }
  if ((unit.flags & kWalkingUnit) != 0) {
    // With 3 cycles a step falls due each time the advance crosses a third of the square.
    const int32_t perStep = kMoveFractionsPerSquare / walkCycles;
    return before / perStep != after / perStep;
  }
  if ((unit.type_flags2 & kTypeAnimatedBody) != 0) {
    // Here the cycles are spread over effective_speed squares: speed 6 with 3 cycles gives one
    // step every two squares.
    const int64_t perStep = int64_t{unit.effective_speed} * kMoveFractionsPerSquare / walkCycles;
    UnitPath* path = PathOf(unit);
    if (perStep <= 0 || path == nullptr) {
      return false;
    }
    // Whole squares still ahead are counted in, because a step may be longer than a square.
    // Fractions within one square alone would then stay in the same step, and none would fall due.
    const int64_t ahead = int64_t{path->StepsLeft()} * kMoveFractionsPerSquare;
    return (ahead + before) / perStep != (ahead + after) / perStep;
  }
  return false;
}

}  // namespace

void UNITINFO::ProcessMoveOrder() {
  // Leaving the square hash and the lists may take other references away meanwhile.
  const core::SmartPointer keep(this);
  // Read once for the frame; each pass then advances by the full tick count rather than by a share
  // of it.
  const int ticks = FrameTicks();
  for (int pass = 0; pass < kMaxPassesPerFrame && path.Get() != nullptr; ++pass) {
    if (!MoveOnce(ticks)) {
      break;
    }
  }
}

// Makes one pass: sets the speed, advances no further than the square's end, moves the unit's hash
// entry if it crosses into another square, and handles the end of the square. True asks
// ProcessMoveOrder for another pass in the same frame.
bool UNITINFO::MoveOnce(int ticks) {
  Invalidate();
  int32_t gathered = velocity;
  if (gathered < max_velocity) {
    gathered += kAcceleration * ticks;
  }
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow. The
  // clamp also pulls down a speed that is above a lowered max_velocity.
  velocity = static_cast<int16_t>(std::clamp<int32_t>(gathered, 0, std::max<int16_t>(max_velocity, 0)));

  const bool finalStep = IsOnFinalStep();
  if (speed > 0 && !finalStep) {
    if (sound != kSoundEventMoving && sound != kSoundEventStopping) {
      QueueSoundIfSelected(*this, kSoundEventMoving);
    }
  } else {
    QueueSoundIfSelected(*this, kSoundEventStopping);
  }

  const int32_t left = std::max<int32_t>(kMoveFractionsPerSquare - pixel_fractions_moved, 0);
  // Walkers keep their speed to the end; other units brake, and only within the last square of the
  // last leg.
  if ((flags & kWalkingUnit) == 0 && finalStep) {
    BrakeForDistance(kAcceleration, left);
  }
  int32_t advance = ticks * velocity;
  int32_t carry = 0;
  // With 100 fractions left and an advance of 130, the unit moves 100 and carries 30 over. On the
  // final step, or with no speed left, the surplus is dropped.
  if (advance > left) {
    if (!finalStep && speed > 0) {
      carry = advance - left;
    }
    advance = left;
  }
  const int32_t before = pixel_fractions_moved;
  const int32_t after = before + advance;
  pixel_fractions_moved = static_cast<int16_t>(after);
  // Subtracting the two quotients keeps part pixels from getting lost. If a pixel took 10
  // fractions, going from 7 to 12 would move one pixel, while 5 / 10 would give none.
  const int pixels = after / kMoveFractionsPerPixel - before / kMoveFractionsPerPixel;
  const bool walkStep = IsWalkStepDue(*this, before, after);

  const Point step = DirectionStep(angle);
  const int dx = pixels * step.x;
  const int dy = pixels * step.y;
  const int16_t oldSquareX = grid_x;
  const int16_t oldSquareY = grid_y;
  // Squares are 64 pixels wide and the unit slides from centre to centre, so it changes squares
  // halfway: from pixel 32, 31 pixels on is still the same square (63 >> 6 is 0) and 32 is the
  // next (64 >> 6 is 1).
  const bool entering = (x + dx) >> 6 != grid_x || (y + dy) >> 6 != grid_y;
  core::SmartPointer leftBehind;
  if (entering) {
    // The copy keeps the old position, from which MoveCoverageFrom later takes the old scan
    // coverage away.
    leftBehind = MakeCopy();
    // The unit leaves the square hash whole, second square included, and enters it again at its
    // new square.
    ClearDuplicateSquare();
    // This must come before MoveBy: units are listed by square, and grid_x and grid_y still name
    // the old one here.
    mapHashTable.RemoveUnit(this);
  }
  const ScreenState& screen = GameScreenState();
  const uint8_t viewer = screen.ViewingTeam;
  // Taken before the move, so a unit that leaves the viewer's sight in this pass still counts as
  // seen for the redraw, for FinishSquare and for ending the frame below.
  const bool seen = viewer < kTeamCount && visible_to[viewer] != 0;
  MoveBy(dx, dy);

  if (entering) {
    mapHashTable.AddUnit(this, false);
    if (UnitPath* current = PathOf(*this)) {
      current->ReduceCurrentStep(grid_x - oldSquareX, grid_y - oldSquareY);
    }
    MoveCoverageFrom(*static_cast<UNITINFO*>(leftBehind.Get()));
    SortUnitIntoMapList(this);
  }
  if (seen || screen.SeeAll != 0) {
    Invalidate();
  }
  if (walkStep) {
    // Adding kDirections gives the next walk frame with the same facing; past the last frame the
    // cycle starts again at the first frame for this angle.
    auto frame = static_cast<int16_t>(image_index + kDirections);
    if (frame > image_index_max) {
      frame = static_cast<int16_t>(turret_image_base + angle);
    }
    SetImageIndex(frame);
  }

  if (pixel_fractions_moved >= kMoveFractionsPerSquare) {
    if (!FinishSquare(seen)) {
      return false;
    }
    // The path must hand out its next step before the carry is spent, since SlideBy moves along
    // the angle as it then stands.
    if (carry > 0 && state == kStateAdvancing && AdvanceOnPath()) {
      const bool redraw = BeginRedraw();
      SlideBy(std::min(carry, kMostCarry));
      EndRedraw(redraw);
    }
  } else if (advance == 0) {
    return false;  // a unit that cannot gain speed gets no further this frame
  }

  // In these cases a unit makes one pass a frame, so its movement is spread over time.
  if (IsNetworkGame() || GameFlow().PlayMode == kPlayModeRealTime || seen) {
    return false;
  }
  // Nobody watches: the unit runs on through its squares within the frame.
  if (state == kStateAdvancing) {
    AdvanceOnPath();
  }
  // Any other state ends the frame's passes, such as a take-off, or a step that AdvanceOnPath
  // refused and that left the state at advancing.
  return state == kStateMoving && path.Get() != nullptr;
}

// The new square's coverage is added before the old one's is taken away, so squares within both
// are not left uncovered in between.
void UNITINFO::MoveCoverageFrom(UNITINFO& leftBehind) {
  GameFlowServices& flow = Services<GameFlowServices>();
  ScreenServices& view = Services<ScreenServices>();
  flow.UpdateUnitScanMaps(*this, true);
  // Decided once for both calls, so the shading added at the new square is always matched by a
  // removal at the old one.
  const bool showsRange = view.IsRangeShadingOn() && team == GameScreenState().ViewingTeam &&
                          view.IsRangeOverlayUnit(*this) && view.IsSelectedOrInGroup(*this);
  if (showsRange) {
    flow.UpdateUnitAttackMap(*this, true);
  }
  UpdateThreatMaps();
  flow.UpdateUnitScanMaps(leftBehind, false);
  if (showsRange) {
    flow.UpdateUnitAttackMap(leftBehind, false);
  }
}

// Settles what the unit meets on a reached square: a build site, mines, gas, or a target in range.
// False means the move ended here, and MoveOnce then stops without spending any carry.
bool UNITINFO::FinishSquare(bool seen) {
  ScreenState& screen = GameScreenState();
  if (seen) {
    screen.ScreenRefreshMark = 1;
  }
  // MoveOnce cuts the advance at the square's end, so this normally leaves 0 for the next square.
  pixel_fractions_moved = static_cast<int16_t>(pixel_fractions_moved - kMoveFractionsPerSquare);
  turn_delay = 0;
  if (UnitPath* current = PathOf(*this)) {
    current->FaceNextStep(this);
  }
  ReloadTurnDelays();

  const BuildEntry* build = FirstBuild(*this);
  // A positive cost means the type to be built can stand on this square, so the builder has
  // arrived; otherwise it drives on.
  if (orders == kOrderBuilding && build != nullptr &&
      GetSquareMoveCost(build->type, team, grid_x, grid_y, kMoveOtherTeamsBlock) > 0) {
    ArriveAtBuildSite();
  } else if (state == kStateStackedMove) {
    PopOrder();  // the move it was stacked over goes on
  } else {
    state = kStateAdvancing;
  }
  if (IsMoveOrder(orders)) {
    FollowIfSelected();
  }
  if (IsSelected(*this)) {
    screen.deferredEvents.flags |= kDeferredSoundPosition;
  }
  Services<AiServices>().MarkAISquareMineChecked(PackSquare(grid_x, grid_y), team);

  // The mine is revealed whoever owns the unit, but a remote unit is not stopped here: its owner's
  // game does that and sends the cancelled move and the new order.
  if (UNITINFO* mine = FindEnemyMineAtSquare(team, grid_x, grid_y)) {
    mine->RevealToTeam(team);
    Services<AiServices>().NotifyAIUnitSpotted(*mine, team);
    if (!IsRemoteTeamUnit(*this)) {
      // CancelMove would only turn an attack into a standing one, so the attack is taken off the
      // stack first.
      if (orders == kOrderAttacking) {
        PopOrderAndSend();
      }
      CancelMove(true);
      if (IsNetworkGame()) {
        Services<NetServices>().SendUnitCancelMovePacket(*this, true);
      }
      SetOrder(kOrderAwaiting, kStateStoppedByMine);
      SendOrder();
      return false;
    }
  }
  GasAttacksOnSquare();
  if (laying_state == kLayingMines) {
    LayMineStep();
  } else if (laying_state == kRemovingMines) {
    RemoveMineStep();
  }
  if (GameFlow().PlayMode == kPlayModeRealTime) {
    Services<GameFlowServices>().QueueUnitForReaction(*this);
  }
  const UnitValues* values = BaseValues();
  auto* target = static_cast<UNITINFO*>(first_link.Get());
  // An attacker on its last leg stops as soon as the target is in range. Both sides are squared,
  // which saves a root: with range 5, a squared distance of 25 is in range and 26 is not.
  if (orders == kOrderAttacking && !IsCreatureType(unit_type) && waypoints.count == 0 && !IsRemoteTeamUnit(*this) &&
      target != nullptr && values != nullptr &&
      UnitDistanceSquared(this, target) <= int32_t{values->range} * values->range) {
    StopPathToAttack();
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitPositionPacket(*this, kPacketStoppedToAttack);
    }
    return false;
  }
  return true;
}

void UNITINFO::GasAttacksOnSquare() {
  // The clouds are collected first and held by reference, because an attack may change the
  // square's list while it would still be walked.
  std::vector<core::SmartPointer> clouds;
  for (core::ListNode* node = mapHashTable.FindAt(grid_x, grid_y); node != nullptr; node = node->Next()) {
    const UNITINFO* unit = ListUnit(node);
    if (unit->unit_type == kGasCloud && unit->team != team) {
      clouds.emplace_back(node->payload);
    }
  }
  for (const core::SmartPointer& cloud : clouds) {
    if (hits == 0) {
      break;  // the gas has done its work
    }
    static_cast<UNITINFO*>(cloud.Get())->GasCloudAttack(this, grid_x, grid_y);
  }
}

// Moves the unit without touching the square hash or its coverage, so the caller must keep the
// slide short enough to stay within the square, as kMostCarry does.
void UNITINFO::SlideBy(int fractions) {
  const int32_t before = pixel_fractions_moved;
  const int32_t after = before + fractions;
  pixel_fractions_moved = static_cast<int16_t>(after);
  const int pixels = after / kMoveFractionsPerPixel - before / kMoveFractionsPerPixel;
  const Point step = DirectionStep(angle);
  MoveBy(pixels * step.x, pixels * step.y);
}

// Asks the path for its next step; false means that none was begun. The checks before it can hold
// the unit back for a shot's delay, a take-off, or lack of material or power for mines.
bool UNITINFO::AdvanceOnPath() {
  Invalidate();
  const UnitValues* values = BaseValues();
  if (values != nullptr && values->move_and_fire == 0 && fire_delay > 0) {
    return false;  // it may not move while its shot's delay runs
  }
  UnitPath* current = PathOf(*this);
  if (current == nullptr) {
    if ((flags & kMissileUnit) != 0) {
      ProjectileArrived();  // a projectile without a flight is where it was fired at
    } else {
      PopOrder();
    }
    return false;
  }
  AiServices& ai = Services<AiServices>();
  // A grounded aircraft takes off first. SetOrder puts the move on the stack beneath the take-off,
  // so popping that order brings the move back.
  if ((flags & kMobileAirUnit) != 0 && (flags & kHovering) == 0 && unit_type != kGasCloud) {
    SetOrder(kOrderTakingOff, kStateTakeOffBegins);
    ai.SetComputerPlayerBusy("plane takeoff", team);
    return false;
  }
  if (laying_state == kLayingMines) {
    const Complex* totals = GetTeamComplex();
    const UnitValues* mine = IsUnitTeam(team) ? GetUnitValues(teams[team], kLandMine) : nullptr;
    const int32_t minePower = mine != nullptr ? mine->power : 0;
    // The land mine's power is taken off the consumption before comparing: usable 10 against 12
    // with a mine power of 1 refuses the step, since 10 < 11. A team without totals is not held
    // back here.
    if (totals != nullptr &&
        (totals->material.storage < kMaterialPerMine || totals->power_usable < totals->power_consumption - minePower)) {
      return false;
    }
  }
  if (speed > 0) {
    ai.SetComputerPlayerBusy("moving", team);
  }
  // The step may drop the path: it is held until the step is over.
  const core::SmartPointer hold(current);
  return current->MoveStep(this);
}

void UNITINFO::Accelerate(int rate) {
  const int32_t faster = velocity + rate * FrameTicks();
  velocity = static_cast<int16_t>(std::clamp<int32_t>(faster, 0, std::max<int16_t>(max_velocity, 0)));
}

// Lowers the speed until the unit can stop within the distance, and returns whether it had to.
bool UNITINFO::BrakeForDistance(int rate, int distance) {
  const int64_t ticks = FrameTicks();
  const int64_t slower = rate * ticks;
  if (rate <= 0 || slower <= 0) {
    return false;  // no step to brake by
  }
  bool braked = false;
  int64_t now = velocity;
  // Both sides are doubled: stopping takes v * v / (2 * rate), plus half a frame's travel. With
  // rate 2, 1 tick and distance 100, speed 20 gives 200 + 20 > 200 and drops to 18, where 162 + 18
  // fits. The speed is not braked below one frame's loss, so the unit still reaches the square's
  // end.
  while (now > slower && now * now / rate + ticks * now > 2 * int64_t{distance}) {
    now = std::max(now - slower, slower);
    // The maximum comes down as well, or MoveOnce would gain the speed back in the next pass.
    max_velocity = static_cast<int16_t>(now);
    braked = true;
  }
  velocity = static_cast<int16_t>(now);
  return braked;
}

bool UNITINFO::IsOnFinalStep() {
  UnitPath* current = PathOf(*this);
  if (current == nullptr) {
    return false;
  }
  // With 3 waypoints, a leg follows while next_waypoint is 0 or 1 but not at 2; on patrol one
  // follows as long as there are waypoints.
  const bool legFollows = waypoints.count > 0 && (next_waypoint + 1 < waypoints.count || on_patrol != 0);
  return !legFollows && current->IsLastStep();
}

void UNITINFO::AbortPath() {
  path = nullptr;
  waypoints.Clear();
  PopOrder();
  // A unit that still has its parent goes back to waiting for placement instead of staying with
  // the popped order.
  if (parent_unit.Get() != nullptr) {
    SetOrder(kOrderBuilding, kStateAwaitingPlacement);
  }
  build_list->length = 0;
  QueueSoundIfSelected(*this, kSoundEventIdle);
}

void UNITINFO::AbortPathAndSend() {
  AbortPath();
  if (IsNetworkGame()) {
    Services<NetServices>().SendUnitPositionPacket(*this, kPacketPathDropped);
  }
}

void UNITINFO::StopPathToAttack() {
  path = nullptr;
  // With orders on the stack the current one is overwritten in place, so the stack does not grow;
  // on an empty stack SetOrder pushes it first.
  if (prior_orders.length > 0) {
    orders = kOrderAttacking;
    state = kStateStanding;
  } else {
    SetOrder(kOrderAttacking, kStateStanding);
  }
  EndMove(true);
}

void UNITINFO::ArriveAtBuildSite() {
  if (IsRemoteTeamUnit(*this)) {
    PopOrder();  // its owner's game decides
    return;
  }
  const BuildEntry* build = FirstBuild(*this);
  if (path.Get() == nullptr) {
    AbortPathAndSend();
  } else if (build != nullptr && CanUnitBecomeType(this, grid_x, grid_y, build->type)) {
    target_grid_x = grid_x;
    target_grid_y = grid_y;
    SendOrder();
    BeginBuild();
  } else {
    // The parent is let go here, unlike in AbortPath, so the unit does not return to waiting for
    // placement.
    parent_unit = nullptr;
    path = nullptr;
    waypoints.Clear();
    PopOrder();
    build_list->length = 0;
    QueueSoundIfSelected(*this, kSoundEventIdle);
    if (IsNetworkGame()) {
      Services<NetServices>().SendUnitPositionPacket(*this, kPacketPathDropped);
    }
  }
  ScreenState& screen = GameScreenState();
  if (IsSelected(*this)) {
    screen.deferredEvents.flags |= kDeferredStatusPanel;
    Services<ScreenServices>().InvalidateMapView();
  }
  if (team == screen.ViewingTeam) {
    screen.deferredEvents.flags |= kDeferredMiningPanes;
  }
}

void UNITINFO::FollowIfSelected() {
  const ScreenState& screen = GameScreenState();
  const uint8_t viewer = screen.ViewingTeam;
  if (!IsSelected(*this) || core::GlobalSettings().GetSettingInt(core::SettingKey::follow_unit) == 0 ||
      !TeamSeesUnit(viewer, *this)) {
    return;
  }
  // Outside turn play, another team's unit moves the view only once the viewing team has ended its
  // turn.
  const bool mayLook = GameFlow().PlayMode == kPlayModeTurns || team == viewer ||
                       (IsUnitTeam(viewer) && teams[viewer].turnEnded != 0);
  ScreenServices& view = Services<ScreenServices>();
  if (mayLook && !view.IsUnitInView(*this)) {
    view.CentreViewOnUnit(*this);
  }
}

}  // namespace world

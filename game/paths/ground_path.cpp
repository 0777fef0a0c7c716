// Ground paths: their saved forms, and a unit's move along them step by step.
#include "game/paths/ground_path.h"

#include <algorithm>
#include <vector>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "game/directions.h"
#include "game/move_points.h"
#include "game/paths/path_drawing.h"
#include "game/paths/path_forms.h"
#include "game/paths/request_path.h"
#include "world/directions.h"
#include "world/game_flow_state.h"
#include "world/game_timer.h"
#include "world/map_hash_table.h"
#include "world/move_cost.h"
#include "world/net_services.h"
#include "world/random.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/square_surface.h"
#include "world/team_info.h"
#include "world/team_unit_finders.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// GetSquareMoveCost's flags for the square ahead: units of every team count, known or not, and
// a raised bridge is water.
constexpr uint32_t kBlockerFlags =
    world::kMoveEveryTeamBlocks | world::kMoveBridgeState | world::kMoveCountUnknown;
// The replanned path avoids every unit in sight.
constexpr uint32_t kAvoidAllUnits = 2;
// The random draw that says wait rather than plan again (9 times in 10): rand() * 101 / 32768
// above this.
constexpr int kWaitDrawAbove = 10;
// Moves a ground unit along a list of one-square steps, and saves, draws and prices that list.
// Steps are relative, so the walks over the steps ahead start from the unit's own square and the
// step at index. MoveStep drives the move: it passes a finished step, turns the unit, deals with
// carriers and blockers, takes payment and sets the unit moving. ReduceCurrentStep wears the
// current step down to (0, 0), which marks it as crossed, while dx and dy keep its original value.
// When the steps run out, Complete goes on to the next waypoint leg or ends the move.
constexpr int kPacketReplanned = 78;
constexpr int16_t kApcUnderwaterImageBase = 0;
constexpr int16_t kApcSurfacedImageBase = 8;
constexpr int16_t kFiringImageOffset = 16;
constexpr int16_t kMaxRemainingCost = 32767;

// A diagonal costs half as much again, rounded down: 5 becomes 7. A cost of 0 stays 0.
int Diagonal(int cost, int dx, int dy) { return dx != 0 && dy != 0 ? cost * 3 / 2 : cost; }

// What a step by (dx, dy) into square (x, y) costs the unit, by the square as the map has it.
int PlannedStepCost(const UNITINFO& unit, int x, int y, int dx, int dy) {
  return Diagonal(world::GetSquareMoveCost(unit.unit_type, unit.team, x, y, 0), dx, dy);
}

// Another team in the game detects the APC on square (x, y): by sonar, or by its scan coverage
// once it has spotted or sees the APC.
bool OtherTeamDetects(const UNITINFO& apc, int x, int y) {
  // The size checks below make a team with an empty or short map count as having no coverage
  // there.
  const auto square = static_cast<size_t>(world::SquareIndex(x, y));
  for (int team = 0; team < world::kPlayerTeams; ++team) {
    const world::TeamInfo& record = world::teams[team];
    if (team == apc.team || record.kind == world::kTeamNone) {
      continue;
    }
    const bool sonar = square < record.sonarMap.size() && record.sonarMap[square] != 0;
    const bool known = apc.visible_to[team] != 0 || apc.spotted_by[team] != 0;
    const bool scan = square < record.scanMap.size() && record.scanMap[square] != 0;
    if (sonar || (known && scan)) {
      return true;
    }
  }
  return false;
}

// An amphibious unit shows its water or land pictures for the square it enters.
void ChooseAmphibiousImages(UNITINFO& unit, int x, int y) {
  constexpr uint32_t kAmphibious = world::kMobileSeaUnit | world::kMobileLandUnit;
  if ((unit.flags & kAmphibious) != kAmphibious) {
    return;
  }
  const bool apc = unit.unit_type == world::kApc;
  int16_t base = 0;
  if (apc) {
    // The APC goes under only when both hold: the square is water and no other team detects it
    // there.
    const bool hidden =
        world::GetEffectiveSurface(x, y) == world::kSurfaceWater && !OtherTeamDetects(unit, x, y);
    base = hidden ? kApcUnderwaterImageBase : kApcSurfacedImageBase;
  }
  if (base == unit.image_base) {
    return;
  }
  // The last picture index shifts by the same amount as the base, so the range keeps its length:
  // going from base 8 to 0, a last index of 15 becomes 7.
  unit.SetImageBase(base, static_cast<int16_t>(unit.image_index_max + base - unit.image_base));
  unit.firing_image_base = static_cast<int16_t>(apc ? base : base + kFiringImageOffset);
}

// A hidden unit on the square ahead steps aside, or the moving unit's team sees it from now on.
void RevealHiddenUnitsAhead(const UNITINFO& mover, int x, int y, int direction) {
  // The units are gathered first because stepping aside can change the square's list while it is
  // being walked; the smart pointers keep them alive until the second loop is done.
  std::vector<core::SmartPointer> hidden;
  for (core::ListNode* node =
           world::mapHashTable.FindAt(static_cast<int16_t>(x), static_cast<int16_t>(y));
       node != nullptr; node = node->Next()) {
    UNITINFO* unit = world::ListUnit(node);
    const bool hides = world::IsSubmarineType(unit->unit_type) || unit->unit_type == world::kApc ||
                       (unit->status & world::kStatusStealthy) != 0;
    // Units the mover's team already sees are left out; they are ordinary blockers.
    if (hides && unit != &mover && unit->visible_to[mover.team] == 0) {
      hidden.emplace_back(unit);
    }
  }
  for (const core::SmartPointer& held : hidden) {
    auto* unit = static_cast<UNITINFO*>(held.Get());
    if (!unit->StepAside(x, y, direction)) {
      unit->RevealToTeam(mover.team);
    }
  }
}

}  // namespace

core::FileObject* GroundPath::CreateEmpty() { return new GroundPath; }

// Sets only the end square; the steps are added one by one with AddStep.
GroundPath::GroundPath(int xEnd, int yEnd) {
  x_end = static_cast<int16_t>(xEnd);
  y_end = static_cast<int16_t>(yEnd);
}

void GroundPath::AddStep(int stepX, int stepY) {
  const PathStep step{static_cast<int8_t>(stepX), static_cast<int8_t>(stepY)};
  steps_.Append(&step);
}

// Past the last step dx and dy keep their old values. MoveStep relies on this copy to put back a
// step that has been reduced to (0, 0).
void GroundPath::CacheCurrentStep() {
  if (index < StepCount()) {
    dx = StepAt(index).dx;
    dy = StepAt(index).dy;
  }
}

void GroundPath::FileLoad(core::SmartFileReader& reader) {
  int16_t xEnd = 0;
  int16_t yEnd = 0;
  int16_t first = 0;
  uint16_t count = 0;
  reader.ReadShort(&xEnd);
  reader.ReadShort(&yEnd);
  reader.ReadShort(&first);
  reader.ReadShort(&count);
  // The steps go into a local array and the members are set only once everything has passed, so a
  // rejected load leaves the path as it was.
  core::SmartArray read(5, static_cast<int16_t>(sizeof(PathStep)));
  // An index equal to the count is valid: it means that every step has been walked.
  bool valid = !reader.Failed() && count <= MaxPathSteps() && first >= 0 && first <= count;
  for (uint16_t i = 0; valid && i < count; ++i) {
    PathStep step{};
    reader.ReadByte(&step.dx);
    reader.ReadByte(&step.dy);
    valid = !reader.Failed() && IsPathStepPart(step.dx) && IsPathStepPart(step.dy);
    read.Append(&step);
  }
  if (!valid) {
    reader.Reject();
    return;
  }
  x_end = xEnd;
  y_end = yEnd;
  index = first;
  steps_ = read;
  CacheCurrentStep();
}

void GroundPath::FileSave(core::SmartFileWriter& writer) {
  writer.WriteShort(x_end);
  writer.WriteShort(y_end);
  writer.WriteShort(index);
  writer.WriteShort(StepCount());
  for (int16_t i = 0; i < StepCount(); ++i) {
    writer.WriteByte(StepAt(i).dx);
    writer.WriteByte(StepAt(i).dy);
  }
}

// The text form has no step count: each GetStructure call yields the next "step" entry until none
// is left. As in FileLoad, the members change only after all checks have passed.
void GroundPath::TextLoad(core::TextStructure& structure) {
  const auto xEnd = static_cast<int16_t>(structure.GetIntValue("x_end"));
  const auto yEnd = static_cast<int16_t>(structure.GetIntValue("y_end"));
  const int32_t first = structure.GetIntValue("index");
  core::SmartArray read(5, static_cast<int16_t>(sizeof(PathStep)));
  for (core::SmartPointer item = structure.GetStructure("step"); item != 0;
       item = structure.GetStructure("step")) {
    auto* entry = static_cast<core::TextStructure*>(item.Get());
    const int32_t stepX = entry->GetIntValue("x");
    const int32_t stepY = entry->GetIntValue("y");
    if (read->length >= MaxPathSteps()) {
      ReportPathTextError(structure, "Too many path steps");
      return;
    }
    // The parts are checked as full integers, before the cast to int8_t could cut them down.
    if (!IsPathStepPart(stepX) || !IsPathStepPart(stepY)) {
      ReportPathTextError(*entry, "Path step out of range");
      return;
    }
    const PathStep step{static_cast<int8_t>(stepX), static_cast<int8_t>(stepY)};
    read.Append(&step);
  }
  // This check has to wait until the steps are read, since only then is their number known.
  if (first < 0 || first > read->length) {
    ReportPathTextError(structure, "Path index out of range");
    return;
  }
  x_end = xEnd;
  y_end = yEnd;
  index = static_cast<int16_t>(first);
  steps_ = read;
  CacheCurrentStep();
}

void GroundPath::TextSave(core::TextFileWriter& writer) {
  writer.WriteInteger("x_end", x_end);
  writer.WriteInteger("y_end", y_end);
  writer.WriteInteger("index", index);
  for (int16_t i = 0; i < StepCount(); ++i) {
    writer.BeginStructure("step");
    writer.WriteInteger("x", StepAt(i).dx);
    writer.WriteInteger("y", StepAt(i).dy);
    writer.EndStructure();
  }
}

std::vector<world::Point> GroundPath::Steps() const {
  std::vector<world::Point> all;
  for (int16_t i = 0; i < StepCount(); ++i) {
    all.push_back({StepAt(i).dx, StepAt(i).dy});
  }
  return all;
}

// Walks the steps ahead until one costs more than the unit could pay, and returns the last square
// reached, packed. A unit that is building, standing or out of points gets its own square.
uint32_t GroundPath::ReachableEnd(UNITINFO* unit) {
  int x = unit->grid_x;
  int y = unit->grid_y;
  if (unit->orders == world::kOrderBuilding || unit->state == world::kStateStanding ||
      unit->speed == 0) {
    return world::PackSquare(x, y);
  }
  // Each step's cost is held against the whole turn's points: the caller only needs a square
  // the unit may stand on soon.
  int credit = unit->move_fraction;
  for (int16_t i = index; i < StepCount(); ++i) {
    const PathStep step = StepAt(i);
    const int nextX = x + step.dx;
    const int nextY = y + step.dy;
    // A step that would leave the map is skipped and x and y stay put, so later steps count from
    // the last valid square.
    if (!world::IsMapSquare(nextX, nextY)) {
      continue;
    }
    // Costs and move_fraction are in quarter points. The saved fraction helps only the first step
    // priced: with speed 2 and a fraction of 1, that step may cost 9, later ones 8 each.
    const int cost = PlannedStepCost(*unit, nextX, nextY, step.dx, step.dy) - credit;
    credit = 0;
    if (cost > 4 * unit->speed) {
      break;
    }
    x = nextX;
    y = nextY;
  }
  return world::PackSquare(x, y);
}

// The arguments are an offset from the unit's square, not a map square. Offset (0, 0) is always on
// the path, and a step already reduced to (0, 0) adds nothing.
bool GroundPath::PassesThrough(int stepX, int stepY) {
  int x = 0;
  int y = 0;
  if (x == stepX && y == stepY) {
    return true;
  }
  for (int16_t i = index; i < StepCount(); ++i) {
    x += StepAt(i).dx;
    y += StepAt(i).dy;
    if (x == stepX && y == stepY) {
      return true;
    }
  }
  return false;
}

// A unit with waypoints stands and keeps its path, one that is advancing drops its move, and any
// other finishes the square it is entering.
void GroundPath::OnBlocked(UNITINFO* unit) {
  if (unit->waypoints.count > 0) {
    unit->SetOrderState(unit->orders, world::kStateStanding);
    unit->EndMove(false);
  } else if (unit->state == world::kStateAdvancing) {
    unit->CancelMove(false);
  } else {
    // The unit stops at the square it is entering: the step under way stays in the cache.
    steps_ = core::SmartArray(5, static_cast<int16_t>(sizeof(PathStep)));
    // A lone (0, 0) reads as a crossed step: the next MoveStep restores it from dx and dy, raises
    // index from 0 to 1, finds no more steps and calls Complete.
    AddStep(0, 0);
    index = 0;
  }
}

// Adds up the steps ahead in quarter points, without taking off move_fraction. A (0, 0) step is
// skipped because it has been paid for already.
int16_t GroundPath::RemainingCost(UNITINFO* unit) {
  int x = unit->grid_x;
  int y = unit->grid_y;
  int total = 0;
  for (int16_t i = index; i < StepCount() && total < kMaxRemainingCost; ++i) {
    const PathStep step = StepAt(i);
    if (step.dx == 0 && step.dy == 0) {
      continue;
    }
    x += step.dx;
    y += step.dy;
    total += PlannedStepCost(*unit, x, y, step.dx, step.dy);
  }
  // The last step added can carry the total past the limit, so it is capped before it is narrowed
  // to 16 bits.
  return static_cast<int16_t>(std::min<int>(total, kMaxRemainingCost));
}

// x and y are passed by reference and end on the last square drawn, so the next leg can be drawn
// on from there.
void GroundPath::DrawSteps(PathDrawing& drawing, const UNITINFO& unit, int16_t first, int& x,
                           int& y) const {
  for (int16_t i = first; i < StepCount(); ++i) {
    const PathStep step = StepAt(i);
    if (step.dx == 0 && step.dy == 0) {
      continue;  // the step under way: the unit is on its square already
    }
    x += step.dx;
    y += step.dy;
    drawing.Enter(x, y, 0, DirectionFromDelta(step.dx, step.dy),
                  PlannedStepCost(unit, x, y, step.dx, step.dy));
  }
}

void GroundPath::Draw(UNITINFO* unit) {
  PathDrawing drawing(*unit);
  int x = unit->grid_x;
  int y = unit->grid_y;
  DrawSteps(drawing, *unit, index, x, y);
  const int legs = unit->waypoints.count;
  // The other legs are drawn only when this path is itself the current leg; a path planned apart
  // from the waypoints is drawn alone.
  if (legs == 0 || unit->waypoints[unit->next_waypoint] != this) {
    return;
  }
  // Goes once round the other legs, wrapping to 0 only on patrol. With four legs and leg 2 under
  // way, a patrol draws 3, 0 and 1; without patrol only leg 3 is drawn.
  for (int leg = unit->next_waypoint + 1;; ++leg) {
    if (leg >= legs) {
      if (unit->on_patrol == 0) {
        return;
      }
      leg = 0;
    }
    if (leg == unit->next_waypoint) {
      return;
    }
    if (const auto* following = dynamic_cast<const GroundPath*>(unit->waypoints[leg])) {
      following->DrawSteps(drawing, *unit, 0, x, y);
    }
  }
}

// Looks one past index, since index still names the step under way. On the last step the facing is
// left alone.
void GroundPath::FaceNextStep(UNITINFO* unit) {
  if (index + 1 < StepCount()) {
    const PathStep next = StepAt(static_cast<int16_t>(index + 1));
    unit->TurnTowards(DirectionFromDelta(next.dx, next.dy));
  }
}

// Takes one crossing off the step under way. A diagonal can go in two parts: (1, -1) less (1, 0)
// leaves (0, -1), and less (0, -1) leaves (0, 0), the mark MoveStep looks for.
void GroundPath::ReduceCurrentStep(int stepX, int stepY) {
  if (index >= StepCount()) {
    return;
  }
  PathStep& step = StepAt(index);
  // A part moves toward 0 by the crossing when they agree in sign; a step already marked stays.
  if (stepX != 0 && (step.dx > 0) == (stepX > 0) && step.dx != 0) {
    // Zero needs its own test above: 0 > 0 and -1 > 0 are both false, so the sign test alone would
    // let 0 agree with -1.
    step.dx = static_cast<int8_t>(step.dx - stepX);
  }
  if (stepY != 0 && (step.dy > 0) == (stepY > 0) && step.dy != 0) {
    step.dy = static_cast<int8_t>(step.dy - stepY);
  }
}

// Picks the leg after the current one, or leg 0 when a patrol has walked the last. Otherwise the
// move is over. It returns false in every case, so a new leg's first step waits for a later
// MoveStep.
bool GroundPath::Complete(UNITINFO* unit) {
  const int next = unit->next_waypoint + 1;
  const int legs = unit->waypoints.count;
  int leg = -1;
  if (legs > 0 && next < legs) {
    leg = next;
  } else if (legs > 0 && unit->on_patrol != 0) {
    leg = 0;
  }
  // With three legs and the last one done, a patrol gets 0 here; without patrol the value becomes
  // 3, one past the end.
  unit->next_waypoint = static_cast<uint8_t>(leg >= 0 ? leg : next);
  if (leg < 0) {
    unit->CancelMove(true);
    return false;
  }
  auto* following = dynamic_cast<GroundPath*>(unit->waypoints[static_cast<int16_t>(leg)]);
  if (following == nullptr) {
    unit->CancelMove(true);
    return false;
  }
  // On patrol the leg may have been walked before, so it has to start again from its first step.
  following->index = 0;
  following->CacheCurrentStep();
  unit->path = following;  // may drop this path: nothing of it is touched after
  return false;
}

// Either waits, gives the move up or plans a new path. The random draw is made only if the request
// to clear the square succeeds: a draw of 3600 gives 11 and waits, 3500 gives 10 and goes on
// below.
bool GroundPath::Blocked(UNITINFO* unit, int nextX, int nextY) {
  if (world::RequestSquareClear(unit->grid_x, unit->grid_y, nextX, nextY, false) != 0 &&
      world::GameRandom().Next() * 101 / world::RandomGenerator::kRange > kWaitDrawAbove) {
    return false;  // the blocker moves on: try again next time
  }
  // IsUnitTeam is tested first, so that teams is indexed only for a unit's team.
  const bool teamOut =
      world::IsUnitTeam(unit->team) && world::teams[unit->team].kind == world::kTeamOut;
  // In these cases no new path is requested and the move is cancelled, in network games with a
  // packet as well.
  if (unit->orders == world::kOrderBuilding || teamOut || world::TheGameTimer().IsTimeUp()) {
    unit->CancelMove(true);
    if (world::IsNetworkGame()) {
      world::Services<world::NetServices>().SendUnitCancelMovePacket(*unit, true);
    }
    return false;
  }
  unit->path = nullptr;  // may drop this path: nothing of it is touched after
  RequestPath(*unit, kAvoidAllUnits, false);
  unit->SetOrderState(unit->orders, world::kStatePathPending);
  if (world::IsNetworkGame()) {
    world::Services<world::NetServices>().SendUnitPositionPacket(*unit, kPacketReplanned);
  }
  return false;
}

// Pays a cost in quarter points from the saved fraction first, then from whole points rounded up.
// Cost 6 with a fraction of 1 leaves 5, so 2 points are spent and 3 quarters are kept. Returns
// false when the points do not reach.
bool GroundPath::PayForStep(UNITINFO* unit, int cost) {
  const int fraction = std::min<int>(unit->move_fraction, cost);
  unit->move_fraction = static_cast<uint8_t>(fraction);
  const int needed = (cost - fraction + 3) / 4;
  if (needed > unit->speed) {
    // What is left is saved toward the same step: with speed 1, fraction 2 and cost 12, the
    // fraction becomes 6, and later only 2 points are needed instead of 3.
    unit->move_fraction = static_cast<uint8_t>(fraction + 4 * unit->speed);
    unit->speed = 0;
    if (unit->group_speed != 0) {
      // group_speed is stored one too high, as 0 means no group limit; 1 therefore means no points
      // left.
      unit->group_speed = 1;
    }
    // A remote team's unit is not put into the standing state here; the step is still refused.
    if (!world::IsRemoteTeamUnit(*unit)) {
      unit->SetOrderState(unit->orders, world::kStateStanding);
      unit->EndMove(false);
    }
    return false;
  }
  SpendUnitMovePoints(*unit, needed);
  unit->move_fraction = static_cast<uint8_t>(4 * needed - (cost - fraction));
  return true;
}

// Returns true only when the unit starts across into the next square. Turning, waiting, entering a
// carrier, running out of points and finishing all return false.
bool GroundPath::MoveStep(UNITINFO* unit) {
  x_end = unit->target_grid_x;
  y_end = unit->target_grid_y;
  if (index < StepCount() && StepAt(index).dx == 0 && StepAt(index).dy == 0) {
    // The crossed step gets its original value back before index moves on, so that a patrol can
    // walk this leg again.
    StepAt(index) = {static_cast<int8_t>(dx), static_cast<int8_t>(dy)};
    ++index;
  }
  if (index >= StepCount()) {
    return Complete(unit);
  }
  CacheCurrentStep();
  const int direction = DirectionFromDelta(dx, dy);
  // A group's limit, when there is one, replaces the unit's own speed in this check; PayForStep
  // still charges the unit's speed.
  const int points = unit->group_speed != 0 ? unit->group_speed - 1 : unit->speed;
  if (points == 0) {
    unit->SetOrderState(unit->orders, world::kStateStanding);
    unit->EndMove(false);
    return false;
  }
  // While the unit is still turning, index stays put and the same step is tried again on the next
  // call.
  if (unit->TurnTowards(direction)) {
    return false;
  }
  const int nextX = unit->grid_x + dx;
  const int nextY = unit->grid_y + dy;
  const bool remote = world::IsRemoteTeamUnit(*unit);
  // Boarding is tried before the square is priced, so the carrier standing there is not treated as
  // a blocker. For remote units the whole check is skipped.
  if (unit->orders == world::kOrderTaskMove && !remote) {
    if (UNITINFO* carrier = world::FindCarrierAtSquare(*unit, nextX, nextY)) {
      // Keeps the carrier alive through the calls below.
      const core::SmartPointer holdCarrier(carrier);
      if (world::CountUnitsCarriedBy(carrier) >= carrier->storage) {
        unit->CancelMove(true);
        if (world::IsNetworkGame()) {
          world::Services<world::NetServices>().SendUnitCancelMovePacket(*unit, true);
        }
      } else {
        unit->StartEntering(*carrier);
        if (world::IsNetworkGame()) {
          world::Services<world::NetServices>().SendUnitEnterPacket(*unit, *carrier);
        }
      }
      return false;
    }
  }
  // This comes before pricing, so that a hidden unit that steps aside no longer blocks the square.
  RevealHiddenUnitsAhead(*unit, nextX, nextY, direction);
  // A remote unit is priced without the blocker flags.
  int cost = world::GetSquareMoveCost(unit->unit_type, unit->team, nextX, nextY,
                                      remote ? 0 : kBlockerFlags);
  if (cost == 0) {
    return Blocked(unit, nextX, nextY);
  }
  // The halving comes after the test for 0, so a cost of 1 halved to 0 is not taken for a blocked
  // square. The diagonal surcharge then works on the halved cost: 5 becomes 2, then 3.
  if (unit->unit_type == world::kKnib && unit->showing_damage != 0) {
    cost /= 2;
  }
  cost = Diagonal(cost, dx, dy);
  unit->SetMaxVelocity(cost);
  // Real-time play skips payment altogether. Elsewhere an unpaid step ends here, before the
  // pictures or the state change.
  if (world::GameFlow().PlayMode != world::kPlayModeRealTime && !PayForStep(unit, cost)) {
    return false;
  }
  ChooseAmphibiousImages(*unit, nextX, nextY);
  unit->SetOrderState(unit->orders, world::kStateMoving);
  world::RefreshPanelIfSelected(*unit);
  return true;
}

// The end square is the neighbour the step leads to. dx and dy are not cached here; MoveStep does
// that when it takes up the step.
core::SmartPointer MakeOneStepPath(UNITINFO& unit, int dx, int dy) {
  auto* path = new GroundPath(unit.grid_x + dx, unit.grid_y + dy);
  path->AddStep(dx, dy);
  return path;
}

}  // namespace game

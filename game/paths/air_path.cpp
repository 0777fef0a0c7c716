// Air paths: their saved forms, how an air path is made, and the flight frame by frame.
#include "game/paths/air_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/smart_file_reader.h"
#include "core/smart_file_writer.h"
#include "core/text_file_writer.h"
#include "core/text_structure.h"
#include "game/directions.h"
#include "game/move_points.h"
#include "game/paths/path_drawing.h"
#include "game/paths/path_forms.h"
#include "world/game_flow_services.h"
#include "world/game_flow_state.h"
#include "world/map_hash_table.h"
#include "world/screen_services.h"
#include "world/screen_state.h"
#include "world/square_finders.h"
#include "world/team_unit_finders.h"
#include "world/unit.h"
#include "world/unit_orders.h"
#include "world/unit_screen_events.h"
#include "world/unit_sound_tables.h"
#include "world/unit_type_ids.h"
#include "world/world_map.h"

namespace game {
namespace {

using world::UNITINFO;

// The most waypoint legs a move may have.
constexpr int kMostWaypoints = 254;
// Points of a move that has none to count (real time, or waiting for the next turn).
constexpr int kUncountedPoints = 32767;
constexpr int kTrailType = 128;
constexpr int kUntrailedProjectile = 121;
// A projectile turns after a moved target only by less than this many of 16 facings.
constexpr int kMostReaimTurn = 3;
constexpr int kAirTransport = 61;
constexpr int kAlienAirTransport = 106;
constexpr int kTankPlasmaBall = 124;
constexpr int kArtilleryPlasmaBall = 125;
// A flight that nobody watches runs on within a frame, at most this many passes.
constexpr int kMaxPassesPerFrame = 1024;
constexpr const char* kHoldingAreaFull = "Unable to move unit into holding area.";

constexpr int32_t kOne = 65536;  // 1.0 in 16.16
// A step of the flight costs a movement point.
constexpr int kPointsPerStep = 4;

// The whole number nearest to the square root of value.
int64_t RoundedSqrt(int64_t value) {
  if (value <= 0) {
    return 0;
  }
  // The floating-point root is only an estimate; the two loops correct it to the largest whole
  // number whose square is not above the value.
  auto root = static_cast<int64_t>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  // The root is rounded up when the value lies beyond root * root + root. For 6 the root is 2 and
  // 6 - 4 = 2 is not more than 2, so it stays 2; for 7 the rest is 3, so the answer is 3.
  return value - root * root > root ? root + 1 : root;
}

// Four times the length of (dx, dy) squares, to the nearest whole number: the flight's quarter
// points.
int FlightQuarters(int dx, int dy) {
  // The factor 16 under the root is the factor 4 outside it, so quarters are kept without
  // fractions: (3, 4) gives the root of 400, which is 20 quarters or 5 steps, and (1, 1) gives the
  // root of 32, rounded to 6.
  return static_cast<int>(RoundedSqrt(16 * (int64_t{dx} * dx + int64_t{dy} * dy)));
}

// The lengths crossed from `before` down to `after` that are multiples of a step: the steps begun.
int StepsCrossed(int32_t before, int32_t after) {
  auto begun = [](int32_t length) {
    return (length + kFlightLengthPerStep - 1) / kFlightLengthPerStep;
  };
  // Both lengths are rounded up to whole steps. Going from 2.5 steps left to 1.5 gives 3 - 2 = 1,
  // and from 2.5 to 2.2 gives 0, so the total for a flight does not depend on how the frames cut
  // it up.
  return begun(before) - begun(after);
}

// The alien missile and the plasma balls flicker between two pictures as they fly.
bool IsFlickering(int type) {
  return type == world::kAlienMissile || type == kTankPlasmaBall || type == kArtilleryPlasmaBall;
}

bool IsPlaneCarrier(int type) { return type == world::kHangar || type == world::kNest; }
bool IsAirTransport(int type) { return type == kAirTransport || type == kAlienAirTransport; }

int32_t FixedOf(int squares) { return squares * kOne; }

}  // namespace

core::FileObject* AirPath::CreateEmpty() { return new AirPath; }

// dx and dy are squares in 16.16, while pixelX and pixelY are whole pixels. A flight of (3, 4)
// squares in 5 steps gets the deltas 39321 and 52428, about 0.6 and 0.8: a direction of length
// one, like the one FlyToSquareCentre computes.
AirPath::AirPath(const UNITINFO& unit, int32_t dx, int32_t dy, int steps, int pixelX, int pixelY,
                 int xEnd, int yEnd) {
  // At least one step keeps the divisions below from dividing by zero.
  steps = std::max(steps, 1);
  x_end = static_cast<int16_t>(xEnd);
  y_end = static_cast<int16_t>(yEnd);
  pixel_length = steps * kFlightLengthPerStep;
  delta_x = dx / steps;
  delta_y = dy / steps;
  // An aircraft must turn to the direction of the flight before it moves. Other units keep the
  // facing they have, so they need no turn at the start.
  angle = static_cast<uint8_t>(
      (unit.flags & world::kMobileAirUnit) != 0 ? DirectionFromDelta(dx, dy) : unit.angle);
  pixel_x_start = static_cast<int16_t>(pixelX);
  pixel_y_start = static_cast<int16_t>(pixelY);
  // Flying uses up the length, and a change of course overwrites the deltas, so copies are kept
  // for Restart.
  saved_length = pixel_length;
  saved_delta_x = delta_x;
  saved_delta_y = delta_y;
}

// Arrive calls this before a waypoint leg is flown, since on patrol the same leg comes round
// again. The offsets go back to zero because they count from the start pixel.
void AirPath::Restart() {
  pixel_length = saved_length;
  delta_x = saved_delta_x;
  delta_y = saved_delta_y;
  x_step = 0;
  y_step = 0;
}

void AirPath::FileLoad(core::SmartFileReader& reader) {
  // The fields are read into a separate path, so a rejected file leaves this one as it was.
  AirPath read;
  reader.ReadInt(&read.pixel_length);
  reader.ReadByte(&read.angle);
  reader.ReadShort(&read.pixel_x_start);
  reader.ReadShort(&read.pixel_y_start);
  reader.ReadShort(&read.x_end);
  reader.ReadShort(&read.y_end);
  // The order of these fields must match FileSave, as the binary form carries no names.
  for (int32_t* field : {&read.x_step, &read.y_step, &read.delta_x, &read.delta_y,
                         &read.saved_length, &read.saved_delta_x, &read.saved_delta_y}) {
    reader.ReadInt(field);
  }
  if (reader.Failed() || read.angle >= world::kDirections || read.pixel_length < 0 ||
      read.saved_length < 0) {
    reader.Reject();
    return;
  }
  // The save index is not part of the data read here, so it is carried over before the whole path
  // is copied.
  read.saveIndex = saveIndex;
  static_cast<AirPath&>(*this) = read;
}

void AirPath::FileSave(core::SmartFileWriter& writer) {
  writer.WriteInt(pixel_length);
  writer.WriteByte(angle);
  writer.WriteShort(pixel_x_start);
  writer.WriteShort(pixel_y_start);
  writer.WriteShort(x_end);
  writer.WriteShort(y_end);
  for (int32_t field :
       {x_step, y_step, delta_x, delta_y, saved_length, saved_delta_x, saved_delta_y}) {
    writer.WriteInt(field);
  }
}

void AirPath::TextLoad(core::TextStructure& structure) {
  // Length and facing stay full integers until they are checked. Narrowed first, a facing of 256
  // would become 0 and pass.
  const int32_t length = structure.GetIntValue("pixel_length");
  const int32_t facing = structure.GetIntValue("angle");
  AirPath read;
  read.pixel_x_start = static_cast<int16_t>(structure.GetIntValue("pixel_x_start"));
  read.pixel_y_start = static_cast<int16_t>(structure.GetIntValue("pixel_y_start"));
  read.x_end = static_cast<int16_t>(structure.GetIntValue("x_end"));
  read.y_end = static_cast<int16_t>(structure.GetIntValue("y_end"));
  read.x_step = structure.GetIntValue("x_step");
  read.y_step = structure.GetIntValue("y_step");
  read.delta_x = structure.GetIntValue("delta_x");
  read.delta_y = structure.GetIntValue("delta_y");
  read.saved_length = structure.GetIntValue("saved_length");
  read.saved_delta_x = structure.GetIntValue("saved_delta_x");
  read.saved_delta_y = structure.GetIntValue("saved_delta_y");
  if (facing < 0 || facing >= world::kDirections) {
    ReportPathTextError(structure, "Flight facing out of range");
    return;
  }
  if (length < 0 || read.saved_length < 0) {
    ReportPathTextError(structure, "Negative flight length");
    return;
  }
  read.pixel_length = length;
  read.angle = static_cast<uint8_t>(facing);
  read.saveIndex = saveIndex;
  static_cast<AirPath&>(*this) = read;
}

void AirPath::TextSave(core::TextFileWriter& writer) {
  writer.WriteInteger("pixel_length", pixel_length);
  writer.WriteInteger("angle", angle);
  writer.WriteInteger("pixel_x_start", pixel_x_start);
  writer.WriteInteger("pixel_y_start", pixel_y_start);
  writer.WriteInteger("x_end", x_end);
  writer.WriteInteger("y_end", y_end);
  writer.WriteInteger("x_step", x_step);
  writer.WriteInteger("y_step", y_step);
  writer.WriteInteger("delta_x", delta_x);
  writer.WriteInteger("delta_y", delta_y);
  writer.WriteInteger("saved_length", saved_length);
  writer.WriteInteger("saved_delta_x", saved_delta_x);
  writer.WriteInteger("saved_delta_y", saved_delta_y);
}

// This is where the flight ends at its present course: the start pixel, plus the offset already
// flown, plus the remaining length along the direction. It can fall short of x_end and y_end when
// the points do not reach that far. A unit that is not an aircraft answers with its own square.
uint32_t AirPath::ReachableEnd(UNITINFO* unit) {
  if ((unit->flags & world::kMobileAirUnit) == 0) {
    return world::PackSquare(unit->grid_x, unit->grid_y);
  }
  const int64_t endX = int64_t{pixel_x_start} * kOne + x_step +
                       int64_t{pixel_length} * delta_x / kFlightLengthPerPixel;
  const int64_t endY = int64_t{pixel_y_start} * kOne + y_step +
                       int64_t{pixel_length} * delta_y / kFlightLengthPerPixel;
  // The first shift drops the 16.16 fraction, the second turns pixels into squares of 64: pixel
  // 352 lies in square 5.
  return world::PackSquare(static_cast<int>((endX >> 16) >> 6),
                           static_cast<int>((endY >> 16) >> 6));
}

int16_t AirPath::RemainingCost(UNITINFO* /*unit*/) {
  // Only whole steps left are counted, so two and a half steps cost 8 quarter points. The cap
  // keeps a long flight within the 16-bit result.
  return static_cast<int16_t>(
      std::min<int32_t>(kPointsPerStep * (pixel_length / kFlightLengthPerStep), 32767));
}

void AirPath::Draw(UNITINFO* unit) {
  PathDrawing drawing(*unit);
  int64_t x = int64_t{pixel_x_start} * kOne + x_step;
  int64_t y = int64_t{pixel_y_start} * kOne + y_step;
  for (int32_t left = pixel_length; left > 0; left -= kFlightLengthPerStep) {
    // The last step may be shorter than the rest; without the limit the drawing would run past the
    // end of the flight.
    const int32_t step = std::min(left, kFlightLengthPerStep);
    x += int64_t{step} * delta_x / kFlightLengthPerPixel;
    y += int64_t{step} * delta_y / kFlightLengthPerPixel;
    drawing.Enter(static_cast<int>((x >> 16) >> 6), static_cast<int>((y >> 16) >> 6), unit->z,
                  angle, kPointsPerStep);
  }
}

void AirPath::FlyToSquareCentre(const UNITINFO& unit, int x, int y) {
  // A square is 64 pixels wide, so the centre of square 5 is at 5 * 64 + 32 = 352.
  const int dx = x * 64 + 32 - unit.x;
  const int dy = y * 64 + 32 - unit.y;
  const int64_t distance = RoundedSqrt(int64_t{dx} * dx + int64_t{dy} * dy);
  pixel_x_start = unit.x;
  pixel_y_start = unit.y;
  x_step = 0;
  y_step = 0;
  x_end = static_cast<int16_t>(x);
  y_end = static_cast<int16_t>(y);
  // Start, length and direction are replaced together, since the position is worked out from all
  // three. For a way of (96, -128) pixels the distance is 160 and the deltas are 39321 and -52428.
  // The facing and the copies kept for Restart stay as they were.
  pixel_length = static_cast<int32_t>(kFlightLengthPerPixel * distance);
  // A unit already on the centre gets zero length and zero deltas, which also avoids a division by
  // zero.
  delta_x = distance > 0 ? static_cast<int32_t>(int64_t{dx} * kOne / distance) : 0;
  delta_y = distance > 0 ? static_cast<int32_t>(int64_t{dy} * kOne / distance) : 0;
}

void AirPath::OnBlocked(UNITINFO* unit) {
  if (pixel_length == 0) {
    return;
  }
  // The unit is still turning and has not left along this course, so the move can be given up on
  // the spot. Once it faces the flight direction it flies on to a square centre instead of
  // stopping between squares.
  if (unit->angle != angle) {
    unit->CentreOnSquare();
    unit->path = nullptr;  // may drop this path: nothing of it is touched after
    unit->CancelMove(false);
    return;
  }
  // The flight ends at the centre of the square ahead.
  const int aheadX = delta_x > 0 ? (unit->x + 32) / 64 : unit->x / 64;
  // The added 32 chooses the next square once the centre is passed. Going down at y 200, 232 / 64
  // gives square 3, whose centre 224 is still ahead; at y 230, 262 / 64 gives square 4 with its
  // centre at 288.
  const int aheadY = delta_y > 0 ? (unit->y + 32) / 64 : unit->y / 64;
  FlyToSquareCentre(*unit, aheadX, aheadY);
}

void AirPath::ReaimAtTarget(UNITINFO* unit) {
  const auto* target = static_cast<const UNITINFO*>(unit->second_link.Get());
  // Squares are compared, not pixels, so a target that moves within its square does not change the
  // course.
  if (target == nullptr || (target->grid_x == x_end && target->grid_y == y_end)) {
    return;
  }
  // The turn is measured between the flight's own direction and the way to the target, in 16
  // facings, whatever pictures the projectile shows.
  const int now = Direction16FromDelta(delta_x, delta_y, 0);
  const int wanted = Direction16FromDelta(target->x - unit->x, target->y - unit->y, 0);
  const int turn = std::abs(now - wanted);
  // Facings wrap round at 16. From 15 to 1 the difference is 14, but the turn is 16 - 14 = 2, so
  // the projectile follows; from 2 to 6 it is 4, and it flies on to the old square.
  if (std::min(turn, 16 - turn) < kMostReaimTurn) {
    FlyToSquareCentre(*unit, target->grid_x, target->grid_y);
  }
}

// Runs when the length is used up. The next waypoint leg comes first, then the projectile's
// impact, then the rest of a way too long for this turn, and only then what the unit does at its
// real end.
void AirPath::Arrive(UNITINFO* unit) {
  const int legs = unit->waypoints.count;
  const int next = unit->next_waypoint + 1;
  if (legs > 0 && (next < legs || unit->on_patrol != 0)) {
    // On patrol the leg after the last is the first again: with 3 legs, finishing leg 2 gives next
    // = 3 and so leg 0. Without patrol the flight ends there.
    const int leg = next < legs ? next : 0;
    unit->next_waypoint = static_cast<uint8_t>(leg);
    if (auto* following = dynamic_cast<AirPath*>(unit->waypoints[static_cast<int16_t>(leg)])) {
      following->Restart();
      unit->target_grid_x = following->x_end;
      unit->target_grid_y = following->y_end;
      unit->path = following;  // may drop this path: nothing of it is touched after
      unit->SetMaxVelocity(4);
      return;
    }
  }
  unit->next_waypoint = static_cast<uint8_t>(next);
  // A projectile leaves here before the centring and the order handling below, which are meant for
  // units that stay on the map.
  if ((unit->flags & world::kMissileUnit) != 0) {
    unit->ProjectileArrived();
    return;
  }
  unit->CentreOnSquare();
  unit->PopOrder();
  if (unit->grid_x != x_end || unit->grid_y != y_end) {
    // Out of points short of the end: the rest of the way is flown next turn.
    unit->SetOrder(unit->orders, world::kStateStanding);
    // The path must still be set on the unit here: MakeAirPath takes the final end from it and
    // drops it itself. Clearing it first would lose the end of the journey.
    unit->path = MakeAirPath(*unit);
    unit->EndMove(false);
    return;
  }
  unit->path = nullptr;  // may drop this path: nothing of it is touched after
  UNITINFO* carrier = nullptr;
  auto* linked = static_cast<UNITINFO*>(unit->parent_unit.Get());
  // This test stands before the rest, so a remote team's unit only stops and starts no attack,
  // landing or loading on this side.
  if (world::IsRemoteTeamUnit(*unit)) {
    unit->CancelMove(true);
  } else if (unit->orders == world::kOrderAttacking) {
    unit->ReplaceOrder(world::kOrderAttacking, world::kStateStanding);
    unit->EndMove(true);
  } else if (unit->unit_type == world::kGasCloud) {
    // The cloud acts on the square it has reached before the wind carries it on.
    unit->GasCloudAttack(nullptr, unit->grid_x, unit->grid_y);
    unit->DriftWithWind();
  } else if (unit->orders == world::kOrderTaskMove &&
             (carrier = world::FindCarrierAtSquare(*unit, unit->grid_x, unit->grid_y)) != nullptr &&
             IsPlaneCarrier(carrier->unit_type) && carrier->team == unit->team) {
    if (world::CountUnitsCarriedBy(carrier) >= carrier->storage) {
      if (world::IsSelected(*unit)) {
        world::Services<world::ScreenServices>().AddMessageLogEntry(
            kHoldingAreaFull, 0, unit, world::PackSquare(unit->grid_x, unit->grid_y));
      }
    } else {
      // The carrier is linked before the landing order begins, because it is the link that makes a
      // landed aircraft shrink into its holder.
      unit->SetParent(carrier);
      unit->ReplaceOrder(world::kOrderLanding, 0);
    }
  } else if (IsAirTransport(unit->unit_type) && unit->orders != world::kOrderUnloading &&
             linked != nullptr && linked->grid_x == unit->grid_x &&
             linked->grid_y == unit->grid_y) {
    if (world::CountUnitsCarriedBy(unit) < unit->storage) {
      unit->ReplaceOrder(world::kOrderLoading, 0);
    } else {
      unit->parent_unit = nullptr;
    }
  } else {
    unit->CancelMove(true);
  }
}

// One pass of the flight: turn, set the speed, move, update the maps, pay for the steps, and
// arrive when nothing is left. After kStopped the path may be gone unless the caller holds a
// reference, as MoveStep does.
AirPath::Flight AirPath::FlyOnce(UNITINFO* unit) {
  const bool flying = (unit->flags & world::kMobileAirUnit) != 0;
  const bool gas = unit->unit_type == world::kGasCloud;
  const bool missile = (unit->flags & world::kMissileUnit) != 0;
  // The group speed is stored one higher than its points, so that 0 can mean no group: a value of
  // 1 leaves no points and 3 leaves 2.
  const int points = unit->group_speed != 0 ? unit->group_speed - 1 : unit->speed;
  if (flying && points == 0) {
    // The aircraft waits where it is for the next turn's points.
    unit->SetOrderState(unit->orders, world::kStateStanding);
    unit->EndMove(false);
    return Flight::kStopped;
  }
  // While the unit is still turning, the pass ends without moving it. Gas clouds drift without
  // turning.
  if (!gas && unit->TurnTowards(angle)) {
    return Flight::kFlying;
  }
  if (flying && !gas) {
    unit->Accelerate(4);
    // Braking is left to the last step, so that the aircraft slows down only near the end of this
    // flight.
    if (IsLastStep()) {
      unit->BrakeForDistance(4, pixel_length);
    }
  } else if (unit->sound != world::kSoundEventMoving) {
    // The check keeps the moving sound from being queued again on every pass.
    world::QueueSoundIfSelected(*unit, world::kSoundEventMoving);
  }

  // The limit stops the unit from overshooting and brings the length to exactly 0, which is the
  // test for arrival below.
  const int32_t advance = std::min<int32_t>(unit->velocity * world::FrameTicks(), pixel_length);
  if (advance <= 0) {
    return Flight::kFlying;
  }
  // The offset is summed in 16.16 from the start of the flight, so fractions are not lost between
  // frames. With a delta of 39321, one pixel of flight leaves the whole offset at 0, and a second
  // brings the sum to 78642, which is 1 pixel.
  x_step = static_cast<int32_t>(x_step + int64_t{advance} * delta_x / kFlightLengthPerPixel);
  y_step = static_cast<int32_t>(y_step + int64_t{advance} * delta_y / kFlightLengthPerPixel);
  const int oldX = unit->x;
  const int oldY = unit->y;
  const int newX = pixel_x_start + (x_step >> 16);
  const int newY = pixel_y_start + (y_step >> 16);
  // This runs before the move. With a count of 1, the trail appears at the place the projectile is
  // about to leave.
  if (missile && unit->unit_type != kUntrailedProjectile && unit->IsSeenOnScreen()) {
    SpawnTrail(*unit, oldX, oldY, 1, kTrailType);
  }
  const bool entering = newX >> 6 != unit->grid_x || newY >> 6 != unit->grid_y;
  core::SmartPointer leftBehind;
  unit->Invalidate();
  if (entering) {
    if (flying) {
      // The copy keeps the aircraft as it was on the old square, so that its coverage can be moved
      // from there once it is on the new one.
      leftBehind = unit->MakeCopy();
    }
    unit->ClearDuplicateSquare();
    // The square hash files a unit by its square, so it must be taken out before its position
    // changes and put back after; otherwise it would be looked for under the wrong square.
    world::mapHashTable.RemoveUnit(unit);
  }
  unit->MoveBy(newX - oldX, newY - oldY);
  if (entering) {
    world::mapHashTable.AddUnit(unit, false);
  }
  // The unit is marked for redrawing before and after the move, so both the place it left and the
  // place it reached are repainted.
  unit->Invalidate();
  const int32_t before = pixel_length;
  pixel_length -= advance;

  world::GameFlowServices& flow = world::Services<world::GameFlowServices>();
  if (missile) {
    if (entering) {
      flow.UpdateUnitScanMaps(*unit, true);
    }
    // This comes after the length has been reduced and may set a new one. A projectile that has
    // just used up its flight can therefore go on after a target that moved, instead of arriving
    // below.
    ReaimAtTarget(unit);
    if (IsFlickering(unit->unit_type)) {
      // Flipping the lowest bit swaps the two pictures of a pair: 6 becomes 7, and 7 becomes 6.
      unit->SetImageIndex(static_cast<int16_t>(unit->image_index ^ 1));
    }
  } else {
    if (entering) {
      if (leftBehind.Get() != nullptr) {
        unit->MoveCoverageFrom(*static_cast<UNITINFO*>(leftBehind.Get()));
      } else {
        flow.UpdateUnitScanMaps(*unit, true);
        unit->UpdateThreatMaps();
      }
      if (IsLastStep()) {
        world::QueueSoundIfSelected(*unit, world::kSoundEventStopping);
      }
      unit->FollowIfSelected();
      if (world::GameFlow().PlayMode == world::kPlayModeRealTime) {
        flow.QueueUnitForReaction(*unit);
      }
    }
    const int crossed = StepsCrossed(before, pixel_length);
    // Points are paid before the arrival is handled, because MakeAirPath may plan the rest of the
    // way from what is left. Projectiles pay nothing.
    if (crossed > 0) {
      SpendUnitMovePoints(*unit, crossed);
    }
  }
  if (pixel_length == 0) {
    Arrive(unit);  // may drop this path
    return Flight::kStopped;
  }
  return Flight::kFlying;
}

// A flight moves its unit itself, frame by frame in state 2: the answer is always false, so that
// the move handling never slides the unit on as it does a unit between two ground squares.
bool AirPath::MoveStep(UNITINFO* unit) {
  const core::SmartPointer keep(this);  // the loop below looks at the path between passes
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    const int32_t lengthBefore = pixel_length;
    const uint8_t facingBefore = unit->angle;
    if (FlyOnce(unit) == Flight::kStopped) {
      return false;
    }
    const world::ScreenState& screen = world::GameScreenState();
    // A viewing team outside the range has no entry in visible_to, so it is tested first and
    // counts as not seeing the unit.
    const bool unseen =
        screen.ViewingTeam >= world::kTeamCount || unit->visible_to[screen.ViewingTeam] == 0;
    // Several passes in one frame are for flights the viewer cannot see, in turn-based play
    // outside the network. A watched, network or real-time flight makes one pass per frame.
    const bool runsOn = unit->hits > 0 && unit->state == world::kStateAdvancing &&
                        !world::IsNetworkGame() &&
                        world::GameFlow().PlayMode != world::kPlayModeRealTime && unseen;
    // A pass that neither moved nor turned the unit ends the loop, since repeating it in the same
    // frame could use up the passes for nothing.
    const bool progressed = pixel_length != lengthBefore || unit->angle != facingBefore;
    if (!runsOn || unit->path.Get() != this || !progressed) {
      return false;
    }
  }
  return false;
}

// A straight flight to the target square that looks at neither waypoints nor movement points. It
// starts at the unit's present pixel without centring it first. A target on the unit's own square
// gives no path.
core::SmartPointer MakeDirectAirPath(UNITINFO& unit) {
  const int dx = unit.target_grid_x - unit.grid_x;
  const int dy = unit.target_grid_y - unit.grid_y;
  const int quarters = FlightQuarters(dx, dy);
  if (quarters <= 0) {
    return nullptr;
  }
  unit.SetMaxVelocity(4);
  // Quarters are rounded down to whole steps here: (2, 1) is 9 quarters and makes 2 steps.
  return new AirPath(unit, FixedOf(dx), FixedOf(dy), quarters / 4, unit.x, unit.y,
                     unit.target_grid_x, unit.target_grid_y);
}

// In the waypoint states with a leg already laid, this makes a further leg; otherwise it makes the
// flight for this turn, shortened to what the points allow. It gives no path when there is no way
// to go or the waypoints are too many.
core::SmartPointer MakeAirPath(UNITINFO& unit) {
  unit.CentreOnSquare();
  const int targetX = unit.target_grid_x;
  const int targetY = unit.target_grid_y;
  if (unit.state == world::kStateWaypointsBegin || unit.state == world::kStateWaypointsWaiting) {
    // Arrive stores the leg number in a byte, and this limit keeps the numbers within it.
    if (unit.waypoints.count > kMostWaypoints) {
      return nullptr;
    }
    // A last waypoint on the unit's own square closes the loop, and Arrive then starts again at
    // leg 0.
    unit.on_patrol = unit.grid_x == targetX && unit.grid_y == targetY ? 1 : 0;
    if (unit.waypoints.count > 0) {
      // The new leg starts where the first leg ends.
      const auto* first = dynamic_cast<const world::UnitPath*>(unit.waypoints[0]);
      const int fromX = first != nullptr ? first->x_end : unit.grid_x;
      const int fromY = first != nullptr ? first->y_end : unit.grid_y;
      unit.next_waypoint = 0;
      world::Services<world::ScreenServices>().InvalidateMapView();
      const int dx = targetX - fromX;
      const int dy = targetY - fromY;
      const int n = FlightQuarters(dx, dy);
      // Part of a step counts as a whole one, so 9 quarters make 3 steps; a leg of no length still
      // gets one step.
      const int steps = n < 2 ? 1 : (n + 3) / 4;
      // The leg starts at a square centre and not at the unit, which may be somewhere else when
      // the leg is laid.
      return new AirPath(unit, FixedOf(dx), FixedOf(dy), steps, fromX * 64 + 32, fromY * 64 + 32,
                         targetX, targetY);
    }
  }
  int endX = targetX;
  int endY = targetY;
  // The end of the path being flown takes precedence over the target square. Arrive relies on this
  // when it asks for the rest of a long way.
  if (const auto* current = dynamic_cast<const world::UnitPath*>(unit.path.Get())) {
    endX = current->x_end;
    endY = current->y_end;
    unit.path = nullptr;
  }
  const int dx = endX - unit.grid_x;
  const int dy = endY - unit.grid_y;
  const int n = FlightQuarters(dx, dy);
  if (n == 0) {
    return nullptr;
  }
  // Quarters left over from an earlier flight shorten this one, but at least 2 always remain.
  const int l = std::max(n - unit.move_fraction, 2);
  int p = l;
  if (world::GameFlow().PlayMode != world::kPlayModeRealTime) {
    // Points are compared in quarters, so a speed of 6 is worth 24. With no points the whole way
    // is planned, and FlyOnce keeps the aircraft waiting for the next turn.
    p = 4 * (unit.group_speed != 0 ? unit.group_speed - 1 : unit.speed);
    if (p == 0) {
      p = kUncountedPoints;
    }
  }
  int32_t vectorX = FixedOf(dx);
  int32_t vectorY = FixedOf(dy);
  int steps = 0;
  if (p < l) {
    // Only part of the way this turn: as far as the points reach.
    const auto partX = static_cast<int32_t>(int64_t{vectorX} * p / l);
    const auto partY = static_cast<int32_t>(int64_t{vectorY} * p / l);
    const int64_t quarters =
        (RoundedSqrt(16 * (int64_t{partX} * partX + int64_t{partY} * partY)) + kOne / 2) / kOne;
    // For 10 squares straight ahead with 6 points, l is 40 and p is 24: the part is 6 squares, u
    // is 24 and nothing is left over. With 2 quarters saved, l is 38 and the part rounds to 25
    // quarters, so the limit holds u at 24.
    const int u = static_cast<int>(std::min<int64_t>(quarters, p));
    unit.move_fraction = static_cast<uint8_t>(std::min(p - u, 3));
    steps = p / 4;
    // If the share comes to nothing, the unit's own speed is cleared and the vector stays at the
    // full way.
    if (steps == 0 || u == 0) {
      unit.speed = 0;
      steps = (n + 3) / 4;
    } else {
      vectorX = partX;
      vectorY = partY;
    }
  } else {
    // Here the points cover the whole way, rounded up to full steps: 17 quarters make 5.
    steps = (l + 3) / 4;
    if (p != kUncountedPoints) {
      unit.move_fraction = static_cast<uint8_t>(l & 3);
    }
  }
  unit.SetMaxVelocity(4);
  // The final end is passed even when the vector covers only part of the way. Arrive notices the
  // difference from the square reached and plans the rest.
  return new AirPath(unit, vectorX, vectorY, steps, unit.x, unit.y, endX, endY);
}

void SpawnTrail(UNITINFO& projectile, int x, int y, int count, int type) {
  world::GameFlowServices& flow = world::Services<world::GameFlowServices>();
  for (int i = 0; i < count; ++i) {
    // The pieces are spaced evenly from (x, y) towards the projectile, without one at the
    // projectile itself: 4 pieces over 80 pixels stand at 0, 20, 40 and 60.
    const int trailX = x + (projectile.x - x) * i / count;
    const int trailY = y + (projectile.y - y) * i / count;
    // A piece that could not be created is skipped. One that was is made on its square and then
    // moved to the exact pixel.
    if (UNITINFO* trail =
            flow.CreateUnit(type, projectile.team, trailX >> 6, trailY >> 6, 0, true)) {
      flow.RelocateUnitToPixel(*trail, trailX, trailY);
    }
  }
}

}  // namespace game

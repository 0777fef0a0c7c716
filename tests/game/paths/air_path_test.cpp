// Air paths: how a flight is made from the unit and its destination, the flight itself up to its
// end, patrol legs, and the saved forms.
#include "game/paths/air_path.h"

#include <gtest/gtest.h>

#include <string>

#include "core/smart_file_reader.h"
#include "core/text_report.h"
#include "tests/game/paths/path_fixture.h"
#include "tests/world/file_forms.h"
#include "world/game_flow_state.h"
#include "world/screen_state.h"
#include "world/unit_flags.h"
#include "world/unit_orders.h"
#include "world/unit_type_ids.h"

namespace game {
namespace {

using game_test::PathWorld;
using world::Point;
using world::UNITINFO;

// Checks how an aircraft's straight path is built from the unit's fields, flown, repeated as a
// patrol, and saved. Directions are 16.16 fractions, so 65536 is one whole, and pixel_length
// counts 25600 for each square of the way. A point of speed pays for one square, or four quarters.
// MoveStep moves the unit itself and may clear or replace the unit's path while doing so, so the
// tests keep their own reference to the path being flown. Both saved forms are judged by the bytes
// of the binary one.
constexpr int kFighter = world::kFighter;

// The cast is unchecked: the pointer must hold an AirPath and not be empty. The reference is good
// only while something still holds the path.
AirPath& AsAir(const core::SmartPointer& path) { return *static_cast<AirPath*>(path.Get()); }

// An aircraft in flight on square (x, y) asked to fly to (targetX, targetY).
UNITINFO& Aircraft(PathWorld& world, int x, int y, int targetX, int targetY, int speed) {
  UNITINFO& plane = *world.Mover(kFighter, 0, x, y, speed);
  plane.flags |= world::kHovering;
  plane.hits = 10;
  plane.target_grid_x = static_cast<int16_t>(targetX);
  plane.target_grid_y = static_cast<int16_t>(targetY);
  // The order to fall back to when the flight is over; a finished flight is expected to leave the
  // plane awaiting.
  plane.prior_orders.Append({world::kOrderAwaiting, world::kStateStanding});
  plane.orders = world::kOrderMoving;
  plane.state = world::kStateAdvancing;
  return plane;
}

TEST(AirPathTest, AFlightOfThreeByFourSquaresTakesFiveStepsAlongItsUnitVector) {
  PathWorld world;
  world.UseLandMap(16, 16);
  UNITINFO& plane = Aircraft(world, 2, 2, 5, 6, 10);
  const core::SmartPointer path = MakeAirPath(plane);
  ASSERT_NE(path.Get(), nullptr);
  AirPath& air = AsAir(path);
  // 3 columns and 4 rows make a straight line of 5 squares, since 9 + 16 = 25.
  EXPECT_EQ(air.pixel_length, 5 * 25600);
  // The fraction is cut off, not rounded: 3 / 5 of 65536 is 39321.6 and 4 / 5 is 52428.8.
  EXPECT_EQ(air.delta_x, 39321);  // 3 / 5 in 16.16
  EXPECT_EQ(air.delta_y, 52428);
  EXPECT_EQ(air.angle, 3);
  EXPECT_EQ(air.pixel_x_start, 2 * 64 + 32);
  EXPECT_EQ(air.x_end, 5);
  EXPECT_EQ(air.y_end, 6);
  EXPECT_EQ(air.saved_length, air.pixel_length);
  EXPECT_EQ(plane.move_fraction, 0);
  // Five squares at four quarters each; the cost is given in quarters of a point.
  EXPECT_EQ(air.RemainingCost(&plane), 20);
}

TEST(AirPathTest, NoFlightIsMadeToTheOwnSquareOrOverMoreThan254WaypointLegs) {
  PathWorld world;
  world.UseLandMap(16, 16);
  UNITINFO& home = Aircraft(world, 2, 2, 2, 2, 10);
  EXPECT_EQ(MakeAirPath(home).Get(), nullptr);

  // The two sides of the limit: with 254 legs a flight is made, with 255 it is refused.
  for (const int legs : {254, 255}) {
    UNITINFO& plane = Aircraft(world, 3, 3, 8, 3, 10);
    plane.state = world::kStateWaypointsBegin;
    for (int i = 0; i < legs; ++i) {
      // Each leg is the same hop of one square east from the middle of (3, 3), pixel 3 * 64 + 32 =
      // 224. Only their number matters here.
      plane.waypoints.PushBack(new AirPath(plane, 65536, 0, 1, 3 * 64 + 32, 3 * 64 + 32, 4, 3));
    }
    EXPECT_EQ(MakeAirPath(plane).Get() != nullptr, legs == 254) << legs;
  }
}

TEST(AirPathTest, AFlightLongerThanThePointsLeftGoesAsFarAsTheyReach) {
  PathWorld world;
  world.UseLandMap(16, 16);
  // Ten squares east with 2 points (8 quarters) of the 40 quarters the way costs.
  UNITINFO& plane = Aircraft(world, 1, 1, 11, 1, 2);
  const core::SmartPointer path = MakeAirPath(plane);
  ASSERT_NE(path.Get(), nullptr);
  EXPECT_EQ(AsAir(path).pixel_length, 2 * 25600);
  EXPECT_EQ(AsAir(path).delta_x, 65536);
  EXPECT_EQ(AsAir(path).x_end, 11);  // the destination stays the end
  EXPECT_EQ(plane.move_fraction, 0);
  // Making the path spends nothing; points are taken as the plane flies.
  EXPECT_EQ(plane.speed, 2);
}

TEST(AirPathTest, AnUnseenFlightEndsWithinTheFrameSpendingAPointAStep) {
  PathWorld world;
  world.UseLandMap(16, 16);
  world::GameFlow().GameSpeed = 10;
  world::GameScreenState().ViewingTeam = 1;
  UNITINFO& plane = Aircraft(world, 2, 2, 5, 6, 10);
  // The viewing team is 1 and cannot see the plane, so a single MoveStep call carries the flight
  // through to its end.
  plane.visible_to[1] = 0;
  plane.path = MakeAirPath(plane);
  // The tests turn the plane themselves before it flies, here to facing 3, the angle computed for
  // this direction.
  plane.SetAngle(3);
  // The flight clears plane.path when it ends, so without this reference the path could be freed
  // while its own MoveStep is running.
  const core::SmartPointer held = plane.path;
  EXPECT_FALSE(AsAir(held).MoveStep(&plane));
  EXPECT_EQ(plane.grid_x, 5);
  EXPECT_EQ(plane.grid_y, 6);
  EXPECT_EQ(plane.x, 5 * 64 + 32);
  EXPECT_EQ(plane.y, 6 * 64 + 32);
  // Five squares cost five of the ten points.
  EXPECT_EQ(plane.speed, 5);
  EXPECT_EQ(plane.path.Get(), nullptr);
  EXPECT_EQ(plane.orders, world::kOrderAwaiting);
}

TEST(AirPathTest, TheAlienMissileAndThePlasmaBallsChangeTheirPictureEveryFrameOfTheirFlight) {
  PathWorld world;
  world.UseLandMap(16, 16);
  world::GameFlow().GameSpeed = 10;
  world::GameScreenState().ViewingTeam = 0;
  const struct {
    int type;
    bool flickers;
  } cases[] = {{world::kAlienMissile, true}, {124, true}, {125, true}, {world::kTorpedo, false}};
  for (const auto& c : cases) {
    UNITINFO& shot = *world.Mover(c.type, 0, 2, 2, 10, 4);
    shot.hits = 1;
    shot.orders = world::kOrderMoving;
    shot.state = world::kStateAdvancing;
    shot.velocity = 16;
    // Seen by the viewing team, the shot moves frame by frame instead of arriving within one call,
    // so its picture can be compared from one frame to the next.
    shot.visible_to[0] = 1;
    shot.path = new AirPath(shot, 6 * 65536, 0, 6, shot.x, shot.y, 8, 2);
    const core::SmartPointer held = shot.path;
    for (int frame = 1; frame <= 3; ++frame) {
      const int16_t before = shot.image_index;
      EXPECT_FALSE(AsAir(held).MoveStep(&shot)) << c.type << ": the flight moved it itself";
      // Flipping the lowest bit switches between two neighbouring pictures, such as 4, 5, 4; the
      // torpedo keeps its one.
      EXPECT_EQ(shot.image_index, c.flickers ? before ^ 1 : before) << c.type << " " << frame;
    }
  }
}

TEST(AirPathTest, AnAircraftOutOfPointsStopsWhereItIsAndTheFlightResumesFromThere) {
  PathWorld world;
  world.UseLandMap(16, 16);
  world::GameFlow().GameSpeed = 10;
  world::GameScreenState().ViewingTeam = 1;
  UNITINFO& plane = Aircraft(world, 2, 2, 2, 9, 3);
  plane.visible_to[1] = 0;
  plane.SetAngle(4);
  plane.path = MakeAirPath(plane);  // 7 squares south: 28 quarters, 12 of them affordable
  const core::SmartPointer held = plane.path;
  // Three points are 12 quarters, enough for 12 / 4 = 3 of the 7 squares, so the plane gets from
  // row 2 to row 5.
  EXPECT_EQ(AsAir(held).pixel_length, 3 * 25600);
  EXPECT_FALSE(AsAir(held).MoveStep(&plane));
  EXPECT_EQ(plane.grid_y, 5);
  EXPECT_EQ(plane.speed, 0);
  // The rest of the way waits for the next turn's points, from the square it reached.
  auto* rest = dynamic_cast<AirPath*>(plane.path.Get());
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(rest->pixel_x_start, 2 * 64 + 32);
  EXPECT_EQ(rest->pixel_y_start, 5 * 64 + 32);
  EXPECT_EQ(rest->y_end, 9);
  // The rest is measured afresh from row 5 to row 9, 4 squares.
  EXPECT_EQ(rest->pixel_length, 4 * 25600);
  EXPECT_EQ(plane.state, world::kStateStanding);
}

TEST(AirPathTest, APatrolFliesItsLegsInTurnAndStartsTheFirstOverAfterTheLast) {
  PathWorld world;
  world.UseLandMap(16, 16);
  world::GameFlow().GameSpeed = 10;
  world::GameFlow().PlayMode = world::kPlayModeRealTime;
  UNITINFO& plane = Aircraft(world, 2, 2, 4, 2, 10);
  // Two squares east and the same two back, so each leg starts where the other ends.
  const core::SmartPointer out =
      new AirPath(plane, 2 * 65536, 0, 2, 2 * 64 + 32, 2 * 64 + 32, 4, 2);
  const core::SmartPointer back =
      new AirPath(plane, -2 * 65536, 0, 2, 4 * 64 + 32, 2 * 64 + 32, 2, 2);
  plane.waypoints.PushBack(out.Get());
  plane.waypoints.PushBack(back.Get());
  plane.on_patrol = 1;
  plane.path = out;
  plane.SetMaxVelocity(4);
  std::string legs;
  for (int frame = 0; frame < 400 && legs.size() < 5; ++frame) {
    // Holding the old leg lets the code below tell by address that the plane has changed over to
    // another one.
    const core::SmartPointer flying = plane.path;
    auto& air = AsAir(flying);
    plane.SetAngle(air.angle);
    air.MoveStep(&plane);
    if (plane.path.Get() != flying.Get()) {
      // The plane starts on leg 0, so the first change gives 1 and the next wraps round to 0; five
      // changes spell 10101.
      legs += std::to_string(plane.next_waypoint);
      ASSERT_NE(plane.path.Get(), nullptr);
      // The same two path objects are flown again and again, so a leg must have its full length
      // back each time it is taken up.
      EXPECT_EQ(AsAir(plane.path).pixel_length, 2 * 25600) << "the leg starts over whole";
    }
  }
  EXPECT_EQ(legs, "10101");
  EXPECT_EQ(plane.orders, world::kOrderMoving);
}

// The saved forms.

core::SmartPointer PatrolLeg() {
  // These numbers need not make a possible flight. Negative values test the signs, and the two
  // lengths differ so that mixing them up would show.
  auto* path = new AirPath;
  path->pixel_length = 51200;
  path->angle = 6;
  path->pixel_x_start = 300;
  path->pixel_y_start = -2;
  path->x_end = 3;
  path->y_end = 7;
  path->x_step = -65536 * 10;
  path->y_step = 5;
  path->delta_x = -65536;
  path->delta_y = 0;
  path->saved_length = 128000;
  path->saved_delta_x = -65536;
  path->saved_delta_y = 17;
  return path;
}

TEST(AirPathTest, TheBinaryFormHoldsTheFlightFieldByField) {
  const core::SmartPointer path = PatrolLeg();
  const world_test::Bytes bytes =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { AsAir(path).FileSave(w); });
  // The lowest byte comes first, with no padding between the fields: 51200 is 0xC800 and is stored
  // as 00 C8 00 00. The whole record is 41 bytes long.
  const world_test::Bytes expected = {
      0x00, 0xC8, 0x00, 0x00,  // pixel_length 51200
      6,                       // angle
      0x2C, 0x01,              // pixel_x_start 300
      0xFE, 0xFF,              // pixel_y_start -2
      3,    0,    7,    0,     // end
      0x00, 0x00, 0xF6, 0xFF,  // x_step
      5,    0,    0,    0,     // y_step
      0x00, 0x00, 0xFF, 0xFF,  // delta_x
      0,    0,    0,    0,     // delta_y
      0x00, 0xF4, 0x01, 0x00,  // saved_length 128000
      0x00, 0x00, 0xFF, 0xFF,  // saved_delta_x
      17,   0,    0,    0,     // saved_delta_y
  };
  EXPECT_EQ(bytes, expected);
  core::SmartFileReader reader;
  reader.OpenMemory(bytes.data(), bytes.size());
  AirPath loaded;
  loaded.FileLoad(reader);
  ASSERT_FALSE(reader.Failed());
  // Saving what was loaded and getting the same bytes shows that loading reads the fields in the
  // order in which they are written.
  const world_test::Bytes again =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { loaded.FileSave(w); });
  EXPECT_EQ(again, bytes);
}

TEST(AirPathTest, TheTextFormReadsBackFieldByField) {
  const core::SmartPointer path = PatrolLeg();
  const std::string text = world_test::SavedText([&](core::TextFileWriter& w) {
    w.BeginStructure("path");
    AsAir(path).TextSave(w);
    w.EndStructure();
  });
  AirPath loaded;
  world_test::LoadText(text, "path", loaded);
  // Both paths are compared through their binary form, which covers all the fields in one check.
  const world_test::Bytes a =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { loaded.FileSave(w); });
  const world_test::Bytes b =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { AsAir(path).FileSave(w); });
  EXPECT_EQ(a, b) << text;
}

TEST(AirPathTest, ALoadedFlightFacingNowhereOrOfNegativeLengthIsRefused) {
  // Each case spoils one byte of a good record. Offset 4 is the angle, whose values end at 7;
  // offsets 3 and 32 are the top bytes of the two lengths, where 0x80 sets the sign bit.
  const struct {
    const char* what;
    int offset;
    uint8_t value;
  } cases[] = {
      {"facing 8", 4, 8}, {"negative length", 3, 0x80}, {"negative saved length", 32, 0x80}};
  const core::SmartPointer path = PatrolLeg();
  const world_test::Bytes good =
      world_test::SavedBytes([&](core::SmartFileWriter& w) { AsAir(path).FileSave(w); });
  for (const auto& c : cases) {
    world_test::Bytes bytes = good;
    bytes[c.offset] = c.value;
    core::SmartFileReader reader;
    reader.OpenMemory(bytes.data(), bytes.size());
    AirPath loaded;
    loaded.FileLoad(reader);
    EXPECT_TRUE(reader.Failed()) << c.what;
    // A refused record must not leave its length behind in the path.
    EXPECT_EQ(loaded.pixel_length, 0) << c.what;
  }
  core::SmartFileReader cut;
  // One byte short, 40 of 41, so only the last field is cut; even that has to fail the load.
  cut.OpenMemory(good.data(), good.size() - 1);
  AirPath loaded;
  loaded.FileLoad(cut);
  EXPECT_TRUE(cut.Failed());
}

}  // namespace
}  // namespace game

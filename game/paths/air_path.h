// The path of an aircraft or a projectile: a straight flight in world pixels from a start pixel,
// made from the unit and its destination without a search. Lengths count 400 to a pixel, 25600 to
// a square's step of the flight; positions are 16.16 fixed-point pixels.
//
// Binary form, little-endian: s32 pixel_length, u8 angle, s16 pixel_x_start, s16 pixel_y_start,
// s16 x_end, s16 y_end, then s32 x_step, y_step, delta_x, delta_y, saved_length, saved_delta_x,
// saved_delta_y. The text form holds the same keys in the same order.
#pragma once

#include <cstdint>

#include "core/smart_object.h"
#include "world/unit_path.h"

namespace game {

// The flight length of one step: a square's 64 pixels.
constexpr int32_t kFlightLengthPerStep = 25600;
constexpr int32_t kFlightLengthPerPixel = 400;

class AirPath : public world::UnitPath {
 public:
  static inline int16_t typeIndex = 0;
  static core::FileObject* CreateEmpty();

  AirPath() = default;
  // A flight of `steps` steps (at least 1) by (dx, dy), in 16.16 fixed-point squares, from world
  // pixel (pixelX, pixelY), leading to square (xEnd, yEnd). An aircraft faces the flight's
  // direction; anything else keeps its own facing.
  AirPath(const world::UNITINFO& unit, int32_t dx, int32_t dy, int steps, int pixelX, int pixelY,
          int xEnd, int yEnd);

  int16_t GetTypeIndex() const override { return typeIndex; }
  // A facing outside 0 .. 7 or a negative length leaves the path empty and fails the load.
  void FileLoad(core::SmartFileReader& reader) override;
  void FileSave(core::SmartFileWriter& writer) override;
  void TextLoad(core::TextStructure& structure) override;
  void TextSave(core::TextFileWriter& writer) override;

  // An aircraft's square at the flight's end; anything else stays where it is.
  uint32_t ReachableEnd(world::UNITINFO* unit) override;
  void OnBlocked(world::UNITINFO* unit) override;
  // Four points a step still to fly.
  int16_t RemainingCost(world::UNITINFO* unit) override;
  // One frame of the flight; a flight nobody watches (outside network games and real-time play)
  // runs on within the frame. True while the flight goes on.
  bool MoveStep(world::UNITINFO* unit) override;
  bool IsLastStep() override { return pixel_length < kFlightLengthPerStep; }
  // An arrow at the end of each step of the flight still to fly.
  void Draw(world::UNITINFO* unit) override;

  // A patrol leg starts over: the length and direction it was made with, nothing flown.
  void Restart();

  int32_t pixel_length = 0;  // still to fly
  uint8_t angle = 0;         // the facing of the flight, 0 to 7
  int16_t pixel_x_start = 0;
  int16_t pixel_y_start = 0;
  int32_t x_step = 0;  // 16.16 pixels flown from the start
  int32_t y_step = 0;
  int32_t delta_x = 0;  // 16.16 pixels a pixel of flight
  int32_t delta_y = 0;
  int32_t saved_length = 0;
  int32_t saved_delta_x = 0;
  int32_t saved_delta_y = 0;

 private:
  enum class Flight { kStopped, kFlying };
  Flight FlyOnce(world::UNITINFO* unit);
  // The flight's length is flown: the next leg, the projectile's hit or the landing.
  void Arrive(world::UNITINFO* unit);
  // A projectile whose target moved a little turns after it.
  void ReaimAtTarget(world::UNITINFO* unit);
  // Flies on from the unit's pixel straight toward the centre of square (x, y).
  void FlyToSquareCentre(const world::UNITINFO& unit, int x, int y);
};

// A new air path from the aircraft to its target square (or along its waypoint legs); null when
// it is there already or has too many waypoints. In turn play the flight goes as far as the
// unit's movement points reach.
core::SmartPointer MakeAirPath(world::UNITINFO& unit);

// A projectile's straight flight from where it is to its target square, a step for every square
// of the way (rounded to the nearest quarter, then down), at a quarter of its top speed; null when
// the target is its own square.
core::SmartPointer MakeDirectAirPath(world::UNITINFO& unit);

// Creates `count` units of the trail type `type` along the projectile's last move, from world
// pixel (x, y) toward where it is now.
void SpawnTrail(world::UNITINFO& projectile, int x, int y, int count, int type);

}  // namespace game

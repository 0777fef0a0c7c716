// Directions of square offsets.
#include "game/directions.h"

#include <array>
#include <cstdlib>

namespace game {
namespace {

constexpr int kAlienMissile = 123;
constexpr int kFirstPlasmaBall = 124;
constexpr int kSecondPlasmaBall = 125;

// The quadrant of an offset, in the order they claim the axes: north-west takes (0, 0) and both
// negative half-axes, south-east both positive ones.
enum Quadrant { kNorthWest, kSouthEast, kNorthEast, kSouthWest };

Quadrant QuadrantOf(int dx, int dy) {
  if (dx <= 0 && dy <= 0) {
    return kNorthWest;
  }
  if (dx >= 0 && dy >= 0) {
    return kSouthEast;
  }
  return dx > 0 ? kNorthEast : kSouthWest;
}

// Per quadrant, the direction along its vertical and horizontal axes and its diagonal.
struct Directions {
  int vertical;
  int horizontal;
  int diagonal;
};
constexpr std::array<Directions, 4> kDirections = {{{0, 6, 7}, {4, 2, 3}, {0, 2, 1}, {4, 6, 5}}};

// The same in sixteen facings, with the facings beside each axis.
struct Facings {
  int vertical;
  int horizontal;
  int diagonal;
  int nearHorizontal;
  int nearVertical;
};
constexpr std::array<Facings, 4> kFacings = {
    {{0, 12, 14, 13, 15}, {8, 4, 6, 5, 7}, {0, 4, 2, 3, 1}, {8, 12, 10, 11, 9}}};

}  // namespace

int DirectionFromDelta(int dx, int dy) {
  const int a = std::abs(dx);
  const int b = std::abs(dy);
  const Directions& quadrant = kDirections[QuadrantOf(dx, dy)];
  if (a < (b >> 1) || a == 0) {
    return quadrant.vertical;
  }
  if (b < (a >> 1) || b == 0) {
    return quadrant.horizontal;
  }
  return quadrant.diagonal;
}

int Direction16FromDelta(int dx, int dy, int type) {
  if (type == kFirstPlasmaBall || type == kSecondPlasmaBall) {
    return 0;
  }
  const int a = std::abs(dx);
  const int b = std::abs(dy);
  const Facings& quadrant = kFacings[QuadrantOf(dx, dy)];
  const bool horizontalMajor = a > b;
  const int major = horizontalMajor ? a : b;
  const int minor = horizontalMajor ? b : a;
  int facing = 0;
  if (minor < (major >> 2) || minor == 0) {
    facing = horizontalMajor ? quadrant.horizontal : quadrant.vertical;
  } else if (a > (b >> 1) && b > (a >> 1)) {
    facing = quadrant.diagonal;
  } else {
    facing = horizontalMajor ? quadrant.nearHorizontal : quadrant.nearVertical;
  }
  return type == kAlienMissile ? facing * 2 : facing;
}

}  // namespace game

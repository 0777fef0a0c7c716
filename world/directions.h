// The eight directions a unit faces and moves in: 0 north, then clockwise, y growing southward.
#pragma once

#include <array>

#include "world/point.h"

namespace world {

constexpr int kDirections = 8;

// The step of one square in each direction.
constexpr std::array<Point, kDirections> kDirectionSteps = {
    Point{0, -1}, Point{1, -1}, Point{1, 0}, Point{1, 1}, Point{0, 1}, Point{-1, 1}, Point{-1, 0}, Point{-1, -1}};

// The step of direction `direction`, taken modulo 8.
constexpr Point DirectionStep(int direction) { return kDirectionSteps[direction & (kDirections - 1)]; }

}  // namespace world

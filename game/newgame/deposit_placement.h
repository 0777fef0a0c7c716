// A new map's mineral deposits: one of raw material at each playing team's start, raw material
// scattered over the map, and concentrations of raw material and of gold, with the wind drawn
// first from the shared seed so that every player's map comes out the same.
#pragma once

#include <cstdint>

#include "world/point.h"

namespace game {

// Places deposits of one kind with amounts from `low` to `high`; `separation` spaces its
// concentrations, and a taken site is searched around up to separation / 5 rings.
struct DepositPlacer {
  DepositPlacer(int32_t depositKind, int16_t lowAmount, int16_t highAmount, int16_t spacing);

  // Clamps the square into the map and puts a deposit of `amount` there when the site is free,
  // else on the first free site of the rings up to the search radius; nothing when none is free.
  void Place(int x, int y, int amount) const;

  int32_t kind;
  int16_t low;
  int16_t high;
  int16_t separation;
  int16_t radius;
};

// Whether a deposit may go on the 2 x 2 site at `square`, which is first held to at most width - 2
// and height - 2: no square of it holds a deposit or is air only, rough or for walkers only.
bool IsDepositSiteFree(world::Point& square);

// The deposit record for (x, y) with its grid index and its deposit unit (131 raw material, 132
// gold, neutral, facing amount - 1, the picture of its amount); nothing once 255 deposits exist.
void AddDeposit(int x, int y, int32_t kind, int amount);

// Raw material of 2 to 6 over the map on a staggered grid spaced by mixed_resource_seperation.
void PlaceScatteredDeposits(const DepositPlacer& placer);
// The placer's concentrations on a staggered grid spaced by its separation.
void PlaceDepositConcentrations(const DepositPlacer& placer);

// The whole of a new map's deposits and its wind, from the shared seed.
void PlaceDeposits();

}  // namespace game

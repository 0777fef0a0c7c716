// Small worlds for tests and for looking at the map view: drawn as text grids (world_file_writer.h
// symbols), with the squares of a bridge and of deposits, which a game places as units and
// deposit records rather than as part of the world file.
#pragma once

#include <string>
#include <vector>

namespace tools {

struct FixtureDeposit {
  int x;
  int y;
  bool gold;   // else raw material
  int amount;  // units a turn
};

struct FixtureWorld {
  std::vector<std::string> rows;
  int bridgeX = -1;  // the square of a bridge over water; -1 for none
  int bridgeY = -1;
  std::vector<FixtureDeposit> deposits;
};

// 32 x 32: land on both sides of a river with coast along its banks, a lake, hills, cliffs and a
// forest, a bridge over the river and two deposits.
FixtureWorld MapFixtureWorld();
// 32 x 32: open sea round an island with coast, for the water swell.
FixtureWorld SeaFixtureWorld();
// 6 x 6: an island, for a map far narrower than the view.
FixtureWorld SmallFixtureWorld();

// Writes the world's file; false with `error` filled when it cannot be drawn or written.
bool WriteFixtureWorld(const FixtureWorld& world, const std::string& path, std::string* error);

}  // namespace tools

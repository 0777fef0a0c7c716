// The fixture worlds.
#include "tools/fixture_worlds.h"

#include "tools/palette_writer.h"
#include "tools/world_file_writer.h"

namespace tools {

// Draws small worlds as rows of symbols, one string per map row, so a square is rows[y][x]. Two
// are typed out, the sea one is computed. The bridge and deposits stay beside the rows, and
// WriteFixtureWorld passes on only the rows, so they never reach the file.
FixtureWorld MapFixtureWorld() {
  FixtureWorld world;
  world.rows = {
      "~~~~~,.........,~~~~,..........", "~~~~~,.........,~~~~,..........",
      "~~~~,..........,~~~~,..........", ",,,,...........,~~~~,....^^^...",
      "...............,~~~~,...^^^^^..", "...............,~~~~,...^^#^^..",
      "....ww.........,~~~~,...^^^^^..", "...www.........,~~~~,....^^^...",
      "...www.........,~~~~,..........", "....w..........,~~~~,..........",
      "...............,~~~~,..........", "...............,~~~~,....ww....",
      ".....^^........,~~~~,...wwww...", ".....^^........,~~~~,....ww....",
      "...............,~~~~,..........", "...............,~~~~,..........",
      "...............,~~~~,..........", "...............,~~~~,..........",
      "....##.........,~~~~,..........", "....##.........,~~~~,..........",
      "...............,~~~~,..........", "...............,~~~~,.....,,,,,",
      "...............,~~~~,....,~~~~~", "..........^....,~~~~,....,~~~~~",
      ".........^^^...,~~~~,....,~~~~~", "..........^....,~~~~,....,~~~~~",
      "...............,~~~~,.....,,,,,", "...............,~~~~,..........",
      "...w...........,~~~~,..........", "..www..........,~~~~,..........",
      "...............,~~~~,..........", "...............,~~~~,..........",
  };
  // The rows above are typed 31 squares long; this adds a land square at the right end of each.
  for (std::string& row : world.rows) {
    row.resize(32, '.');
  }
  // Row 16 has water in columns 16 to 19, so the bridge square lies in the river.
  world.bridgeX = 17;
  world.bridgeY = 16;
  world.deposits = {{7, 15, false, 4}, {25, 17, true, 3}};
  return world;
}

FixtureWorld SeaFixtureWorld() {
  FixtureWorld world;
  world.rows.assign(32, std::string(32, '~'));
  for (int y = 12; y < 20; ++y) {
    for (int x = 12; x < 20; ++x) {
      // The island spans 12 to 19 both ways: a ring of coast round 6 x 6 squares of land.
      const bool shore = x == 12 || x == 19 || y == 12 || y == 19;
      world.rows[y][x] = shore ? ',' : '.';
    }
  }
  return world;
}

FixtureWorld SmallFixtureWorld() {
  FixtureWorld world;
  world.rows = {
      "~~~~~~", "~,..,~", "~.^..~", "~..w.~", "~,..,~", "~~~~~~",
  };
  return world;
}

bool WriteFixtureWorld(const FixtureWorld& world, const std::string& path, std::string* error) {
  WorldFileParts parts;
  // Drawing must come first: it fills parts, and when it fails a file already at path stays
  // untouched.
  return DrawWorld(world.rows, &parts, error) && WriteDataFile(path, WriteWorldFile(parts), error);
}

}  // namespace tools

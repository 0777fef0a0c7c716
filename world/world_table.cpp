// The world table: one world so far.
#include "world/world_table.h"

namespace world {
namespace {

// Order matters: GetWorldName looks at row 0 only, and WorldTableRowOf falls back to it.
constexpr WorldTableRow kRows[] = {
    {kFirstWorldResource, 3364, 3396, "Zuvur EVE",  // "IMGPPV01"
     "Grass plains and low hills between two shallow seas.",
     "This map works best for two or three players.  All types of units will be useful.", 1,
     kAllTreeFrames},
};

}  // namespace

std::span<const WorldTableRow> WorldTable() { return kRows; }

const char* GetWorldName(int number) {
  // The 64-bit sum cannot overflow for any int: 0 gives 3547 and matches, 1 gives 3548 and returns
  // null.
  return kRows[0].worldResource == kFirstWorldResource + static_cast<int64_t>(number)
             ? kRows[0].name
             : nullptr;
}

int WorldTableRowOf(int number) {
  for (size_t row = 0; row < std::size(kRows); ++row) {
    if (kRows[row].worldResource == kFirstWorldResource + static_cast<int64_t>(number)) {
      return static_cast<int>(row);
    }
  }
  // A real match in row 0 returns the same value, so the result alone does not prove the world is
  // listed.
  return 0;
}

}  // namespace world

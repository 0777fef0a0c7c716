// A unit type's icon, alone or with its name beside it, as lists and menus show them: frame 0
// of the type's icon picture in a team's colours, its turret over it, reduced for large pictures.
#pragma once

#include <cstdint>

#include "screen/window_rect.h"
#include "world/unit_types.h"

namespace screen {

constexpr int kIconBox = 32;          // icons are centred in a 32 x 32 box
constexpr int kRowNameOffset = 35;    // the name starts this far right of the row

// Draws frame 0 of type's icon with its hot spot at (cx, cy) of the target in the team's colours
// with its marker, and frame 1, the turret, over it for turret types, moved by the type's turret
// offset / (2 x reduction) (world::IconReduction). The reduced icon is made once, from the file's own bytes, and held by
// the resource cache until it is flushed. Nothing is drawn outside the target; nothing at all for
// a type without a well-formed icon.
void DrawUnitTypeIcon(const WindowRect& target, int type, int team, int cx, int cy);

// The icon for the viewing team at (x + 16, y + 16), and the type's name wrapped in the box from
// (x + 35, y), width - 35 wide and 32 high, centred down, in `colour` and the current font.
void DrawUnitTypeRow(const WindowRect& target, int type, int x, int y, int width, int32_t colour);

}  // namespace screen

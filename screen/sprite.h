// 8-bit sprites (unit icons, buttons, small pictures): drawn through their colour table with their
// hot spot at a point, keyed by their first pixel, and scaled by a 16.16 zoom.
#pragma once

#include <cstdint>
#include <memory>

#include "core/resource_archive.h"
#include "screen/window_rect.h"

namespace screen {

// A sprite in memory is the loaded picture resource: size, hot spot, colour table and pixels.
using Sprite = core::ResourcePicture;

constexpr int kFullZoom = 0x10000;  // 16.16: 1.0

// Draws the sprite with its top-left corner at (x - hot x, y - hot y), relative to the target's
// pixels. A null target is element 0 of the current screen layout. The visible area is the
// target's min(right - left, 640) x min(bottom - top, 480) pixels from its pixel pointer, kept to
// its writable size; the rest is cut. With `keyed`, pixels equal to the first one are left out.
// A sprite whose pixels are fewer than its size draws nothing.
void DrawSprite(const Sprite& sprite, int x, int y, bool keyed, const WindowRect* target);
// The same for sprite resource `id`; nothing when it is missing.
void DrawSpriteResource(int id, int x, int y, bool keyed, const WindowRect* target);

// A copy of the sprite at zoom (16.16; 0x10000 unchanged, 0x20000 half size): size and hot spot
// times 65536 / zoom, each pixel sampled from the nearest lower source pixel with the biased step
// ((old << 16) - 0x10000) / (new - 1) + 8. The colour table is shared. Null for a zoom of 0 or
// less, a sprite whose pixels are fewer than its size, or a result too large to hold.
std::unique_ptr<Sprite> ScaleSprite(const Sprite& sprite, int zoom);

}  // namespace screen

// A full-screen picture shown until the player answers it.
#pragma once

#include <cstdint>

namespace game {

// Draws picture resource `id` (a picture with its own palette) at its own position over the game
// window, makes the mouse cursor invisible and redraws the screen, then waits until a key or
// button code arrives, a mouse button is released or `timeoutMs` (0: none) has passed. Returns at
// once when the picture is missing.
void ShowPictureScreen(int id, uint32_t timeoutMs);

}  // namespace game

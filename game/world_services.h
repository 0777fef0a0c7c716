// Start-up of the world model's services: the implementations that the layers above it give it.
#pragma once

namespace game {

// Installs every implementation that exists so far, and the game's answers to the sound
// manager; the others stay the null services.
void InstallWorldServices();

}  // namespace game

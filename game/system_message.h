// The system's own message box, which the game shows while it has no game window of its own to
// show a message in (at start-up and at the end).
#pragma once

#include <string>

namespace game {

// Shows `text` with the default caption and an OK button, the system arrow shown over the game
// window meanwhile, and returns when it is closed.
void ShowSystemMessage(const std::string& text);

}  // namespace game

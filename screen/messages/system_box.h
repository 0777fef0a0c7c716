// The system's own message box, which stands in for the game's dialogs while the game window does
// not exist (at start-up, and once the screen has gone at the end).
#pragma once

#include "os/message_box.h"

namespace screen {

// Whether the game window stands, with its pixels, for the dialogs to open over.
bool GameWindowExists();

// The system box without a caption, the system arrow shown over the game meanwhile.
os::MessageAnswer ShowSystemBox(const char* text, os::MessageIcon icon, os::MessageButtons buttons);

}  // namespace screen

// The sound at start-up and at the end: the output and the sound manager open once the resource
// files are open (silent when no output opens), and shut down among the quit routines, which
// every ordinary end of the program runs while all the manager uses still stands.
#pragma once

namespace game {

void StartSound();

}  // namespace game

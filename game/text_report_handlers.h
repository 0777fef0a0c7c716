// How the game reports faults in its text-structure files (the scenario files among them): a fatal
// error stops the background thread, shuts the window system down, prints the report and ends the
// program with status 10; a warning is shown to the player in a message box and reading goes on.
#pragma once

namespace game {

// Installs both handlers in the text reader. Start-up calls it before anything reads such a file.
void InstallTextReportHandlers();

}  // namespace game

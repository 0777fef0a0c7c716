// The uninstaller program as a whole: the main window on the desktop, the flow, and the exit.
#pragma once

#include <string>
#include <vector>

#include "uninstaller/forms/main_form.h"

namespace uninstaller {

// The real program's setup: its own file, the registry folder of the environment, its own file
// removed for real, and the user's standard places.
RetirexSetup StandardSetup();

// Runs the program with its command-line arguments (without the program's name); answers the
// exit status: 0 whatever the user chose, 1 when no window could be opened.
int RunRetirex(const std::vector<std::string>& arguments, RetirexSetup setup);

}  // namespace uninstaller

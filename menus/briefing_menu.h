// The campaign's briefing menu, which a campaign mission's result reaches. (The menu itself, with
// its texts, buttons and the campaign's progress, comes with the mission and team menus: until
// then the result is only written to the run's trace.)
#pragma once

#include <cstdint>

namespace menus {

// Writes "briefing MISSION SECONDS RESULT" to the trace; 0, as if the player had left.
int RunBriefingMenu(int mission, uint32_t seconds, int result);

}  // namespace menus

// RunBriefingMenu's stand-in.
#include "menus/briefing_menu.h"

#include <string>

#include "os/trace.h"

namespace menus {

int RunBriefingMenu(int mission, uint32_t seconds, int result) {
  os::Trace("briefing " + std::to_string(mission) + " " + std::to_string(seconds) + " " +
            std::to_string(result));
  return 0;
}

}  // namespace menus

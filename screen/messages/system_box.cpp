// The system message box.
#include "screen/messages/system_box.h"

#include "os/backend.h"
#include "platform/program_entry.h"
#include "platform/window_manager.h"
#include "screen/screen_layout.h"

namespace screen {

bool GameWindowExists() {
  // The order matters: the && stops here when the window system has not started, so no window
  // buffer is asked for before then.
  return platform::WindowSystemStarted() &&
         platform::WindowGetBuffer(GetLayoutRect(kWholeScreenElement)->window) != nullptr;
}

os::MessageAnswer ShowSystemBox(const char* text, os::MessageIcon icon,
                                os::MessageButtons buttons) {
  // The flag must be up before the box opens, since the call below gives control back only with
  // the player's answer.
  platform::ShowSystemCursor = 1;
  const os::MessageAnswer answer = os::GetBackend().ShowMessageBox("", text, icon, buttons);
  platform::ShowSystemCursor = 0;
  return answer;
}

}  // namespace screen
